// xoshiro256** seeded through splitmix64, with Lemire's multiply-and-reject for integer ranges
// so every range is exactly uniform.
#include "engine/platform/Random.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

constexpr std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Value() has 24 bits: exactly the precision of a float in [0, 1], so every step is exact.
constexpr std::uint32_t kValueSteps = (1u << 24) - 1;

}  // namespace

Random::Random(std::uint64_t seed) { Reseed(seed); }

void Random::Reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // splitmix64 never yields four zero words in a row, so the state is always valid.
    for (std::uint64_t& word : state_) word = SplitMix64(x);
}

std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

// The high bits of xoshiro256** are its best ones.
std::uint32_t Random::NextU32() { return static_cast<std::uint32_t>(NextU64() >> 32); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(max) - min);
    std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = static_cast<std::uint32_t>(-span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(NextU32()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float Random::Value() {
    return static_cast<float>(NextU32() >> 8) / static_cast<float>(kValueSteps);
}

float Random::Range(float min, float max) {
    if (max == min) return min;
    const float t = Value();
    const float result = min + (max - min) * t;
    // Rounding in the lerp may step just past a bound.
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

}  // namespace engine
