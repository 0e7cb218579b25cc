/*
 * Lays out the main menu and turns a press on the play button or the map into a level start. Both
 * inputs meet in TriggerPlay, which checks the page, the levels and the lives, if need be by way
 * of the add-lives panel, before StartLevel loads the level. Levels are zero-based indices here
 * and become one-based only for display. _starting blocks a second start until the next
 * ShowAnimation, which also refreshes the numbers and subscribes to the map again.
 */
#include "shell/screens/UIMainMenu.h"

#include <fmt/format.h>

#include "platform/core/Services.h"
#include "platform/ui/Button.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UITheme.h"
#include "shell/flow/GameController.h"
#include "shell/flow/LevelFlow.h"
#include "shell/flow/UIAnimations.h"
#include "shell/screens/LevelLives.h"
#include "shell/screens/LevelMap.h"
#include "shell/screens/ScreenWidgets.h"
#include "shell/screens/UILevelNumberText.h"
#include "shell/settings/SettingsPanel.h"
#include "utilities/Tween.h"

namespace simmer {

namespace {
constexpr float ScaleInOvershoot = 1.1f;
constexpr float ScaleInSeconds = 0.5f;
constexpr float HideSeconds = 0.2f;
// The map starts a little below the level label, so no dot of its path runs up to the label.
constexpr float MapTop = UILevelNumberText::Top + UILevelNumberText::Size.y + 40.0f;
constexpr float PlayCardHeight = 250.0f;
constexpr float PlayCardGap = 30.0f;
}  // namespace

UIMainMenu::UIMainMenu(UILevelNumberText& levelNumber) : UIPage("MainMenu"), _levelNumber(levelNumber) {}

void UIMainMenu::Initialise() {
    ScreenWidgets::AddKitchenBackground(*root);
    SafeArea& safe = root->AddChild<SafeArea>("Safe");

    _topBar = &safe.AddChild<UIElement>("TopBar");
    _topBar->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    _topBar->SetPivot({0.5f, 0.0f});
    // As wide as the safe area less 48, which leaves 24 on each side.
    _topBar->SetSizeDelta({-48.0f, 110.0f});
    _topBar->SetAnchoredPosition({0.0f, 24.0f});
    _money = &_topBar->AddChild<CurrencyCounter>("MoneyCounter", CurrencyType::Money);
    _money->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    _money->SetPivot({1.0f, 0.5f});
    _money->SetAnchoredPosition({0.0f, 0.0f});
    _coins = &_topBar->AddChild<CurrencyCounter>("CoinsCounter", CurrencyType::Coins);
    _coins->SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
    _coins->SetPivot({1.0f, 0.5f});
    // Moved 300 to the left of the right edge, where the money counter sits.
    _coins->SetAnchoredPosition({-300.0f, 0.0f});

    _tabBarArea = &safe.AddChild<UIElement>("TabBarArea");
    _tabBarArea->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    _tabBarArea->SetPivot({0.5f, 1.0f});
    _tabBarArea->SetSizeDelta({0.0f, TabBarHeight});

    _map = &safe.AddChild<LevelMap>("LevelMap");
    _map->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    _map->SetPivot({0.5f, 0.0f});
    // The map takes the height left between label and play card. The deduction is 280 + 200 + 60 +
    // 250 = 790, so a safe area 1800 high gives a map of 1010, from 280 to 1290. The card's top
    // then lies at 1800 - 480 = 1320, one gap of 30 below.
    _map->SetSizeDelta({0.0f, -(MapTop + TabBarHeight + PlayCardGap * 2.0f + PlayCardHeight)});
    _map->SetAnchoredPosition({0.0f, MapTop});

    _settingsArea = &safe.AddChild<UIElement>("SettingsArea");
    _settingsArea->Place({0.0f, 0.0f}, {130.0f, 130.0f}, {24.0f, 160.0f});

    // The level label over the map already says "LEVEL n"; the card holds the play button alone,
    // so the number reads once as the map's title and once as what the button does.
    UIElement& title = safe.AddChild<UIElement>(std::string(TitleAreaName));
    title.Place({0.5f, 0.0f}, UILevelNumberText::Size, {0.0f, UILevelNumberText::Top});

    // The play card sits between the map and the tab bar.
    Image& card = safe.AddChild<Image>("PlayCard");
    card.style = UITheme::CardStyle(56.0f);
    card.Place({0.5f, 1.0f}, {900.0f, PlayCardHeight}, {0.0f, -(TabBarHeight + PlayCardGap)});
    _playCard = &card;
    // The number 1 is a first caption; RefreshLevel replaces it at each showing.
    _play = &ScreenWidgets::AddButton(card, std::string(PlayButtonName), std::string(PlayText) + " 1",
                                      ButtonLook::Primary, {0.5f, 0.5f}, {700.0f, 170.0f}, {0.0f, 0.0f});
    _play->Caption().SetFontSize(64.0f);

    // The index is looked up at the press, not at setup, so the button follows the progress made
    // since.
    _subscriptions += _play->onClick.Subscribe([this] { TriggerPlay(NextLevelIndex()); });
}

int UIMainMenu::NextLevelIndex() const {
    const LevelFlow* level = Game().Level();
    // Without a level flow the first level is next.
    return level != nullptr ? level->MaxReached() : 0;
}

void UIMainMenu::ShowAnimation() {
    // A hide still fading would go on lowering the alpha and then report the page closed, so it is
    // stopped before the alpha is restored.
    _hide.Stop();
    _starting = false;
    root->alpha = 1.0f;
    // Comes before the label is shown, so the label appears with the current number.
    RefreshLevel();
    _levelNumber.Show();
    UIAnimations::ScaleIn(*_playCard, ScaleInOvershoot, ScaleInSeconds);
    UIAnimations::ScaleIn(*_topBar, ScaleInOvershoot, ScaleInSeconds);
    _coins->SetActiveCounter(true);
    _money->SetActiveCounter(true);
    if (!SettingsPanel::IsPanelActive()) {
        SettingsPanel::ShowPanel(false);
    }
    // Subscribed per showing and dropped first thing in HideAnimation, so the map starts no level
    // while the menu fades out.
    _mapClicks = _map->OnLevelClicked.Subscribe([this](int index) { TriggerPlay(index); });
    ReportOpened();
}

void UIMainMenu::RefreshLevel() {
    // With a reached index of 4, the label and the button get 5, while the map still gets the
    // index 4.
    const int next = NextLevelIndex() + 1;
    _levelNumber.UpdateLevelNumber(next);
    _play->SetCaption(fmt::format("{} {}", PlayText, next));
    _map->Refresh(NextLevelIndex());
}

void UIMainMenu::HideAnimation() {
    _mapClicks.Reset();
    _coins->SetActiveCounter(false);
    _money->SetActiveCounter(false);
    _levelNumber.Hide();
    _hide.Stop();
    _hide = UIAnimations::Value(*root, 1.0f, 0.0f, HideSeconds, [this](float a) { root->alpha = a; });
    // The page reports itself closed only when the 0.2 s fade is over.
    _hide.OnComplete([this] { ReportClosed(); });
}

void UIMainMenu::TriggerPlay(int index) {
    // Without a level to load, play costs nothing and opens nothing.
    if (_starting || !isPageDisplayed || !Game().HasLevels()) {
        return;
    }
    if (!LevelLives::HasLives()) {
        Game().OpenAddLivesPanel([this, index](bool gained) {
            // The menu may have gone while the panel was open, so a gained life starts the level
            // only if the page is still displayed.
            if (gained && isPageDisplayed) {
                StartLevel(index);
            }
        });
        return;
    }
    StartLevel(index);
}

void UIMainMenu::StartLevel(int index) {
    // Checked again here because the panel's answer arrives later, when another start may be under
    // way or no life may be left.
    if (_starting || !LevelLives::HasLives()) {
        return;
    }
    // Set before loading, so a further press during the load is turned away.
    _starting = true;
    Game().LoadLevel(index);
    LevelLives::StartAttempt();
}

}  // namespace simmer
