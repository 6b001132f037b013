/*
 * Steps a 64-bit linear congruential state and scrambles it into 32-bit outputs, from which the
 * integer and float draws are made. Each draw advances the same sequence, so repeatable results
 * need the same seed and the same order of calls.
 */
#include "platform/core/Random.h"

#include "platform/core/Engine.h"

namespace jam {

void Rng::Seed(uint64_t seed) {
    state_ = 0;
    inc_ = (seed << 1u) | 1u;
    Next();
    state_ += seed ^ 0xda3e39cb94b95bdbULL;
    Next();
}

uint32_t Rng::Next() {
    uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // A right rotation; the mask keeps the left shift below 32 when rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Rng::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
    // Rejection keeps the draw unbiased.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // With a span of 10 the limit is 4294967290, so the six highest outputs are drawn again.
    uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(r % span));
}

float Rng::Value() {
    // 24 bits fit a float exactly, and dividing by 16777215 lets the result reach 1.
    return static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Rng::Range(float min, float max) {
    return min + (max - min) * Value();
}

namespace Random {
Rng& Engine() {
    if (auto* e = jam::Engine::CurrentOrNull()) return e->random();
    static Rng fallback;
    return fallback;
}
void InitState(uint64_t seed) {
    Engine().Seed(seed);
}
}  // namespace Random

}  // namespace jam
