#pragma once
// The current goal on the achievements page: its picture and name, a progress bar and
// "2 meals / 5 meals".
#include <string>
#include <string_view>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace simmer {

class ProgressBar;
struct AchievementsData;

class CurrentAchievementUI : public Image {
public:
    static constexpr std::string_view CookFormat = "{0} meals / {1} meals";
    static constexpr std::string_view CaptionText = "Current goal";
    static constexpr std::string_view AllDoneName = "Every goal reached!";
    static constexpr std::string_view AllDoneText = "You are a master chef";

    CurrentAchievementUI();

    Image* icon = nullptr;
    Label* nameLabel = nullptr;
    Label* cookLabel = nullptr;
    Label* caption = nullptr;
    ProgressBar* progress = nullptr;

    void Display(const AchievementsData& goal, int cooked);
    // The ladder is done: no goal is left to show.
    void DisplayAllDone();
};

}  // namespace simmer
