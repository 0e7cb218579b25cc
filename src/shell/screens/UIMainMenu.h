#pragma once
// The main menu: the level map under the shared "LEVEL n" label, the play button ("Play lv. n"),
// the counters at the top and the settings control. Play (or an open level on the map) checks
// lives and starts the level; the life goes 2 s later.
#include <string_view>

#include "shell/flow/UIPage.h"
#include "utilities/Tween.h"

namespace simmer {

class Button;
class CurrencyCounter;
class LevelMap;
class UILevelNumberText;

class UIMainMenu : public UIPage {
public:
    static constexpr std::string_view PlayText = "Play lv.";
    static constexpr std::string_view PlayButtonName = "PlayButton";
    // The place of the level label on the menu, which the developer switch sits on.
    static constexpr std::string_view TitleAreaName = "TitleArea";
    // Height kept free at the bottom for the main-menu tab bar.
    static constexpr float TabBarHeight = 200.0f;

    explicit UIMainMenu(UILevelNumberText& levelNumber);

    void Initialise() override;
    void ShowAnimation() override;
    void HideAnimation() override;

    // Play with a level index: with a life the level loads and the life goes 2 s later; without
    // one the add-lives panel opens and the level starts only when it brings a life.
    void TriggerPlay(int index);
    // Shows the next level on the play button, the level label and the map (after the reached
    // level changed while the menu is up).
    void RefreshLevel();

    Button& PlayButton() const { return *_play; }
    LevelMap& Map() const { return *_map; }
    UIElement& TabBarArea() const { return *_tabBarArea; }
    UIElement& TopBar() const { return *_topBar; }
    CurrencyCounter& CoinsCounter() const { return *_coins; }
    // Where the settings control sits (under the lives counter).
    UIElement& SettingsArea() const { return *_settingsArea; }

private:
    UILevelNumberText& _levelNumber;
    Button* _play = nullptr;
    LevelMap* _map = nullptr;
    UIElement* _topBar = nullptr;
    UIElement* _tabBarArea = nullptr;
    UIElement* _settingsArea = nullptr;
    CurrencyCounter* _coins = nullptr;
    CurrencyCounter* _money = nullptr;
    UIElement* _playCard = nullptr;
    SubscriptionBag _subscriptions;
    Subscription _mapClicks;
    TweenHandle _hide;
    bool _starting = false;

    void StartLevel(int index);
    int NextLevelIndex() const;
};

}  // namespace simmer
