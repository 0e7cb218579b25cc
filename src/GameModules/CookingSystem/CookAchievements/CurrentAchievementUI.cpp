/*
 * Draws the card for the goal in progress, or a closing message once no goal is left. The
 * constructor builds the widgets with empty name and count texts, so one of the two display
 * methods has to run before the card says anything useful. Both write to the same widgets, and
 * each must overwrite what the other left behind.
 */
#include "GameModules/CookingSystem/CookAchievements/CurrentAchievementUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "GameModules/CookingSystem/CookAchievements/AchievementsData.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/UITheme.h"

namespace simmer {

CurrentAchievementUI::CurrentAchievementUI() : Image("CurrentAchievement") {
    style = UITheme::CardStyle(44.0f);
    style.borderColor = UITheme::Gold;
    style.borderWidth = 5.0f;
    Image& medal = AddChild<Image>("Medal", Color::Hex(0xFFF3C9));
    // Half of the medal's 220 size, which rounds the square into a circle.
    medal.style.cornerRadius = 110.0f;
    medal.style.borderWidth = 6.0f;
    medal.style.borderColor = UITheme::Gold;
    medal.Place({0.0f, 0.5f}, {220.0f, 220.0f}, {40.0f, -20.0f});
    icon = &medal.AddChild<Image>("Icon");
    icon->Stretch(34.0f, 34.0f, 34.0f, 34.0f);
    caption = &AddChild<Label>("Caption", std::string(CaptionText), FontFace::BodyBold, 34.0f, UITheme::CarrotEdge);
    caption->Place({0.0f, 0.0f}, {620.0f, 50.0f}, {300.0f, 40.0f});
    caption->SetAlignment(TextAlign::Left);
    nameLabel = &AddChild<Label>("Name", std::string(), FontFace::Title, 60.0f, UITheme::Cocoa);
    nameLabel->Place({0.0f, 0.0f}, {620.0f, 90.0f}, {300.0f, 92.0f});
    nameLabel->SetAlignment(TextAlign::Left);
    nameLabel->SetWordWrap(false);
    nameLabel->SetBestFit(true, 40.0f);
    progress = &AddChild<ProgressBar>("Progress");
    progress->fillColor = UITheme::Basil;
    progress->Place({0.0f, 0.0f}, {620.0f, 56.0f}, {300.0f, 200.0f});
    cookLabel = &AddChild<Label>("CookLabel", std::string(), FontFace::Body, UITheme::BodySize, UITheme::CocoaSoft);
    cookLabel->Place({0.0f, 0.0f}, {620.0f, 56.0f}, {300.0f, 270.0f});
    cookLabel->SetAlignment(TextAlign::Left);
}

void CurrentAchievementUI::Display(const AchievementsData& goal, int cooked) {
    icon->emoji = goal.icon;
    icon->SetColor(Color::White());
    // The caption is constant here but still has to be set again, since DisplayAllDone replaces
    // it.
    caption->SetText(std::string(CaptionText));
    nameLabel->SetText(goal.nameLabel);
    cookLabel->SetText(fmt::format(fmt::runtime(CookFormat), cooked, goal.requireCooks));
    // Meals are divided as floats: 2 of 5 gives 0.4, where integers would give 0. A goal that
    // requires nothing counts as full, which also avoids dividing by zero.
    const float share =
        goal.requireCooks > 0 ? static_cast<float>(cooked) / static_cast<float>(goal.requireCooks) : 1.0f;
    progress->SetActive(true);
    // Extra meals stop at a full bar: 7 of 5 is 1.4 and becomes 1, though the label still reads "7
    // meals / 5 meals".
    progress->SetValue(std::clamp(share, 0.0f, 1.0f), 0.3f);
}

void CurrentAchievementUI::DisplayAllDone() {
    icon->emoji = "👑";
    icon->SetColor(Color::White());
    caption->SetText(std::string(AllDoneText));
    nameLabel->SetText(std::string(AllDoneName));
    cookLabel->SetText(std::string());
    progress->SetValue(1.0f);
}

}  // namespace simmer
