#pragma once
#include <cstdint>

namespace jam {

// Seedable generator with the same sequence on every platform (PCG32). The engine owns one;
// Random::Range and friends draw from it.
class Rng {
public:
    explicit Rng(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t Next();
    // Uniform in [min, maxExclusive); returns min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform in [min, max].
    float Range(float min, float max);
    float Value();  // [0, 1]

private:
    uint64_t state_ = 0, inc_ = 1;
};

namespace Random {
Rng& Engine();  // the current engine's generator (a process-wide one when no engine runs)
void InitState(uint64_t seed);
inline int Range(int min, int maxExclusive) {
    return Engine().Range(min, maxExclusive);
}
inline float Range(float min, float max) {
    return Engine().Range(min, max);
}
inline float Value() {
    return Engine().Value();
}
}  // namespace Random

}  // namespace jam
