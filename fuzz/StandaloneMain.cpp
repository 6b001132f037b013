// Runs a fuzz target without libFuzzer, for CI: every file of its seed folder, then a fixed
// number of seeded mutations of them (byte flips, cuts, inserts, splices). Built into the
// sanitizer preset, so a crash or undefined behaviour on bad input fails the test run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

uint64_t g_state = 0x9e3779b97f4a7c15ULL;
uint64_t Next() {
    g_state ^= g_state << 13;
    g_state ^= g_state >> 7;
    g_state ^= g_state << 17;
    return g_state;
}

std::string Mutate(const std::vector<std::string>& seeds) {
    std::string s = seeds[Next() % seeds.size()];
    int edits = 1 + static_cast<int>(Next() % 8);
    for (int i = 0; i < edits; ++i) {
        size_t at = s.empty() ? 0 : Next() % (s.size() + 1);
        switch (Next() % 5) {
            case 0:
                if (!s.empty() && at < s.size()) s[at] = static_cast<char>(Next());
                break;
            case 1:
                s.erase(at, Next() % 16);
                break;
            case 2:
                s.insert(at, 1 + Next() % 8, static_cast<char>(Next()));
                break;
            case 3: {
                const std::string& other = seeds[Next() % seeds.size()];
                size_t from = other.empty() ? 0 : Next() % other.size();
                s.insert(at, other.substr(from, Next() % 64));
                break;
            }
            default:
                s.resize(at);
                break;
        }
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s SEED_DIR [ITERATIONS]\n", argv[0]);
        return 2;
    }
    int iterations = argc > 2 ? std::atoi(argv[2]) : 2000;
    std::vector<std::string> seeds{std::string()};
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        std::ifstream in(entry.path(), std::ios::binary);
        seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    for (const auto& s : seeds)
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    for (int i = 0; i < iterations; ++i) {
        std::string s = Mutate(seeds);
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    }
    std::printf("%zu seeds and %d mutations ran without a fault\n", seeds.size(), iterations);
    return 0;
}
