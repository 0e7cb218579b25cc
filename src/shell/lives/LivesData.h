#pragma once
// The authored lives settings (assets/lives.json).
#include <cstdint>
#include <string>
#include <string_view>

#include "save/TimeSpan.h"

namespace simmer {

class IAssets;

struct LivesData {
    static constexpr std::string_view AssetPath = "lives.json";
    // The longest wait shown; longer ones (a clock set far back) show as this.
    static constexpr TimeSpan MaxShownSpan{99 * DateTime::TicksPerHour + 59 * DateTime::TicksPerMinute};

    std::int32_t maxLivesCount = 5;
    std::int32_t lifeRestoreMinutes = 20;
    std::string fullText = "FULL!";
    std::string timespanFormat = "{0:mm\\:ss}";
    // From one hour on, hours and minutes ("2h 20m"), short enough for the counter's pill.
    std::string longTimespanFormat = "{0:h\\h\\ mm\\m}";
    // Price of one life in coins, in the add-lives panel.
    std::int32_t liveCost = 300;

    // The wait for the next life as the counter and the add-lives panel show it: the short format
    // below an hour, the long one from an hour on, capped at MaxShownSpan.
    std::string Countdown(TimeSpan remaining) const;

    // Fields missing from the text keep the defaults above; false with a line naming the file and
    // the field when one is malformed.
    static bool Parse(std::string_view text, std::string_view file, LivesData& out, std::string& error);
    static bool Load(const IAssets& assets, std::string_view path, LivesData& out, std::string& error);
};

}  // namespace simmer
