/*
 * Builds the goal reward popup once, with fixed positions, and leaves the texts and pictures that
 * depend on a goal empty. Set fills them each time a reward is offered, and Achievements then
 * shows the popup and listens to its collect button. The next goal and the closing message share
 * one place on the card, and Set keeps exactly one of them active.
 */
#include "GameModules/CookingSystem/CookAchievements/AchievementRewardUI.h"

#include "GameModules/CookingSystem/CookAchievements/AchievementsData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UITheme.h"
#include "shell/screens/ScreenWidgets.h"

namespace simmer {

namespace {
// A goal's row: picture on a round plate, name, and its cook label.
void AddGoalRow(UIElement& parent, Image*& icon, Label*& name, Label*& cooks, Color plate) {
    // The corner radius is half the plate's 160 side, which makes it a circle; change both
    // together. The picture is inset by 24 on each side, leaving 112. The pointers are passed by
    // reference, so each call fills the members for its own row.
    Image& disc = parent.AddChild<Image>("Plate", plate);
    disc.style.cornerRadius = 80.0f;
    disc.Place({0.0f, 0.5f}, {160.0f, 160.0f}, {20.0f, 0.0f});
    icon = &disc.AddChild<Image>("Icon");
    icon->Stretch(24.0f, 24.0f, 24.0f, 24.0f);
    name = &parent.AddChild<Label>("Name", std::string(), FontFace::Title, 50.0f, UITheme::Cocoa);
    name->Place({0.0f, 0.5f}, {560.0f, 80.0f}, {210.0f, -36.0f});
    name->SetAlignment(TextAlign::Left);
    // With wrapping off, a long name stays on one line and keeps clear of the cook label beneath
    // it, while best fit deals with its size.
    name->SetWordWrap(false);
    name->SetBestFit(true, 34.0f);
    cooks = &parent.AddChild<Label>("CookLabel", std::string(), FontFace::Body, UITheme::BodySize, UITheme::CocoaSoft);
    cooks->Place({0.0f, 0.5f}, {560.0f, 60.0f}, {210.0f, 40.0f});
    cooks->SetAlignment(TextAlign::Left);
}
}  // namespace

AchievementRewardUI::AchievementRewardUI() : PopupUI(std::string(ObjectName), {900.0f, 1180.0f}, false) {
    Image& card = Card();
    card.style.borderColor = UITheme::Gold;
    card.style.borderWidth = 6.0f;
    Image& trophy = card.AddChild<Image>("Trophy");
    trophy.emoji = "🏅";
    trophy.Place({0.5f, 0.0f}, {170.0f, 170.0f}, {0.0f, 30.0f});
    ScreenWidgets::AddTitle(card, "Title", std::string(TitleText), UITheme::TitleSize)
        .Place({0.5f, 0.0f}, {760.0f, 110.0f}, {0.0f, 200.0f});

    // Positions are counted down from the card's top: this row covers 330 to 510, the next heading
    // starts at 520, the next goal covers 580 to 760 and the gold pill starts at 800. Making one
    // taller means moving those below it.
    UIElement& reached = card.AddChild<UIElement>("Reached");
    reached.Place({0.5f, 0.0f}, {800.0f, 180.0f}, {0.0f, 330.0f});
    AddGoalRow(reached, reachedIcon, reachedName, reachedCookLabel, Color::Hex(0xFFF3C9));

    nextTitle = &ScreenWidgets::AddBody(card, "NextTitle", "⬇  " + std::string(NextText), UITheme::SmallSize,
                                        UITheme::CocoaSoft);
    nextTitle->Place({0.5f, 0.0f}, {600.0f, 50.0f}, {0.0f, 520.0f});
    nextGroup = &card.AddChild<UIElement>("Next");
    nextGroup->Place({0.5f, 0.0f}, {800.0f, 180.0f}, {0.0f, 580.0f});
    AddGoalRow(*nextGroup, nextIcon, nextName, nextCookLabel, Color::Hex(0xF4ECE0));
    ladderDone =
        &ScreenWidgets::AddBody(card, "LadderDone", std::string(LadderDoneText), UITheme::BodySize, UITheme::Cocoa);
    // Has the same size and offset as the next goal's row, so the two must not be active together.
    // It starts hidden.
    ladderDone->Place({0.5f, 0.0f}, {800.0f, 180.0f}, {0.0f, 580.0f});
    ladderDone->SetActive(false);

    Image& gold = card.AddChild<Image>("GoldPill", Color::Hex(0xFFF3C9));
    gold.style.cornerRadius = 50.0f;
    gold.style.borderWidth = 4.0f;
    gold.style.borderColor = UITheme::Gold;
    gold.Place({0.5f, 0.0f}, {380.0f, 110.0f}, {0.0f, 800.0f});
    Image& coin = gold.AddChild<Image>("Coin");
    coin.emoji = "🪙";
    coin.Place({0.0f, 0.5f}, {80.0f, 80.0f}, {30.0f, 0.0f});
    goldLabel = &gold.AddChild<Label>("GoldLabel", std::string(), FontFace::Title, 60.0f, UITheme::Cocoa);
    // The left inset of 110 is the coin's offset of 30 plus its width of 80, so the amount begins
    // where the coin ends.
    goldLabel->Stretch(110.0f, 0.0f, 40.0f, 0.0f);

    collectButton = &ScreenWidgets::AddButton(card, "AchievementCollectButton", std::string(CollectText),
                                              ButtonLook::Primary, {0.5f, 1.0f}, {520.0f, 150.0f}, {0.0f, -50.0f});
}

// Must run before the popup is shown. The gold is only displayed here; Achievements pays it, using
// the same database amount it passes in.
void AchievementRewardUI::Set(const AchievementsData& reached, const AchievementsData* next, int gold) {
    goldLabel->SetText(std::to_string(gold));
    reachedIcon->emoji = reached.icon;
    reachedName->SetText(reached.nameLabel);
    // A reached goal is shown as full from its requirement alone: one that needs 5 meals reads
    // "Meals cooked: 5/5".
    reachedCookLabel->SetText(std::string(CookPrefix) + std::to_string(reached.requireCooks) + "/" +
                              std::to_string(reached.requireCooks));
    // At the end of the ladder there is no next goal to point to.
    nextTitle->SetActive(next != nullptr);
    nextGroup->SetActive(next != nullptr);
    ladderDone->SetActive(next == nullptr);
    // With no next goal the old texts stay in the row, which is hidden by then.
    if (next != nullptr) {
        nextIcon->emoji = next->icon;
        nextName->SetText(next->nameLabel);
        nextCookLabel->SetText(std::string(CookPrefix) + "0/" + std::to_string(next->requireCooks));
    }
}

}  // namespace simmer
