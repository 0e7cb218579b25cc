/*
 * Draws one goal of the ladder as a card. The constructor prepares three frame styles and the
 * child widgets once, and Set derives the card's look from a saved entry's flags and counts. Set
 * rewrites everything that varies, so a card can be given a different goal at any time.
 */
#include "GameModules/CookingSystem/CookAchievements/AchievementUI.h"

#include "GameModules/CookingSystem/CookAchievements/AchievementsData.h"
#include "platform/ui/UITheme.h"

namespace simmer {

AchievementUI::AchievementUI(std::string name) : Image(std::move(name)) {
    SetSizeDelta(Size);
    currentFrame = UITheme::CardStyle(34.0f);
    currentFrame.color = Color::Hex(0xFFF3C9);
    currentFrame.borderColor = UITheme::Gold;
    currentFrame.borderWidth = 6.0f;
    passiveFrame = UITheme::CardStyle(34.0f);
    passiveFrame.color = Color::Hex(0xF4ECE0);
    passiveFrame.shadow = false;
    completeFrame = UITheme::CardStyle(34.0f);
    completeFrame.color = Color::Hex(0xE9F6E6);
    completeFrame.borderColor = UITheme::Basil;
    completeFrame.borderWidth = 4.0f;
    style = passiveFrame;

    icon = &AddChild<Image>("Icon");
    icon->Place({0.0f, 0.5f}, {120.0f, 120.0f}, {30.0f, 0.0f});
    nameLabel = &AddChild<Label>("Name", std::string(), FontFace::Title, 46.0f, UITheme::Cocoa);
    nameLabel->Place({0.0f, 0.5f}, {480.0f, 80.0f}, {180.0f, 0.0f});
    nameLabel->SetAlignment(TextAlign::Left);
    nameLabel->SetWordWrap(false);
    nameLabel->SetBestFit(true, 32.0f);
    cookLabel = &AddChild<Label>("CookLabel", std::string(), FontFace::Title, 44.0f, UITheme::CocoaSoft);
    // Ends 100 short of the right edge, which leaves room for the tick: 64 wide and 24 in from the
    // same edge, it takes up 88.
    cookLabel->Place({1.0f, 0.5f}, {180.0f, 80.0f}, {-100.0f, 0.0f});
    cookLabel->SetAlignment(TextAlign::Right);
    cookLabel->SetWordWrap(false);
    completeMark = &AddChild<Image>("CompleteMark");
    completeMark->emoji = "✅";
    completeMark->Place({1.0f, 0.5f}, {64.0f, 64.0f}, {-24.0f, 0.0f});
    completeMark->SetActive(false);
}

void AchievementUI::Set(const AchievementsSaveData& goal) {
    nameLabel->SetText(goal.nameLabel);
    cookLabel->SetText(goal.isUnlocked ? std::to_string(goal.completeCooks) + "/" + std::to_string(goal.requireCooks)
                                       : std::string(LockedCooks));
    icon->emoji = goal.icon;
    // Goals ahead show as silhouettes until they are reached for.
    icon->SetColor(goal.isUnlocked ? Color::White() : Color(0.0f, 0.0f, 0.0f, 0.35f));
    // Being current wins over the counts, so a current goal never gets the tick. For goals that
    // are not current and need 5 meals, 5 cooked gives the complete frame and the tick, while 0
    // cooked gives the passive frame.
    const bool reached = !goal.isCurrent && goal.completeCooks >= goal.requireCooks;
    if (goal.isCurrent) {
        style = currentFrame;
    } else if (goal.completeCooks < goal.requireCooks) {
        style = passiveFrame;
    } else {
        style = completeFrame;
    }
    completeMark->SetActive(reached);
}

}  // namespace simmer
