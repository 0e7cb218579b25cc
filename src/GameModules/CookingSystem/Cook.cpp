/*
 * Polls until the game controller has started, loads the catalogue, then builds the cooking
 * screens and the objects that run them. Views are children of the canvases and are held here as
 * raw pointers, while the objects that run them are owned through unique pointers and receive
 * those views by reference or pointer. Init has a strict order: canvases, then views, then the
 * objects driving them, then whatever borrows pointers to those objects. OnDestroy first cuts the
 * outside hook and the subscriptions, then frees the owned objects.
 */
#include "GameModules/CookingSystem/Cook.h"

#include <algorithm>
#include <string>
#include <typeindex>
#include <vector>

#include "GameModules/CookingSystem/CookAchievements/AchievementRewardUI.h"
#include "GameModules/CookingSystem/CookAchievements/Achievements.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementsDatabase.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementsListUI.h"
#include "GameModules/CookingSystem/CookAchievements/AchievementsPageUI.h"
#include "GameModules/CookingSystem/CookGallery/Gallery.h"
#include "GameModules/CookingSystem/CookGallery/GalleryUI.h"
#include "GameModules/CookingSystem/CookHelp/HelpUI.h"
#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"
#include "GameModules/CookingSystem/CookKitchens/Kitchen.h"
#include "GameModules/CookingSystem/CookKitchens/KitchenUI.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewards.h"
#include "GameModules/CookingSystem/CookLevelRewards/LevelRewardsUI.h"
#include "GameModules/CookingSystem/CookLevelRewards/TutorialLevelRewards.h"
#include "GameModules/CookingSystem/CookMarkets/Market.h"
#include "GameModules/CookingSystem/CookMarkets/MarketUI.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBook.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookSO.h"
#include "GameModules/CookingSystem/CookRecipeBook/RecipeBookUI.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorial.h"
#include "GameModules/DailyLogins/LiveOps.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/core/Settings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRoot.h"
#include "shell/currencies/FloatingCloud.h"
#include "shell/flow/GameController.h"
#include "shell/flow/GameScene.h"
#include "shell/flow/LevelFlow.h"
#include "shell/flow/UIController.h"
#include "shell/screens/ScreenWidgets.h"
#include "shell/screens/UIComplete.h"
#include "shell/screens/UIMainMenu.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
// Above the pages and the level label, below the shell's pop-ups; the cooking pop-ups sit above
// the shell's so a reward shows over the complete screen, under the flying currency icons.
constexpr int KitchenOrder = 40;
constexpr int PopupOrder = 85;
// With the main-menu tab pages, under the tab bar.
constexpr int AchievementsPageOrder = 37;

}  // namespace

Cook::Cook(Application& app, GameScene& scene) : _app(app), _scene(scene) {}

// Inside a destructor the call resolves to this class's own OnDestroy. When the teardown has
// already run, its guards and resets simply meet empty pointers.
Cook::~Cook() {
    OnDestroy();
}

void Cook::Start() {
    TryInit();
}

// Retries the start each frame until it succeeds. After a failed catalogue load TryInit returns at
// once, so the error is logged once and not every frame.
void Cook::Update(float /*deltaTime*/) {
    if (!_started) {
        TryInit();
    }
}

// The kitchen is null before Init and again after OnDestroy, so physics steps in those periods do
// nothing.
void Cook::FixedUpdate(float deltaTime) {
    if (_kitchen) {
        _kitchen->FixedStep(deltaTime);
    }
}

// Has three outcomes. If the game is not ready, both flags stay false and the next Update tries
// again; if the catalogue fails to load, _failed ends the attempts for good; otherwise Init runs
// once and _started stops the polling.
void Cook::TryInit() {
    if (_started || _failed) {
        return;
    }
    // The main menu and the complete screen exist once the game controller has started.
    _game = _scene.Game();
    if (_game == nullptr || !_game->IsStarted()) {
        return;
    }
    std::string error;
    if (!_catalogue.Load(*Services().assets, error)) {
        Log::Error(error);
        _failed = true;
        return;
    }
    // _started is set only after Init returns, so IsStarted() still says false to anything called
    // while the pieces are being built.
    Init();
    _started = true;
}

// The live tutorial has the last word while it exists. Before Init and after OnDestroy the answer
// comes from the stored mark or from the level reached, where the comparison is strict: a level
// index equal to the limit does not count yet. Without a level flow only the mark decides.
bool Cook::IsTutorialComplete() const {
    if (_tutorial != nullptr) {
        return _tutorial->IsComplete();
    }
    const LevelFlow* level = _game != nullptr ? _game->Level() : nullptr;
    return CookTutorial::IsMarkedComplete() ||
           (level != nullptr && level->MaxReached() > CookTutorial::CompleteAfterLevelIndex);
}

// The menu and the complete screen may be null here, and the steps below either check for that or
// pass the null on.
void Cook::Init() {
    UIRoot* ui = &_app.UI();
    UIController& pages = _game->UI();
    UIMainMenu* menu = pages.GetPage<UIMainMenu>();
    UIComplete* complete = pages.GetPage<UIComplete>();

    // Both stay null when there is no menu or the tab bar is in use. The market, the kitchen and
    // the tutorial are then handed null buttons.
    Button* marketButton = nullptr;
    Button* kitchenButton = nullptr;
    if (menu != nullptr && addMainMenuButtons) {
        // Without the tab bar, its space on the main menu holds the two ways into cooking.
        UIElement& area = menu->TabBarArea();
        // The two offsets are 480 apart and each button is 440 wide, which leaves a gap of 40
        // between them.
        marketButton =
            &ScreenWidgets::AddButton(area, std::string(MarketButtonName), "🛒 Market", ButtonLook::Secondary,
                                      {0.5f, 0.5f}, {440.0f, 150.0f}, {-240.0f, 0.0f});
        kitchenButton = &ScreenWidgets::AddButton(area, std::string(KitchenButtonName), "🍳 Kitchen",
                                                  ButtonLook::Primary, {0.5f, 0.5f}, {440.0f, 150.0f}, {240.0f, 0.0f});
    }

    _kitchenCanvas = &ui->AddPortraitCanvas("Cooking", KitchenOrder);
    KitchenUI& kitchenUI = _kitchenCanvas->AddChild<KitchenUI>();
    _popupCanvas = &ui->AddPortraitCanvas("Cooking Popups", PopupOrder);
    MarketUI& marketUI = _popupCanvas->AddChild<MarketUI>();
    CookCompleteUI& completeUI = _popupCanvas->AddChild<CookCompleteUI>();
    LevelRewardsUI& rewardUI = _popupCanvas->AddChild<LevelRewardsUI>("LevelRewards");
    CookHelp::AddKitchenHelp(*kitchenUI.exitKitchenButton->Parent());
    CookHelp::AddMarketHelp(marketUI.Card());

    // The kitchen's Init takes the market and the market's Init takes the kitchen's fridge, so
    // both objects must be constructed before either is initialised.
    _kitchen = std::make_unique<Kitchen>(kitchenUI, &completeUI, kitchenButton);
    _market = std::make_unique<Market>(_catalogue.marketStorage, marketUI, marketButton);
    _levelRewards = std::make_unique<LevelRewards>(&rewardUI);
    _tutorialRewards = std::make_unique<TutorialLevelRewards>(_catalogue.tutorialLevelRewards);

    const CookSO& c = _catalogue.config;
    _kitchen->Oven().SetAds(_game->Ads());
    _kitchen->Init(_catalogue.recipes, _catalogue.ingredients, _market.get(), c.cookDurationMin,
                   c.cookInstantFinishPrice);
    // There is one fridge, owned by the kitchen. The market, the level rewards and the tutorial
    // all receive this same one.
    _market->Init(_kitchen->Fridge(), _catalogue.ingredients);
    StartGalleryAndAchievements();
    _levelRewards->Init(_kitchen->Fridge(), c.giveRewardEveryLevel, c.randomLevelReward, c.randomLevelRewardFromLevel);
    // The reward card belongs to the complete screen and leaves with it. It lives on that screen's
    // canvas, laid out with its card: on a canvas of its own, scaled another way on wide windows,
    // it would slide over the panel's lower part.
    if (complete != nullptr && complete->canvas != nullptr) {
        // Without a complete screen or its canvas, the card stays on the popup canvas where it was
        // created.
        rewardUI.MoveTo(*complete->canvas);
    }
    LevelRewardsUI* card = &rewardUI;
    // The event fires for each page that closes, so the type check picks out the complete screen.
    // The handler holds a raw card pointer, and OnDestroy ends the subscription.
    _pageClosed = pages.OnPageClosedEvent.Subscribe([card](UIPage&, std::type_index type) {
        if (type == std::type_index(typeid(UIComplete))) {
            card->Hide();
        }
    });
    StartRecipeBook(kitchenUI);
    // Goes last because it collects pointers to nearly everything built above, including _bookUI,
    // which StartRecipeBook sets.
    StartTutorial(menu, complete, rewardUI, kitchenButton);
}

void Cook::StartTutorial(UIMainMenu* menu, UIComplete* complete, LevelRewardsUI& rewardUI, Button* kitchenButton) {
    Scene& world = _app.World();
    GameObject* object = world.CreateGameObject(std::string(CookTutorial::ObjectName), &GetGameObject());
    _tutorial = object->AddComponent<CookTutorial>(_app);
    // A build (or a bot run) may leave the tutorial out; it then does nothing at all.
    if (!Services().settings->GetBool(CookTutorial::ShowSetting, true)) {
        // Only the object is switched off. _tutorial stays set and its Init still runs below, so
        // IsTutorialComplete keeps asking it.
        object->SetActive(false);
    }
    // The parts are borrowed pointers, so the tutorial must not use them once OnDestroy has freed
    // their owners. The menu, the complete screen and the kitchen button may be null.
    CookTutorial::Parts parts;
    parts.game = _game;
    parts.menu = menu;
    parts.levelRewards = _tutorialRewards.get();
    parts.rewardUI = &rewardUI;
    parts.complete = complete;
    parts.fridge = &_kitchen->Fridge();
    parts.market = _market.get();
    parts.kitchen = _kitchen.get();
    parts.menuKitchenButton = kitchenButton;
    parts.recipeBookPanel = _bookUI;
    // The calendar belongs to the live-ops root, which starts before this one.
    GameObject* liveOpsObject = world.Find(std::string("Game/") + std::string(LiveOps::ObjectName));
    // Without a live-ops object or component, the two daily login parts keep their defaults.
    if (LiveOps* liveOps = liveOpsObject != nullptr ? liveOpsObject->GetComponent<LiveOps>() : nullptr) {
        parts.dailyLogin = liveOps->DailyLogin();
        parts.dailyLoginPopup = liveOps->DailyLoginPopup();
    }
    std::string error;
    // A failed load is only logged; the tutorial is still initialised, with whatever the setup
    // holds by then.
    if (!CookTutorialSetup::Load(*Services().assets, _catalogue.recipes, parts.setup, error)) {
        Log::Error(error);
    }
    _tutorial->Init(std::move(parts));
    // The complete screen asks while the cooking system runs.
    Cook* self = this;
    // This hook is static and captures this object, so it would outlive it if OnDestroy did not
    // clear it.
    UIComplete::kitchenTutorialComplete = [self] { return self->IsTutorialComplete(); };
}

// Needs the popup canvas and the kitchen, so Init calls it after both exist. The achievements
// canvas starts inactive, and the tab bar later takes the page from it.
void Cook::StartGalleryAndAchievements() {
    _achievementsCanvas = &_app.UI().AddPortraitCanvas("Achievements", AchievementsPageOrder);
    _achievementsCanvas->SetActive(false);
    _achievementsPage = &_achievementsCanvas->AddChild<AchievementsPageUI>();
    GalleryUI& galleryUI = _popupCanvas->AddChild<GalleryUI>();
    _gallery = std::make_unique<Gallery>(galleryUI, _kitchen.get(), _achievementsPage->galleryButton);
    _gallery->Init(_catalogue.recipes);

    // Achievements keeps a reference to this database, so the database must outlive it. OnDestroy
    // frees the achievements and leaves the database to the member's own destruction.
    _achievementsData = std::make_unique<AchievementsDatabase>();
    std::string error;
    if (!_achievementsData->Load(*Services().assets, error)) {
        // No ladder: the page still shows its totals and the gallery.
        Log::Error(error);
    }
    auto& listUI = _popupCanvas->AddChild<AchievementsListUI>(_achievementsData->list.size());
    auto& rewardUI = _popupCanvas->AddChild<AchievementRewardUI>();
    _achievements = std::make_unique<Achievements>(*_achievementsData, *_achievementsPage->current, listUI, rewardUI,
                                                   _achievementsPage->showListButton);
    _achievements->cloud = _app.UI().FindAs<FloatingCloud>("CurrencyCloud");
    _achievements->coinsTarget = &_achievementsPage->coins->Icon();
    _achievementsPage->coins->SetActiveCounter(true);
    // Subscribed before Init on purpose: Init ends up raising OnDisplay, and that first raise
    // fills in the page's totals. The handler reads the gallery, which must therefore exist
    // already.
    _achievementTotals += _achievements->OnDisplay.Subscribe([this] { RefreshAchievementTotals(); });
    _achievements->Init(_kitchen.get());
}

// Counts the unlocked gallery entries: 12 shown with 5 locked gives 7 found of 12.
void Cook::RefreshAchievementTotals() {
    int found = 0;
    const std::vector<GalleryData> shown = _gallery->Shown();
    for (const GalleryData& entry : shown) {
        found += entry.isLock ? 0 : 1;
    }
    // Goals are counted from the saved ladder, not from the authored one. With 8 saved goals and 3
    // reached the page gets 3 of 8, and the reached count is capped at 8.
    const int goals = static_cast<int>(_achievements->File().data.size());
    _achievementsPage->SetTotals(_achievements->MealsCooked(),
                                 std::min(_achievements->File().currentAchievement, goals), goals, found,
                                 static_cast<int>(shown.size()), _achievementsData->goldReward);
}

// The authored book is a local that ends with this function, so the pointer given to the book's
// Init is good only during that call.
void Cook::StartRecipeBook(KitchenUI& kitchenUI) {
    RecipeBookSO authored;
    std::string error;
    if (!authored.Load(*Services().assets, _catalogue.recipes, error)) {
        // The book still shows every recipe, only without its notes.
        Log::Error(error);
    }
    // The panel comes first because the book takes it by reference; its own Init then links it to
    // the market, the kitchen and the kitchen's book button.
    _bookUI = &_popupCanvas->AddChild<RecipeBookUI>(authored.papers, authored.title);
    _book = std::make_unique<RecipeBook>(*_bookUI);
    _book->Init(_catalogue.recipes, &authored);
    _bookUI->Init(_market.get(), _kitchen.get(), kitchenUI.openRecipeBookButton);
}

// Calls that could come in from outside are cut first: the static hook, the page event and the
// totals handler, which reads both the achievements and the gallery.
void Cook::OnDestroy() {
    UIComplete::kitchenTutorialComplete = nullptr;
    _tutorial = nullptr;
    _pageClosed.Reset();
    _achievementTotals.Clear();
    if (_tutorialRewards) {
        _tutorialRewards->Deactivate();
    }
    if (_levelRewards) {
        _levelRewards->Disable();
    }
    // The kitchen goes last because the market, the gallery and the level rewards were given
    // either the kitchen itself or its fridge.
    _tutorialRewards.reset();
    _book.reset();
    _levelRewards.reset();
    _achievements.reset();
    _gallery.reset();
    _market.reset();
    _kitchen.reset();
}

}  // namespace simmer
