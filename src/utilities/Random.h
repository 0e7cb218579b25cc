#pragma once
// The one seeded random source. Its own generator and mappings (not <random>'s distributions, whose
// results differ between standard libraries), so a seed gives the same game everywhere.
#include <cstdint>

namespace simmer {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5EED);

    void Reseed(std::uint64_t seed);
    std::uint64_t Seed() const { return _seed; }

    std::uint64_t NextU64();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    // Double in [0, 1).
    double NextDouble();

private:
    std::uint64_t _seed;
    std::uint64_t _state[4];
};

}  // namespace simmer
