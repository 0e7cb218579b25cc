/*
 * Tells the two ad kinds apart, with explicit 32-bit values.
 */
#pragma once
#include <cstdint>

namespace simmer {

enum class AdsType : std::int32_t { Interstitial = 0, Rewarded = 1 };

}  // namespace simmer
