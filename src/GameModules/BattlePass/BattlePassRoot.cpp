/*
 * Waits until the game controller and, if there is one, the cooking root have started, then builds
 * the manager, page, season and booster once and wires them by events. From then on Update ticks
 * the season, hands its state to the booster and pushes the texts of both to the page. The tab is
 * added on its own retry, because the tab bar may become ready later than the pass. Teardown goes
 * the other way: subscriptions first, then the page's binding, then the objects that refer to the
 * manager, and the manager last.
 */
#include "GameModules/BattlePass/BattlePassRoot.h"

#include <string>

#include "GameModules/BattlePass/BattlePassManager.h"
#include "GameModules/BattlePass/BattlePassModule.h"
#include "GameModules/BattlePass/BattlePassSO.h"
#include "GameModules/BattlePass/BattlePassUI.h"
#include "GameModules/BattlePass/PassRewardGrants.h"
#include "GameModules/BattlePass/SeasonManager.h"
#include "GameModules/BattlePass/XPBooster.h"
#include "GameModules/CookingSystem/Cook.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CoreGame/Backgrounds/BackgroundShop.h"
#include "GameModules/CoreGame/MainMenuTabs.h"
#include "GameModules/CoreGame/Tabs/Tab.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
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

BattlePassRoot::BattlePassRoot(Application& app, GameScene& scene) : _app(app), _scene(scene) {}

// The destructor repeats the teardown in case OnDestroy has not run; after an earlier run the
// pointers are null and the token is empty, so nothing is done twice.
BattlePassRoot::~BattlePassRoot() {
    OnDestroy();
}

void BattlePassRoot::Start() {
    TryInit();
}

void BattlePassRoot::Update(float deltaTime) {
    if (!_started) {
        TryInit();
    }
    // A failed load leaves _started true and _manager null, so Update ends here from then on. A
    // non-null manager means Init ran to its end, so _season and _booster can be used below
    // without checks.
    if (_manager == nullptr || _pageAlive.expired()) {
        return;
    }
    if (_tab == nullptr) {
        TryAddTab();
    }
    // The season goes first so that the booster and the page texts below work from this frame's
    // season state.
    _season->Update(deltaTime);
    _booster->Update(_season->IsReachable());
    _page->SetSeasonTexts(_season->SeasonNameText(), _season->SeasonTimeText(), _booster->BoostTimeText(),
                          _season->SeasonEnded() && !_season->IsNewSeasonStarting(), _booster->IsBoosted());
}

void BattlePassRoot::OnApplicationPause(bool paused) {
    if (_season != nullptr) {
        _season->OnApplicationPause(paused);
    }
}

void BattlePassRoot::OnDestroy() {
    // These handlers hold raw pointers to the page, season, booster, manager and tab, so they are
    // dropped before any of those goes away.
    _links.Clear();
    _tab = nullptr;
    // The page may outlive the pass it draws (the UI goes down on its own schedule).
    if (!_pageAlive.expired()) {
        _page->Unbind();
    }
    _pageAlive.reset();
    _page = nullptr;
    if (_season != nullptr) {
        _season->OnDestroy();
    }
    if (_booster != nullptr) {
        _booster->OnDestroy();
    }
    // The season and booster were built with a reference to the manager, so they go before it. _so
    // and _grants, which the manager refers to, stay until the members are destroyed.
    _season.reset();
    _booster.reset();
    _module.reset();
    _manager.reset();
}

void BattlePassRoot::TryInit() {
    GameController* game = _scene.Game();
    if (_started || game == nullptr || !game->IsStarted()) {
        return;
    }
    // Meals come from the kitchen, which exists once the cooking root has started; a game without
    // a cooking root still shows its pass.
    GameObject* cookObject = _app.World().Find("Game/" + std::string(Cook::ObjectName));
    Cook* cook = cookObject != nullptr ? cookObject->GetComponent<Cook>() : nullptr;
    if (cook != nullptr && !cook->IsStarted()) {
        return;
    }
    // Set before Init, so a pass that cannot be read is logged once instead of being loaded again
    // each frame.
    _started = true;
    Init(cook != nullptr ? cook->kitchen() : nullptr, cook != nullptr
                                                          ? cook->Catalogue().config.battlePassExpPerIngredient
                                                          : BattlePassManager::DefaultExpPerIngredient);
}

void BattlePassRoot::Init(Kitchen* kitchen, int expPerIngredient) {
    _so = std::make_unique<BattlePassSO>();
    std::string error;
    if (!BattlePassSO::Load(*Services().assets, *_so, error)) {
        Log::Error(error);
        return;
    }
    _grants = std::make_unique<GamePassRewardGrants>();
    _manager = std::make_unique<BattlePassManager>(*_so, *_grants);
    _module = std::make_unique<BattlePassModule>(*_manager);
    _module->Init();
    _module->ExtraInit(kitchen, expPerIngredient);

    _canvas = &_app.UI().AddPortraitCanvas("Battle Pass Page", CoreGame::MainMenuTabs::TabPageOrder);
    _page = &_canvas->AddChild<BattlePassUI>();
    _page->Bind(*_manager);
    _pageAlive = _page->AliveToken();
    // Only the first booster of the list is offered; null tells the page there is none.
    _page->SetBoostOffer(_so->boosters.empty() ? nullptr : &_so->boosters.front());
    _canvas->SetActive(false);

    const Settings& settings = *Services().settings;
    _season = std::make_unique<SeasonManager>(*_manager, _so->season, settings.GetString(SeasonManager::UrlSetting));
    _booster = std::make_unique<XPBooster>(*_manager, *_grants, settings.GetString(XPBooster::UrlSetting));
    _season->SetBooster(_booster.get());
    _season->Start();
    _booster->Start();

    BattlePassSO* so = _so.get();
    XPBooster* booster = _booster.get();
    SeasonManager* season = _season.get();
    _links += _page->OnBoost.Subscribe([so, booster] {
        if (!so->boosters.empty()) {
            booster->ActivateXpBoostWithToken(so->boosters.front());
        }
    });
    _links += _page->OnNewSeason.Subscribe([season] { season->TestNewSeason(); });
    BattlePassUI* page = _page;
    _links += _booster->OnNotEnough.Subscribe(
        [page](const XPBoosterToken& token) { page->ShowNotEnough(token.tokenCost.currency); });
}

// Until the bar has started this returns with _tab still null, and Update calls it again on the
// next frame.
void BattlePassRoot::TryAddTab() {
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
    Tab& tab = CoreGame::MainMenuTabs::AddPageTab(_app, *bar, std::move(info), _page->OnHide, _links);
    _tab = &tab;
    BattlePassUI* page = _page;
    BattlePassManager* manager = _manager.get();
    // The bar's event carries whichever tab was clicked, so the handler compares addresses to
    // react to this one alone.
    _links += bar->OnClick.Subscribe([page, manager, &tab](Tab& clicked) {
        if (&clicked == &tab) {
            page->Show();
            page->ScrollToTier(manager->ScrollIndex());
        }
    });
    _links += tab.OnTabUnselected.Subscribe([page] {
        if (page->IsVisible()) {
            page->Hide();
        }
    });
}

BattlePassRoot* StartBattlePass(Application& app, GameScene& scene) {
    Scene& world = app.World();
    GameObject* object = world.CreateGameObject(std::string(BattlePassRoot::ObjectName), world.Find("Game"));
    return object->AddComponent<BattlePassRoot>(app, scene);
}

}  // namespace simmer
