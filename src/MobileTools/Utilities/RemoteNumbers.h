#pragma once
// Numbers in remote texts, read the way the services write them: invariant culture, the whole text
// (surrounding blanks aside) must be the number.
#include <optional>
#include <string_view>

namespace simmer {

std::string_view TrimBlanks(std::string_view text);
// A decimal such as "180", "1.5", "-2e3"; nullopt for anything else (empty, "abc", "1,5", "nan").
std::optional<double> ParseDecimal(std::string_view text);
// A whole number within 32 bits; nullopt for "1.0", "abc" or out of range.
std::optional<int> ParseInt(std::string_view text);

// The numbers a feature can use for one remote value (both ends included).
struct RemoteRange {
    double min;
    double max;
};
// `value` when it lies in `range`; otherwise nullopt after one warning naming the key and the value,
// and the caller keeps the value it had.
std::optional<double> InRange(std::string_view key, double value, RemoteRange range);

// Ranges shared by every source that writes the key.
namespace RemoteRanges {
// The interstitial timers: at most a day between interstitials.
inline constexpr RemoteRange InterTimer{0.0, 86400.0};
// Every N levels forces an interstitial: N = 0 or less would force none or every one.
inline constexpr RemoteRange InterEveryLevels{1.0, 1000.0};
// Effect chances in percent, and how many percent each stage adds.
inline constexpr RemoteRange EffectPercent{0.0, 100.0};
inline constexpr RemoteRange EffectPercentIncrease{-100.0, 100.0};
// Completions per effect stage, and the first level with effects.
inline constexpr RemoteRange EffectLevelGap{1.0, 1000.0};
inline constexpr RemoteRange EffectStartLevel{0.0, 100000.0};
}  // namespace RemoteRanges

}  // namespace simmer
