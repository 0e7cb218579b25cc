/*
 * Produces repeatable random numbers from a seed. Reseed expands the seed into the state, NextU64
 * advances that state, and the other draws are built on it. The same seed gives the same values
 * only if the same calls follow in the same order.
 */
#include "utilities/Random.h"

#include <algorithm>

namespace simmer {

namespace {
// Advances x, so successive calls give different words and even seed 0 cannot produce an all-zero
// state, which the generator could never leave.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

Random::Random(std::uint64_t seed) {
    Reseed(seed);
}

void Random::Reseed(std::uint64_t seed) {
    _seed = seed;
    std::uint64_t x = seed;
    for (auto& s : _state) {
        s = SplitMix(x);
    }
}

// xoshiro256**
std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = Rotl(_state[3], 45);
    return result;
}

double Random::NextDouble() {
    return static_cast<double>(NextU64() >> 11) * (1.0 / 9007199254740992.0);
}

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without using up a draw.
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Widened first, since the span of two ints can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps the draw unbiased.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r;
    do {
        r = NextU64();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(r % span));
}

float Random::Value() {
    // Divides 24 bits by their largest value, so 1.0 itself can occur.
    return static_cast<float>(NextU64() >> 40) * (1.0f / 16777215.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Rounding of min + span can step just past max; the range is promised inclusive.
    const float value = minInclusive + (maxInclusive - minInclusive) * Value();
    // Ordered because clamp requires low not above high, and callers may pass reversed bounds.
    const float low = std::min(minInclusive, maxInclusive);
    const float high = std::max(minInclusive, maxInclusive);
    return std::clamp(value, low, high);
}

}  // namespace simmer
