#pragma once
// Every goal of the ladder in a scrolling list, one authored slot per goal.
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/CookAchievements/AchievementsData.h"
#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class AchievementUI;
class ScrollView;

class AchievementsListUI : public PopupUI {
public:
    static constexpr std::string_view ObjectName = "AchievementsList";
    static constexpr std::string_view TitleText = "All goals";

    explicit AchievementsListUI(std::size_t slots);

    ScrollView* scroll = nullptr;
    std::vector<AchievementUI*> slots;

    // Entry i fills slot i; entries past the last slot are not shown, slots past the last entry hide.
    void Display(const std::vector<AchievementsSaveData>& data);
};

}  // namespace simmer
