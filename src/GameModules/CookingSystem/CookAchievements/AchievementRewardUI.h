#pragma once
// The reward for a reached goal, shown the next time the achievements page opens: the goal just
// reached, the one that follows (or that the ladder is done), the coins and a collect button.
#include <string_view>

#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class Button;
class Label;
struct AchievementsData;

class AchievementRewardUI : public PopupUI {
public:
    static constexpr std::string_view ObjectName = "AchievementReward";
    static constexpr std::string_view TitleText = "Goal reached!";
    static constexpr std::string_view CookPrefix = "Meals cooked: ";
    static constexpr std::string_view NextText = "Next goal";
    static constexpr std::string_view LadderDoneText = "You reached every goal!";
    static constexpr std::string_view CollectText = "Collect";

    AchievementRewardUI();

    Label* goldLabel = nullptr;
    Image* reachedIcon = nullptr;
    Label* reachedName = nullptr;
    Label* reachedCookLabel = nullptr;
    Label* nextTitle = nullptr;
    UIElement* nextGroup = nullptr;
    Image* nextIcon = nullptr;
    Label* nextName = nullptr;
    Label* nextCookLabel = nullptr;
    Label* ladderDone = nullptr;
    Button* collectButton = nullptr;

    // `next` is null once the reached goal was the last.
    void Set(const AchievementsData& reached, const AchievementsData* next, int gold);
};

}  // namespace simmer
