/*
 * Lays out the achievements page at fixed offsets and shows the totals it is handed. The
 * constructor creates the widgets once and keeps pointers to those that change or react later; it
 * connects no button handlers itself. SetTotals then writes the numbers into the totals card,
 * which shows zeros until the first call. The current goal is drawn by its own widget, reached
 * through `current`.
 */
#include "GameModules/CookingSystem/CookAchievements/AchievementsPageUI.h"

#include "GameModules/CookingSystem/CookAchievements/CurrentAchievementUI.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UITheme.h"
#include "shell/screens/ScreenWidgets.h"

namespace simmer {

namespace {
// One line of the totals card: a picture, what it counts and the number.
Label& AddTotal(UIElement& parent, const char* name, const char* emoji, const char* text, float y) {
    // The child names are built from `name`, so "Meals" gives MealsIcon, MealsText and MealsValue;
    // each row needs its own name to keep them distinct.
    Image& icon = parent.AddChild<Image>(std::string(name) + "Icon");
    icon.emoji = emoji;
    icon.Place({0.0f, 0.0f}, {80.0f, 80.0f}, {40.0f, y});
    Label& label =
        parent.AddChild<Label>(std::string(name) + "Text", text, FontFace::Body, UITheme::BodySize, UITheme::Cocoa);
    label.Place({0.0f, 0.0f}, {560.0f, 80.0f}, {140.0f, y});
    label.SetAlignment(TextAlign::Left);
    Label& value = parent.AddChild<Label>(std::string(name) + "Value", "0", FontFace::Title, 52.0f, UITheme::Cocoa);
    value.Place({1.0f, 0.0f}, {260.0f, 80.0f}, {-40.0f, y});
    value.SetAlignment(TextAlign::Right);
    value.SetWordWrap(false);
    // Only the number is returned, because the picture and the text of a row stay as they are
    // built here.
    return value;
}
}  // namespace

AchievementsPageUI::AchievementsPageUI() : UIElement(std::string(ObjectName)) {
    Stretch();
    SafeArea& safe = AddChild<SafeArea>("Safe");
    ScreenWidgets::AddTitle(safe, "Title", "🏅 " + std::string(TitleText), UITheme::TitleSize)
        .Place({0.5f, 0.0f}, {760.0f, 120.0f}, {0.0f, 150.0f});
    coins = &safe.AddChild<CurrencyCounter>("AchievementCoins", CurrencyType::Coins);
    coins->Place({1.0f, 0.0f}, {280.0f, 96.0f}, {-24.0f, 36.0f});

    current = &safe.AddChild<CurrentAchievementUI>();
    current->Place({0.5f, 0.0f}, {1000.0f, 360.0f}, {0.0f, 300.0f});

    // The two buttons are 480 wide and their offsets, -255 and 255, lie 510 apart, which leaves a
    // gap of 30 between them.
    showListButton =
        &ScreenWidgets::AddButton(safe, "ShowAchievementsListButton", std::string(ShowListText), ButtonLook::Secondary,
                                  {0.5f, 0.0f}, {480.0f, 150.0f}, {-255.0f, 710.0f});
    ScreenWidgets::AddButtonIcon(*showListButton, "📜", 80.0f);
    galleryButton = &ScreenWidgets::AddButton(safe, "GalleryButton", std::string(GalleryText), ButtonLook::Primary,
                                              {0.5f, 0.0f}, {480.0f, 150.0f}, {255.0f, 710.0f});
    ScreenWidgets::AddButtonIcon(*galleryButton, "🖼️", 80.0f);

    Image& totals = safe.AddChild<Image>("Totals");
    totals.style = UITheme::CardStyle();
    totals.Place({0.5f, 0.0f}, {1000.0f, 490.0f}, {0.0f, 920.0f});
    ScreenWidgets::AddTitle(totals, "TotalsTitle", "Your kitchen so far", 52.0f)
        .Place({0.5f, 0.0f}, {800.0f, 80.0f}, {0.0f, 24.0f});
    // Rows are 90 apart and 80 high, leaving 10 between them. The last one starts at 390 and ends
    // at 470, inside the card's height of 490, so a fifth row would need a taller card.
    mealsValue = &AddTotal(totals, "Meals", "🍽️", "Meals cooked", 120.0f);
    goalsValue = &AddTotal(totals, "Goals", "🏅", "Goals reached", 210.0f);
    recipesValue = &AddTotal(totals, "Recipes", "📖", "Recipes discovered", 300.0f);
    rewardValue = &AddTotal(totals, "Reward", "🪙", "Coins for each goal", 390.0f);
    ScreenWidgets::AddBody(safe, "Tip", std::string(TipText), UITheme::BodySize, UITheme::CocoaSoft)
        .Place({0.5f, 0.0f}, {900.0f, 130.0f}, {0.0f, 1450.0f});
}

// Shows the numbers as given, without clamping or comparing them: 3 goals reached of 12 reads
// "3/12".
void AchievementsPageUI::SetTotals(long long meals, int goalsReached, int goals, int recipesFound, int recipes,
                                   int coinsPerGoal) {
    rewardValue->SetText(std::to_string(coinsPerGoal));
    mealsValue->SetText(std::to_string(meals));
    goalsValue->SetText(std::to_string(goalsReached) + "/" + std::to_string(goals));
    recipesValue->SetText(std::to_string(recipesFound) + "/" + std::to_string(recipes));
}

}  // namespace simmer
