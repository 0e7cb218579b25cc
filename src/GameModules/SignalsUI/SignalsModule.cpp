/*
 * Once the game has started, polls the scene every frame and joins each feature's state to badges
 * on the buttons that lead to it. A listener reads a feature and a badge sits on a UI element; the
 * two meet only in the hub, matched by SignalType, so the hub has to exist before either is made.
 * Flags record what has been wired: a step that finds its feature missing returns and is tried
 * again on a later frame, and a finished step is not repeated. Daily login and the wheel are wired
 * in one pass, while the other features may get their listener first and their badge later.
 */
#include "GameModules/SignalsUI/SignalsModule.h"

#include "GameModules/BattlePass/BattlePassRoot.h"
#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CoreGame/MainMenuTabs.h"
#include "GameModules/CoreGame/Tabs/Tab.h"
#include "GameModules/CoreGame/Tabs/TabUI.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "GameModules/DailyLogins/DailyLoginDayUI.h"
#include "GameModules/DailyLogins/DailyLoginUI.h"
#include "GameModules/DailyLogins/LiveOps.h"
#include "GameModules/FortuneWheels/FortuneWheel.h"
#include "GameModules/Leaderboards/LeaderboardRoot.h"
#include "GameModules/SignalsUI/BattlePassSignal.h"
#include "GameModules/SignalsUI/DailyLoginSignal.h"
#include "GameModules/SignalsUI/EnoughIngredientsSignal.h"
#include "GameModules/SignalsUI/LeaderboardSignal.h"
#include "GameModules/SignalsUI/MealCookedSignal.h"
#include "GameModules/SignalsUI/SignalAchievements.h"
#include "GameModules/SignalsUI/SignalUI.h"
#include "GameModules/SignalsUI/SignalUIConditionDailyLogin.h"
#include "GameModules/SignalsUI/Signals.h"
#include "GameModules/SignalsUI/SpinWheelSignal.h"
#include "platform/app/Application.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UIRoot.h"
#include "shell/flow/GameController.h"
#include "shell/flow/GameScene.h"

namespace simmer {

using CoreGame::Tabs::Tab;
using CoreGame::Tabs::TabsPanelController;

namespace {
// Replaces the default side that SignalUI::AddTo uses for the badges on menu buttons.
constexpr float TabBadgeSide = 52.0f;

// Null when either the object under "Game" or its component is missing. The callers take both
// cases as "not ready yet" and return.
template <class T>
T* FindRoot(const Scene& world, std::string_view name) {
    GameObject* object = world.Find("Game/" + std::string(name));
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}
}  // namespace

SignalsModule::SignalsModule(Application& app, GameScene& scene) : _app(app), _scene(scene) {}

// Defined here because the header only forward-declares Signals, and unique_ptr needs the full
// type to delete the hub.
SignalsModule::~SignalsModule() = default;

// Day 3 gives "DailyLoginDay3Badge", so no two days share a badge name.
std::string SignalsModule::DayBadgeName(int day) {
    return std::string(DayBadgePrefix) + std::to_string(day) + "Badge";
}

// The hub is made before the first Update, because the listeners and badges added there look for
// it through Signals::instance.
void SignalsModule::Awake() {
    _hub = std::make_unique<Signals>();
}

// Ends the hub together with the object instead of waiting for the destructor; Hub() returns null
// from here on.
void SignalsModule::OnDestroy() {
    _hub.reset();
}

void SignalsModule::Update(float /*deltaTime*/) {
    GameController* game = _scene.Game();
    // TryWireLiveOps relies on this check: it uses _scene.Game() without testing it again.
    if (game == nullptr || !game->IsStarted()) {
        return;
    }
    if (!_liveOpsWired) {
        TryWireLiveOps();
    }
    // Done() needs both the listener and the badge, so a feature whose button does not exist yet
    // is tried again each frame, even though its listener is already in place.
    if (!_kitchen.Done()) {
        TryWireCooking();
    }
    if (!_leaderboard.Done()) {
        TryWireLeaderboard();
    }
    if (!_battlePass.Done()) {
        TryWireBattlePass();
    }
    if (!_achievements.Done()) {
        TryWireAchievements();
    }
}

// Gives each listener a child object of its own under this one, which is where Listener()
// searches. The arguments are forwarded, so references to feature objects reach T's constructor as
// references.
template <class T, class... Args>
T& SignalsModule::AddListener(std::string_view name, Args&&... args) {
    GameObject* object = GetScene().CreateGameObject(std::string(name), &GetGameObject());
    return *object->AddComponent<T>(std::forward<Args>(args)...);
}

bool SignalsModule::AddButtonBadge(std::string_view button, std::string_view badge, SignalType types) {
    UIElement* target = _app.UI().Find(button);
    if (target == nullptr) {
        return false;
    }
    SignalUI::AddTo(*target, std::string(badge), types);
    return true;
}

void SignalsModule::AddTabBadge(UIElement& icon, std::string_view badge, SignalType types) {
    SignalUI::AddTo(icon, std::string(badge), types, {18.0f, -18.0f}, TabBadgeSide);
}

void SignalsModule::TryWireLiveOps() {
    LiveOps* liveOps = FindRoot<LiveOps>(GetScene(), LiveOps::ObjectName);
    if (liveOps == nullptr || !liveOps->IsStarted()) {
        return;
    }
    // Set before the parts are wired: a started LiveOps is handled once, and the null checks below
    // skip a part it does not have.
    _liveOpsWired = true;
    if (DailyLoginModule* dailyLogin = liveOps->DailyLogin()) {
        AddListener<DailyLoginSignal>("DailyLoginSignal", *dailyLogin);
        AddButtonBadge(LiveOps::DailyLoginButtonName, DailyLoginBadgeName, SignalType::DailyLogin);
        if (DailyLoginUI* popup = liveOps->DailyLoginPopup()) {
            for (DailyLoginDayUI* cell : popup->Cells()) {
                // All cells share the DailyLogin kind, so the kind alone would light every one of
                // them together. The condition child, which is given the cell, narrows that down
                // to a single day.
                SignalUI& badge = SignalUI::AddTo(*cell, DayBadgeName(cell->dayNumber), SignalType::DailyLogin);
                badge.AddChild<SignalUIConditionDailyLogin>(badge.Name() + "Seen", cell);
            }
        }
    }
    if (FortuneWheel* wheel = liveOps->Wheel()) {
        // Ads() may be null; the signal accepts that.
        AddListener<SpinWheelSignal>("SpinWheelSignal", wheel->Save(), _scene.Game()->Ads());
        AddButtonBadge(LiveOps::FortuneWheelButtonName, FortuneWheelBadgeName, SignalType::SpinWheel);
    }
}

void SignalsModule::TryWireCooking() {
    Cook* cook = FindRoot<Cook>(GetScene(), Cook::ObjectName);
    if (cook == nullptr || !cook->IsStarted() || cook->kitchen() == nullptr) {
        return;
    }
    Kitchen& kitchen = *cook->kitchen();
    // Keeps a second pair of listeners from being added when the badge has to wait for a later
    // frame.
    if (!_kitchen.listener) {
        _kitchen.listener = true;
        AddListener<MealCookedSignal>("MealCookedSignal", kitchen.Oven());
        AddListener<EnoughIngredientsSignal>("EnoughIngredientsSignal", kitchen.Fridge(), cook->Catalogue().recipes);
    }
    // The tab bar adds the kitchen tab once cooking has started; a game without the bar has the
    // kitchen button on the menu instead.
    TabsPanelController* bar = TabsPanelController::instance;
    // A missing bar and a missing tab both lead to the button branch. With no button either, the
    // badge flag stays false and the next frame tries again. No test of that flag is needed here:
    // the listener flag is already set, so once the badge is set too, Done() ends the calls.
    if (Tab* tab = bar != nullptr ? bar->FindTab(CoreGame::MainMenuTabs::KitchenTabName) : nullptr) {
        AddTabBadge(*tab->UI().icon, KitchenBadgeName, KitchenTypes);
        _kitchen.badge = true;
    } else if (kitchen.ShowButton() != nullptr) {
        SignalUI::AddTo(*kitchen.ShowButton(), std::string(KitchenBadgeName), KitchenTypes);
        _kitchen.badge = true;
    }
}

void SignalsModule::TryWireLeaderboard() {
    LeaderboardRoot* root = FindRoot<LeaderboardRoot>(GetScene(), LeaderboardRoot::ObjectName);
    if (root == nullptr || !root->IsStarted() || root->Board() == nullptr) {
        return;
    }
    if (!_leaderboard.listener) {
        _leaderboard.listener = true;
        AddListener<LeaderboardSignal>("LeaderboardSignal", *root->Board());
    }
    // The league tab may turn up later than the board. Until then each call gets this far, finds
    // null and leaves the badge for another frame.
    if (Tab* tab = root->LeagueTab(); tab != nullptr && !_leaderboard.badge) {
        AddTabBadge(*tab->UI().icon, LeaderboardBadgeName, SignalType::Leaderboard);
        _leaderboard.badge = true;
    }
}

void SignalsModule::TryWireBattlePass() {
    BattlePassRoot* root = FindRoot<BattlePassRoot>(GetScene(), BattlePassRoot::ObjectName);
    if (root == nullptr || !root->IsStarted() || root->Manager() == nullptr) {
        return;
    }
    if (!_battlePass.listener) {
        _battlePass.listener = true;
        AddListener<BattlePassSignal>("BattlePassSignal", *root->Manager());
    }
    // As with the league tab, the listener does not wait for the pass tab.
    if (Tab* tab = root->PassTab(); tab != nullptr && !_battlePass.badge) {
        AddTabBadge(*tab->UI().icon, BattlePassBadgeName, SignalType::BattlePass);
        _battlePass.badge = true;
    }
}

// The achievements are reached through the Cook object, so this waits for cooking to start, but it
// keeps its own flags and does not depend on the kitchen's wiring.
void SignalsModule::TryWireAchievements() {
    Cook* cook = FindRoot<Cook>(GetScene(), Cook::ObjectName);
    if (cook == nullptr || !cook->IsStarted() || cook->achievements() == nullptr) {
        return;
    }
    if (!_achievements.listener) {
        _achievements.listener = true;
        AddListener<SignalAchievements>("SignalAchievements", *cook->achievements());
    }
    TabsPanelController* bar = TabsPanelController::instance;
    // Null both without a tab bar and while the bar has no such tab.
    Tab* tab = bar != nullptr ? bar->FindTab(CoreGame::MainMenuTabs::AchievementsTabName) : nullptr;
    if (tab != nullptr && !_achievements.badge) {
        AddTabBadge(*tab->UI().icon, AchievementsBadgeName, SignalType::Achievement);
        _achievements.badge = true;
    }
}

// The module keeps references to both arguments, so they must outlive it.
SignalsModule* StartSignals(Application& app, GameScene& scene) {
    Scene& world = app.World();
    GameObject* object = world.CreateGameObject(std::string(SignalsModule::ObjectName), world.Find("Game"));
    return object->AddComponent<SignalsModule>(app, scene);
}

}  // namespace simmer
