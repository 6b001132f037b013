#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/prefs/PrefStore.h"

namespace {

// 200 keys shaped like the game's: level and balance ints, volumes, dates and ad skip counts.
jam::PrefStore::Map SampleValues() {
    jam::PrefStore::Map m;
    for (int i = 0; i < 200; ++i) {
        std::string key = "Key_" + std::to_string(i);
        switch (i % 3) {
            case 0:
                m[key] = i * 37;
                break;
            case 1:
                m[key] = static_cast<float>(i) * 0.173f;
                break;
            default:
                m[key] = std::string("11/03/2025 14:") + std::to_string(i % 60) + ":05";
                break;
        }
    }
    return m;
}

std::string BenchDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "jambench-XXXXXX").string();
    return mkdtemp(tmpl.data()) ? tmpl : std::string(".");
}

void BM_Serialize200(benchmark::State& state) {
    auto values = SampleValues();
    for (auto _ : state) benchmark::DoNotOptimize(jam::PrefStore::Serialize(values));
}
BENCHMARK(BM_Serialize200);

void BM_Parse200(benchmark::State& state) {
    std::string text = jam::PrefStore::Serialize(SampleValues());
    jam::PrefStore::Map out;
    for (auto _ : state) benchmark::DoNotOptimize(jam::PrefStore::Parse(text, out));
}
BENCHMARK(BM_Parse200);

// The same steps as the atomic save (temp file, rename, backup link) without any fsync: what
// the save costs when the disk does not have to make it durable.
void BM_WriteAndRenameNoFsync200(benchmark::State& state) {
    std::string dir = BenchDir();
    std::string path = dir + "/prefs.dat";
    auto values = SampleValues();
    int n = 0;
    for (auto _ : state) {
        values["Key_0"] = ++n;
        std::string text = jam::PrefStore::Serialize(values);
        std::string tmp = path + ".tmp";
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            state.SkipWithError("write failed");
            break;
        }
        ::close(fd);
        std::string bak = path + ".bak.tmp";
        ::unlink(bak.c_str());
        if (::link(path.c_str(), bak.c_str()) == 0) ::rename(bak.c_str(), (path + ".bak").c_str());
        ::rename(tmp.c_str(), path.c_str());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WriteAndRenameNoFsync200)->Unit(benchmark::kMicrosecond);

void Fill(jam::PrefStore& store) {
    for (auto& [k, v] : SampleValues())
        std::visit(
            [&, &k = k](auto& x) {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, int>)
                    store.SetInt(k, x);
                else if constexpr (std::is_same_v<std::decay_t<decltype(x)>, float>)
                    store.SetFloat(k, x);
                else
                    store.SetString(k, x);
            },
            v);
}

// 200 keys, one changed per iteration. waitForDisk: the whole atomic save with both fsyncs,
// waited for (PrefStore::Save). Otherwise what a frame that changed a pref pays: a snapshot
// handed to the background writer (SaveInBackground), which coalesces what it cannot keep up
// with.
void BM_Save200(benchmark::State& state, bool waitForDisk) {
    std::string dir = BenchDir();
    {
        jam::PrefStore store(dir + "/prefs.dat");
        Fill(store);
        int n = 0;
        for (auto _ : state) {
            store.SetInt("Key_0", ++n);
            if (!waitForDisk) {
                store.SaveInBackground();
            } else if (!store.Save()) {
                state.SkipWithError("save failed");
                break;
            }
        }
        store.WaitForWrites();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK_CAPTURE(BM_Save200, atomic_waited, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Save200, frame_flush, false)->Unit(benchmark::kMicrosecond);

}  // namespace
