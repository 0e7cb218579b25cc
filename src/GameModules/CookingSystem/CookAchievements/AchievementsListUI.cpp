/*
 * Builds a popup with a fixed number of goal slots and later fills them from the saved progress.
 * The constructor stacks the slots in a vertical column inside the scroll view and keeps pointers
 * to them; Display only writes to those slots and creates none. The count given at construction
 * therefore has to cover the whole ladder.
 */
#include "GameModules/CookingSystem/CookAchievements/AchievementsListUI.h"

#include "GameModules/CookingSystem/CookAchievements/AchievementUI.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UITheme.h"
#include "shell/screens/ScreenWidgets.h"

namespace simmer {

AchievementsListUI::AchievementsListUI(std::size_t count) : PopupUI(std::string(ObjectName), {1000.0f, 1560.0f}) {
    Image& card = Card();
    ScreenWidgets::AddTitle(card, "Title", "📜 " + std::string(TitleText), UITheme::TitleSize)
        .Place({0.5f, 0.0f}, {700.0f, 110.0f}, {0.0f, 26.0f});
    scroll = &card.AddChild<ScrollView>("Goals");
    scroll->Stretch(30.0f, 160.0f, 30.0f, 30.0f);
    scroll->movement = ScrollMovement::Clamped;
    auto& column = scroll->Content().AddChild<LinearLayoutGroup>("Container", LayoutAxis::Vertical);
    column.spacing = 20.0f;
    column.padding = {10.0f, 10.0f, 10.0f, 10.0f};
    column.expandCross = false;
    column.childAlignment = {0.5f, 0.0f};
    column.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    column.SetPivot({0.5f, 0.0f});
    column.SetSizeDelta({0.0f, 0.0f});
    column.SetFitContent(true);
    for (std::size_t i = 0; i < count; ++i) {
        slots.push_back(&column.AddChild<AchievementUI>("Goal_" + std::to_string(i)));
    }
}

// Walks the slots, not the entries, so that leftovers of a longer list disappear: with 3 slots and
// 2 entries, slot 2 is switched off.
void AchievementsListUI::Display(const std::vector<AchievementsSaveData>& data) {
    for (std::size_t i = 0; i < slots.size(); ++i) {
        const bool filled = i < data.size();
        slots[i]->SetActive(filled);
        if (filled) {
            slots[i]->Set(data[i]);
        }
    }
}

}  // namespace simmer
