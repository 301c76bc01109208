// Seeded random source for all game randomness. The generator and every mapping to ranges are
// written out here, so a seed gives the same sequence on every compiler and standard library.
#pragma once

#include <array>
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    void Reseed(std::uint64_t seed);
    std::uint64_t Seed() const { return seed_; }

    std::uint32_t NextU32();
    std::uint64_t NextU64();

    // Uniform in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Uniform in [min, max], both ends included; either order of the bounds is accepted.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float Value();

private:
    std::uint64_t seed_ = 0;
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
