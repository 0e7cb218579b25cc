#pragma once
// The authored lives settings (assets/lives.json).
#include <cstdint>
#include <string>
#include <string_view>

namespace simmer {

class IAssets;

struct LivesData {
    static constexpr std::string_view AssetPath = "lives.json";

    std::int32_t maxLivesCount = 5;
    std::int32_t lifeRestoreMinutes = 20;
    std::string fullText = "FULL!";
    std::string timespanFormat = "{0:mm\\:ss}";
    // From one hour on, hours and minutes ("2h 20m"), short enough for the counter's pill.
    std::string longTimespanFormat = "{0:h\\h\\ mm\\m}";
    // Price of one life in coins, in the add-lives panel.
    std::int32_t liveCost = 300;

    // Fields missing from the text keep the defaults above; false with a line naming the file and
    // the field when one is malformed.
    static bool Parse(std::string_view text, std::string_view file, LivesData& out, std::string& error);
    static bool Load(const IAssets& assets, std::string_view path, LivesData& out, std::string& error);
};

}  // namespace simmer
