/*
 * Runs the kitchen tutorial as a chain of steps and keeps parts of the main menu locked until it
 * is over. Init loads the saved step, locks the menu, builds the overlays and links the steps by
 * events; a return to the main menu at the right step then starts the chain. Control passes from
 * daily login to cooking, out to the market and back to cooking, with progress saved after each
 * stage. Completion, by the chain or by level progress, unlocks the menu.
 */
#include "GameModules/CookingSystem/CookTutorials/CookTutorial.h"

#include "GameModules/CookingSystem/CookLevelRewards/TutorialLevelRewards.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorialUI.h"
#include "GameModules/CookingSystem/CookTutorials/CookTutorialsUI.h"
#include "GameModules/CookingSystem/CookTutorials/TutorialRecipeBookUI.h"
#include "GameModules/CoreGame/Tabs/TabUI.h"
#include "GameModules/CoreGame/Tabs/TabsPanelController.h"
#include "platform/app/Application.h"
#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/storage/IPreferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UIRoot.h"
#include "puzzle/tutorial/TutorialCanvasController.h"
#include "save/PreferenceRecord.h"
#include "shell/flow/GameController.h"
#include "shell/flow/LevelFlow.h"
#include "shell/flow/PopupQueue.h"
#include "shell/screens/UIMainMenu.h"
#include "utilities/Log.h"

namespace simmer {

using CoreGame::Tabs::Tab;
using CoreGame::Tabs::TabsPanelController;

CookTutorial::CookTutorial(Application& app) : _app(app) {}

CookTutorial::~CookTutorial() {
    OnDestroy();
}

bool CookTutorial::IsMarkedComplete() {
    IPreferences* prefs = Services().prefs;
    return prefs != nullptr && prefs->GetInt(KitchenTutorialSave::CompleteKey, 0) == 1;
}

void CookTutorial::SetTutorialComplete() {
    if (IPreferences* prefs = Services().prefs) {
        prefs->SetInt(KitchenTutorialSave::CompleteKey, 1);
    }
}

// Either sign is enough: the stored flag, or a highest level index above CompleteAfterLevelIndex,
// so a player far enough along counts as done without the flag. With no game given, the flag alone
// decides.
bool CookTutorial::IsComplete() const {
    if (IsMarkedComplete()) {
        return true;
    }
    const LevelFlow* level = _parts.game != nullptr ? _parts.game->Level() : nullptr;
    return level != nullptr && level->MaxReached() > CompleteAfterLevelIndex;
}

void CookTutorial::Save() const {
    PreferenceRecord::Save(KitchenTutorialSave::Key, file);
}

// A second call is ignored. The order matters: parts are stored before the activity test, and
// completion is checked before LockMenu, so a finished tutorial leaves the menu untouched.
void CookTutorial::Init(Parts parts) {
    if (_initialised) {
        return;
    }
    _initialised = true;
    // No popup of its own accord comes over a step of the chain.
    PopupQueue::Hold(this, [this] { return _chainRunning; });
    // Kept even when the tutorial is left out: the complete screen still asks IsComplete.
    _parts = std::move(parts);
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (_parts.game != nullptr) {
        _checkForComplete = _parts.game->OnReturnToMainMenu.Subscribe([this] { CheckForComplete(); });
    }
    file = PreferenceRecord::Load<KitchenTutorialSave>(KitchenTutorialSave::Key);
    if (!PreferenceRecord::CheckRange(KitchenTutorialSave::Key, "currentStep", file.currentStep, 0, 1'000'000, 0)) {
        Save();
    }
    if (IsComplete()) {
        Deactivate();
        return;
    }
    LockMenu();

    TutorialCanvasController* pointer = TutorialCanvasController::instance;
    if (pointer == nullptr) {
        GameObject* holder = GetScene().CreateGameObject("CookTutorialPointer", GetGameObject().Parent());
        pointer = holder->AddComponent<TutorialCanvasController>(_app.UI(), _app.WorldCamera());
        pointer->Initialise();
    }
    _canvas = &_app.UI().AddPortraitCanvas("Kitchen Tutorial", CanvasOrder);
    SafeArea& container = _canvas->AddChild<SafeArea>("KitchenTutorialContainer");
    _overlays = &container.AddChild<CookTutorialsUI>();

    dailyLoginTutorial.Set(_overlays->dailyLogin, _parts.dailyLogin, _parts.dailyLoginPopup, pointer);
    marketTutorial.Set(_overlays->market, _parts.market, pointer);
    CookingTutorial::Parts cooking;
    cooking.overlays = _overlays;
    cooking.kitchen = _parts.kitchen;
    if (_parts.recipeBookPanel != nullptr) {
        _book = std::make_unique<TutorialRecipeBookUI>(*_parts.recipeBookPanel);
    }
    cooking.book = _book.get();
    cooking.menuKitchenButton = _parts.menuKitchenButton;
    cooking.pointer = pointer;
    cooking.guidedRecipe = _parts.setup.guidedRecipe;
    cookingTutorial.Set(cooking);
    // These links fix the order: daily login's end begins cooking, entering the kitchen begins the
    // market, the market's end continues cooking, and cooking's end leads to the closing stage.
    // Cooking is thus one step in two halves round the market.
    _steps += dailyLoginTutorial.OnEnd.Subscribe([this](TutorialStep&) { DailyLoginEnded(); });
    _steps += cookingTutorial.OnEnterKitchen.Subscribe([this] {
        Log::Info("Tutorial - Grocery - Start");
        marketTutorial.Begin();
    });
    _steps += marketTutorial.OnEnd.Subscribe([this](TutorialStep&) { MarketEnded(); });
    _steps += cookingTutorial.OnEnd.Subscribe([this](TutorialStep&) { CookingEnded(); });

    if (_parts.game != nullptr) {
        _tryToBegin = _parts.game->OnReturnToMainMenu.Subscribe([this] { TryToBegin(); });
    }
    if (_parts.levelRewards != nullptr && _parts.fridge != nullptr) {
        _parts.levelRewards->Activate(file, *_parts.fridge, _parts.rewardUI, _parts.complete);
        _rewardSaved = _parts.levelRewards->OnReward.Subscribe([this] { Save(); });
    }
}

void CookTutorial::Update(float deltaTime) {
    if (!_locking) {
        return;
    }
    _lookingFor += deltaTime;
    LockMenu();
    // Whatever is not there by now belongs to a module this game does not have.
    if (_lookingFor > StopLookingAfterSeconds) {
        _locking = false;
    }
}

void CookTutorial::LockMenu() {
    // The first call copies the names and starts the clock; calls from Update find _locking true
    // and go on with what is still pending.
    if (!_locking) {
        _locking = true;
        _lookingFor = 0.0f;
        _pendingHidden = _parts.setup.hiddenObjects;
        _pendingTabs = _parts.setup.lockedTabs;
    }
    // The objects and tabs belong to modules that may be built after this one: each is taken the
    // first time it is found.
    for (auto it = _pendingHidden.begin(); it != _pendingHidden.end();) {
        if (UIElement* element = _app.UI().Find(*it)) {
            element->SetActive(false);
            _hidden.push_back(element);
            it = _pendingHidden.erase(it);
        } else {
            ++it;
        }
    }
    TabsPanelController* bar = TabsPanelController::instance;
    if (bar != nullptr && bar->IsStarted()) {
        // Hidden once, so a later pass for a missing tab does not hide a bar that has been shown
        // since.
        if (!_barHidden) {
            _barHidden = true;
            bar->Hide();
        }
        for (auto it = _pendingTabs.begin(); it != _pendingTabs.end();) {
            if (Tab* tab = bar->FindTab(*it)) {
                tab->UI().Disable();
                _lockedTabs.push_back(*it);
                it = _pendingTabs.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Without a started bar _barHidden stays false even when both lists are empty, and the search
    // runs until Update's time limit.
    if (_barHidden && _pendingHidden.empty() && _pendingTabs.empty()) {
        _locking = false;
    }
}

void CookTutorial::UnlockMenu() {
    // With this off, Update stops looking for things to lock. What was found and locked is then
    // restored, and nothing else; tabs are looked up again by name and skipped if gone.
    _locking = false;
    _pendingHidden.clear();
    _pendingTabs.clear();
    for (UIElement* element : _hidden) {
        element->SetActive(true);
    }
    _hidden.clear();
    if (TabsPanelController* bar = TabsPanelController::instance) {
        for (const std::string& name : _lockedTabs) {
            if (Tab* tab = bar->FindTab(name)) {
                tab->UI().Enable();
            }
        }
    }
    _lockedTabs.clear();
}

void CookTutorial::ShowTabBar() {
    if (TabsPanelController* bar = TabsPanelController::instance) {
        bar->Show();
        bar->OpenDefault();
    }
}

void CookTutorial::HideTabBar() {
    if (TabsPanelController* bar = TabsPanelController::instance) {
        bar->Hide();
    }
}

void CookTutorial::DestroyOverlays() {
    // The pointer is nulled after destruction, so later calls and CheckForComplete skip the
    // overlays. The canvas itself is kept and switched off.
    if (_overlays != nullptr) {
        _overlays->Parent()->DestroyChild(*_overlays);
        _overlays = nullptr;
    }
    if (_canvas != nullptr) {
        _canvas->SetActive(false);
    }
}

void CookTutorial::Deactivate() {
    _rewardSaved.Reset();
    if (_parts.levelRewards != nullptr) {
        _parts.levelRewards->Deactivate();
    }
    GetGameObject().SetActive(false);
}

// Covers completion by level progress outside the chain. If the chain has not started, _tryToBegin
// stays subscribed, so with the step at BeginAtStep a return to the menu also reaches TryToBegin,
// which finds the tutorial complete and shows the tab bar.
void CookTutorial::CheckForComplete() {
    if (!IsComplete()) {
        return;
    }
    _checkForComplete.Reset();
    if (_overlays != nullptr) {
        _overlays->HideAll();
    }
    Deactivate();
    UnlockMenu();
}

void CookTutorial::TryToBegin() {
    // At another step the subscription stays, and the next return to the menu asks again. Past
    // this test it is dropped, so the chain is not started twice.
    if (file.currentStep != BeginAtStep) {
        return;
    }
    _tryToBegin.Reset();
    Log::Info("Tutorial - DaliyLogin - Start");
    if (IsComplete()) {
        DestroyOverlays();
        Deactivate();
        UnlockMenu();
        ShowTabBar();
        return;
    }
    HideTabBar();
    if (TutorialCanvasController* pointer = TutorialCanvasController::instance) {
        if (pointer->LayerCanvas() != nullptr) {
            // Over the tutorial's own overlays and every pop-up it points into.
            pointer->LayerCanvas()->SetSortOrder(PointerOrder);
        }
    }
    _chainRunning = true;
    dailyLoginTutorial.Begin();
    OnAdjustEvent.Raise(StartEvent);
}

// Saved at each advance, so a restart finds how many stages were finished. A full run adds four:
// starting from step b, the file ends at b + 4.
void CookTutorial::NextStage() {
    file.currentStep += 1;
    Save();
}

void CookTutorial::DailyLoginEnded() {
    Log::Info("Tutorial - DaliyLogin - Finish");
    NextStage();
    OnAdjustEvent.Raise(DailyLoginEvent);
    cookingTutorial.Begin();
}

void CookTutorial::MarketEnded() {
    Log::Info("Tutorial - Grocery - Finish");
    NextStage();
    OnAdjustEvent.Raise(GroceryEvent);
    cookingTutorial.Continue();
}

void CookTutorial::CookingEnded() {
    Log::Info("Tutorial - Cook - Finish");
    NextStage();
    OnAdjustEvent.Raise(CookEvent);
    AchievementsStage();
}

// Nothing waits for the player here: the stage is counted and the tutorial completes in the same
// call.
void CookTutorial::AchievementsStage() {
    Log::Info("Tutorial - Achivements - Start");
    OnAdjustEvent.Raise(AchievementsEvent);
    NextStage();
    Complete();
}

// Popups are freed and the menu is unlocked before the Play button's click is raised, so play
// starts from a restored menu. The flag is set before that too, so where preferences exist
// IsComplete already answers true to whatever the click sets off.
void CookTutorial::Complete() {
    Log::Info("Tutorial - ALL - Finish");
    _chainRunning = false;
    DestroyOverlays();
    Deactivate();
    UnlockMenu();
    ShowTabBar();
    SetTutorialComplete();
    OnAdjustEvent.Raise(CompleteEvent);
    if (_parts.menu != nullptr) {
        _parts.menu->PlayButton().onClick.Raise();
    }
    OnAdjustEvent.Raise(FinishEvent);
}

void CookTutorial::OnDestroy() {
    // The queue was given a callback that captures this, so the hold has to end before the object
    // goes.
    PopupQueue::Release(this);
    _checkForComplete.Reset();
    _tryToBegin.Reset();
    _rewardSaved.Reset();
    _steps.Clear();
}

}  // namespace simmer
