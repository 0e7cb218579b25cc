/*
 * Builds the leaderboard in stages and wires its parts together. Start and then Update call
 * TryInit until the game and any cooking root are running; Init then loads the settings, creates
 * player, board and popups, and links their events. Update goes on trying to add the tab until the
 * tab bar is ready. From then on a tab click opens the table, and board events refresh it or show
 * the finish popup.
 */
#include "GameModules/Leaderboards/LeaderboardRoot.h"

#include <string>

#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShop.h"
#include "GameModules/CoreGame/MainMenuTabs.h"
#include "GameModules/CoreGame/Tabs/Tab.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "GameModules/Leaderboards/Leaderboard.h"
#include "GameModules/Leaderboards/LeaderboardFinishUI.h"
#include "GameModules/Leaderboards/LeaderboardPlayer.h"
#include "GameModules/Leaderboards/LeaderboardSO.h"
#include "GameModules/Leaderboards/LeaderboardUI.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRoot.h"
#include "shell/flow/GameController.h"
#include "shell/flow/GameScene.h"
#include "utilities/Log.h"

namespace simmer {

using CoreGame::Tabs::Tab;
using CoreGame::Tabs::TabInfo;
using CoreGame::Tabs::TabsPanelController;

LeaderboardRoot::LeaderboardRoot(Application& app, GameScene& scene) : _app(app), _scene(scene) {}

LeaderboardRoot::~LeaderboardRoot() {
    // Repeats the teardown in case the component is destroyed without it; the pointers are then
    // already null.
    OnDestroy();
}

void LeaderboardRoot::Start() {
    TryInit();
}

void LeaderboardRoot::Update(float /*deltaTime*/) {
    if (!_started) {
        TryInit();
    }
    // The tab bar may start later than the board, so this is retried each frame. Without a board,
    // as after failed settings, no tab is added.
    if (_started && _tab == nullptr && _board != nullptr) {
        TryAddTab();
    }
}

void LeaderboardRoot::OnDestroy() {
    // Links go first because their callbacks hold raw pointers to the board and the player. The
    // board goes before the player it was built with.
    _links.Clear();
    _tab = nullptr;
    _board.reset();
    _player.reset();
}

void LeaderboardRoot::TryInit() {
    GameController* game = _scene.Game();
    if (_started || game == nullptr || !game->IsStarted()) {
        return;
    }
    // Meals are counted from the kitchen, which exists once the cooking root has started; a game
    // without a cooking root still shows its board.
    GameObject* cookObject = _app.World().Find("Game/" + std::string(Cook::ObjectName));
    Cook* cook = cookObject != nullptr ? cookObject->GetComponent<Cook>() : nullptr;
    if (cook != nullptr && !cook->IsStarted()) {
        return;
    }
    // Set before Init so that settings that fail to load are not read again, and logged again,
    // every frame.
    _started = true;
    Init();
    // The player is null when Init stopped at unreadable settings.
    if (cook != nullptr && cook->kitchen() != nullptr && _player != nullptr) {
        LeaderboardPlayer* player = _player.get();
        _links += cook->kitchen()->OnCookComplete.Subscribe([player](const RecipeSO*) { player->Add(1); });
    }
}

void LeaderboardRoot::Init() {
    _so = std::make_unique<LeaderboardSO>();
    std::string error;
    if (!LeaderboardSO::Load(*Services().assets, *_so, error)) {
        Log::Error(error);
        return;
    }
    _player = std::make_unique<LeaderboardPlayer>();
    _board = std::make_unique<Leaderboard>(*_so, *_player, _grants, *Services().random);

    _canvas = &_app.UI().AddPortraitCanvas("Leaderboard Page", CoreGame::MainMenuTabs::TabPageOrder);
    _popup = &_canvas->AddChild<LeaderboardUI>();
    _finish = &_canvas->AddChild<LeaderboardFinishUI>();
    _canvas->SetActive(false);

    Leaderboard* board = _board.get();
    LeaderboardUI* popup = _popup;
    LeaderboardFinishUI* finish = _finish;
    _links += board->OnRefresh.Subscribe([board, popup] { popup->SetView(board->View()); });
    _links += board->OnFinishOffered.Subscribe([finish](const LeadearboardAchievements& record) {
        finish->SetRecord(record);
        finish->Show();
    });
    _links += popup->OnCollect.Subscribe([board] { board->CollectPlaceReward(); });
    _links += finish->OnCollect.Subscribe([board, finish] {
        // Hidden before the reward is collected: if collecting offered another result, hiding
        // afterwards would close it.
        finish->Hide();
        board->CollectFinalReward();
    });
    // Comes after the subscriptions, so events raised during Init reach the popups. The view is
    // then set once directly, without relying on a refresh event.
    _board->Init();
    _popup->SetView(_board->View());
}

void LeaderboardRoot::TryAddTab() {
    TabsPanelController* bar = TabsPanelController::instance;
    if (bar == nullptr || !bar->IsStarted()) {
        return;
    }
    TabInfo info;
    info.name = std::string(TabName);
    info.icon = std::string(TabIcon);
    info.displayName = std::string(TabDisplayName);
    info.canvas = _canvas;
    info.order = TabOrder;
    // Closing the page goes home; leaving its tab for another closes it quietly.
    Tab& tab = CoreGame::MainMenuTabs::AddPageTab(_app, *bar, std::move(info), _popup->OnHide, _links);
    // A set pointer stops Update from adding a second tab.
    _tab = &tab;
    _links += bar->OnClick.Subscribe([this, &tab](Tab& clicked) {
        // The bar reports clicks with the tab concerned, so the address picks out this one.
        if (&clicked == &tab) {
            Open();
        }
    });
    LeaderboardUI* popup = _popup;
    LeaderboardFinishUI* finish = _finish;
    _links += tab.OnTabUnselected.Subscribe([popup, finish] {
        if (finish->IsVisible()) {
            finish->Hide();
        }
        if (popup->IsVisible()) {
            popup->Hide();
        }
    });
}

void LeaderboardRoot::Open() {
    _popup->Show();
    // After the table, so an unpaid league result lies over it.
    _board->ShowUI();
}

LeaderboardRoot* StartLeaderboard(Application& app, GameScene& scene) {
    Scene& world = app.World();
    GameObject* object = world.CreateGameObject(std::string(LeaderboardRoot::ObjectName), world.Find("Game"));
    return object->AddComponent<LeaderboardRoot>(app, scene);
}

}  // namespace simmer
