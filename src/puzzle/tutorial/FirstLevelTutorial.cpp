/*
 * Drives the lesson as a state machine whose state is progress. StartTutorial opens a session,
 * enters the first step and subscribes to the dock, match and power-up events; the handlers
 * compare progress with the step they serve and call EnableStep to move on. EnableStep sets up the
 * texts, tiles, panels and pointer of a step. Work that must wait goes through Later or
 * AfterFrames, which drop it if the session or step has changed by then. CompleteTutorial stops
 * everything still waiting, marks the record finished and loads the real level.
 */
#include "puzzle/tutorial/FirstLevelTutorial.h"

#include <algorithm>

#include "platform/core/Services.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TweenExtensions.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelController.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/tutorial/ITutorialPowerUps.h"
#include "puzzle/tutorial/ITutorialScreen.h"
#include "puzzle/tutorial/TutorialCanvasController.h"
#include "puzzle/tutorial/TutorialController.h"
#include "save/SaveController.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
// The first level: apples over cheeses on the bottom layer.
constexpr int RowsLayer = 1;
constexpr int AppleRow = 1;
constexpr int CheeseRow = 0;
// OnFirstLevelLoaded walks x from 0 to 2 in both rows, so it looks up six tiles: the cheeses at
// (0..2, 0) and the apples at (0..2, 1), on layer 1.
constexpr int RowLength = 3;
// The second level: the top tile that frees the ones below it.
const ElementPosition PyramidPosition{1, 1, 0};

// Asked for anew at each use, since the services may be absent. Callers must accept null, in which
// case the delayed work is not scheduled at all.
TweenEngine* Tweens() {
    return HasServices() ? Services().tweens : nullptr;
}
}  // namespace

FirstLevelTutorial::FirstLevelTutorial(FirstLevelTutorialData data, Wiring wiring)
    : BaseTutorial(TutorialID::FirstLevel), _data(std::move(data)), _wiring(std::move(wiring)) {}

// Waiting tweens capture this, so they must stop before the object goes. The static pointer is
// cleared only while it still names this object, because a later Initialise of another instance
// may have taken it over.
FirstLevelTutorial::~FirstLevelTutorial() {
    ClearPending();
    if (tutorialController == this) {
        tutorialController = nullptr;
    }
}

// Also drops the subscriptions here, whose callbacks capture this, rather than leaving them until
// the object is freed.
void FirstLevelTutorial::OnDestroy() {
    ClearPending();
    _events.Clear();
    _shopOpened.Reset();
    _purchased.Reset();
    if (tutorialController == this) {
        tutorialController = nullptr;
    }
}

// Leaves saveData non-null in every case. When the store gives no record, the member
// _unsavedRecord takes its place, so FinishTutorial and IsFinished work as usual but the finished
// flag lasts only as long as this object. As saveData may point at that member, it must never be
// deleted through this pointer.
void FirstLevelTutorial::Initialise() {
    tutorialController = this;
    const std::string name = TutorialBaseSave::RecordName(tutorialId);
    saveData = SaveController::IsSaveLoaded() ? SaveController::GetSaveObject<TutorialBaseSave>(name) : nullptr;
    if (saveData == nullptr) {
        Log::Warning("[Tutorial]: the record store is not loaded; the tutorial will start again next time");
        saveData = &_unsavedRecord;
    }
    gameUI = _wiring.gameUI;
    isInitialised = true;
}

// ---- start and end -----------------------------------------------------------------------

void FirstLevelTutorial::StartTutorial() {
    // A second start during a running lesson would subscribe the handlers twice, and each event
    // would then be handled twice.
    if (isActive) {
        return;
    }
    if (!isInitialised) {
        Initialise();
    }
    // Voids callbacks left from an earlier run, which carry the older number and so fail StillAt.
    ++_session;
    isActive = true;
    _finishing = false;
    // Set ahead of EnableStep, which records a step only at its end. A loader that calls back at
    // once therefore already passes the StillAt test for the first step.
    progress = STEP_1_PICK_APPLES;
    ClearTiles();
    EnableStep(STEP_1_PICK_APPLES);
    _events += DockBehavior::ElementAdded.Subscribe([this](ISlotable* e) { OnElementAddedToDock(e); });
    _events += DockBehavior::MatchCombined.Subscribe(
        [this](const std::vector<ISlotable*>& matched) { OnMatchCombined(matched); });
    if (_wiring.powerUps != nullptr) {
        _events += _wiring.powerUps->OnPowerUpUsed().Subscribe([this](PUType type) { OnPUUsed(type); });
    }
    if (_wiring.host.setBanner) {
        _wiring.host.setBanner(false);
    }
    const int session = _session;
    if (TweenEngine* tweens = Tweens()) {
        // Tests the session and isActive but no step, unlike Later, so the menu is still hidden if
        // the player has already moved on to another step.
        Track(tweens->DelayedCall(MainMenuHideDelay, [this, session] {
            if (session == _session && isActive && _wiring.host.hideMainMenu) {
                _wiring.host.hideMainMenu();
            }
        }));
    }
}

// Only closes the books: pending tweens and subscriptions are left to CompleteTutorial. Clearing
// isActive is enough to make StillAt fail and to turn away match, power-up and shop events.
void FirstLevelTutorial::FinishTutorial() {
    DisableTilePointer();
    if (_wiring.powerUps != nullptr) {
        _wiring.powerUps->ResetAmountsToDefaults();
    }
    if (saveData != nullptr) {
        saveData->isFinished = true;
        SaveController::MarkAsSaveIsRequired();
    }
    isActive = false;
}

// Reached from the skip button at any step, or from the delay after the last match. The order
// matters: waiting work and the session go first, then the record and the screen, then the
// subscriptions and tile pointers, and only then the custom level itself, so that taking the board
// down cannot call back into the lesson.
void FirstLevelTutorial::CompleteTutorial() {
    // Nothing of the lesson may run once the real level is on its way.
    ClearPending();
    // The callbacks handed to loadCustomLevel are not tweens and so are not in _pending. The new
    // number is what stops a late one from setting up a board that is no longer wanted.
    ++_session;
    if (_wiring.powerUps != nullptr) {
        _wiring.powerUps->ClosePurchasePanel();
    }
    FinishTutorial();
    if (gameUI != nullptr) {
        gameUI->DisableTutorial();
    }
    _events.Clear();
    _shopOpened.Reset();
    _purchased.Reset();
    if (_wiring.host.setBanner) {
        _wiring.host.setBanner(true);
    }
    // The lists hold plain pointers to tiles this class does not own, so they are emptied before
    // the level that uses those tiles is ended.
    ClearTiles();
    if (_wiring.level != nullptr) {
        _wiring.level->CompleteCustomLevel();
    }
    if (_wiring.host.loadLevel) {
        // The callback takes a copy of the pointer instead of this, so it does not depend on the
        // tutorial still being there when level 0 has loaded. The power-ups object must outlive
        // the load.
        ITutorialPowerUps* powerUps = _wiring.powerUps;
        _wiring.host.loadLevel(0, [powerUps] {
            if (powerUps != nullptr) {
                powerUps->ShowPanels();
            }
        });
    }
}

// Static, so it finds the lesson through the registry; a tutorial whose object is switched off is
// not registered and the press does nothing. The cast yields null for a null or foreign tutorial,
// which the test below covers.
void FirstLevelTutorial::OnSkipButtonClicked() {
    ITutorial* tutorial = TutorialController::GetTutorial(TutorialID::FirstLevel);
    auto* first = dynamic_cast<FirstLevelTutorial*>(tutorial);
    if (first != nullptr && first->IsActive() && !first->IsFinished()) {
        first->CompleteTutorial();
    }
}

// ---- steps -------------------------------------------------------------------------------

void FirstLevelTutorial::SetTexts(std::string_view title, std::string_view message) {
    if (gameUI != nullptr) {
        gameUI->SetTutorialText(title, message);
    }
}

// Sets up one step and records it in progress at the end. A case that passes straight on to
// another step calls EnableStep itself and must return, not break: otherwise the line at the end
// would overwrite the newer step with the older one.
void FirstLevelTutorial::EnableStep(int step) {
    const FirstLevelTutorialTexts& t = _data.texts;
    LevelController* level = _wiring.level;
    ITutorialPowerUps* powerUps = _wiring.powerUps;
    const int session = _session;
    switch (step) {
        case STEP_1_PICK_APPLES:
            SetTexts(t.firstStepTitle, t.firstStepMessage);
            if (_wiring.host.loadCustomLevel) {
                _wiring.host.loadCustomLevel(_data.firstLevelData, _data.firstPreloadedLevelData, &_data.backgroundData,
                                             true, [this, session] {
                                                 if (StillAt(session, STEP_1_PICK_APPLES)) {
                                                     OnFirstLevelLoaded();
                                                 }
                                             });
            }
            break;
        case STEP_2_PICK_CHEESE:
            SetTexts(t.secondStepTitle, t.secondStepMessage);
            for (TileBehavior* tile : cheeseTiles) {
                // OnFirstLevelLoaded blocked and tinted the cheeses so that only apples could be
                // picked; this lifts both for the second step.
                tile->SetBlockState(false);
                tile->SetState(true, true);
            }
            ActivateTilePointer(cheeseTiles.empty() ? nullptr : cheeseTiles.front());
            break;
        case STEP_3_DEPTH:
            SetTexts(t.thirdStepTitle, t.thirdStepMessage);
            DisableTilePointer();
            // The first board is empty by now; its layers go before the second board is built.
            if (level != nullptr && level->GetLevelRepresentation() != nullptr) {
                level->GetLevelRepresentation()->Clear();
            }
            if (_wiring.host.loadCustomLevel) {
                _wiring.host.loadCustomLevel(_data.thirdLevelData, _data.thirdPreloadedLevelData, &_data.backgroundData,
                                             false, [this, session] {
                                                 if (StillAt(session, STEP_3_DEPTH)) {
                                                     OnThirdLevelLoaded();
                                                 }
                                             });
            }
            break;
        case STEP_4_PRE_HINT_DELAY:
            SetTexts(t.fourthStepTitle, t.fourthStepMessage);
            if (level != nullptr && level->Raycast() != nullptr) {
                // Taps are off during the pause, so no further tile can be picked before the hint
                // step begins.
                level->Raycast()->Disable();
            }
            Later(PreHintDelay, STEP_4_PRE_HINT_DELAY, [this] { EnableStep(STEP_5_HINT); });
            break;
        case STEP_5_HINT:
            if (powerUps == nullptr) {
                // A game without power-ups skips their lessons; the board stays completable.
                if (level != nullptr && level->Raycast() != nullptr) {
                    // The previous step switched taps off. With no hint to use, they must come
                    // back on here or the remaining tiles could not be picked.
                    level->Raycast()->Enable();
                }
                // The nested call leaves progress at STEP_7_PICK_ELEMENT, and the return keeps it
                // there.
                EnableStep(STEP_7_PICK_ELEMENT);
                return;
            }
            if (_wiring.host.addCoins) {
                _wiring.host.addCoins(TutorialCoins);
            }
            SetTexts(t.fifthStepTitle, t.fifthStepMessage);
            if (powerUps != nullptr) {
                powerUps->ShowPanel(PUType::Hint);
                // With none left, a press on the button opens the purchase panel.
                powerUps->SetAmount(PUType::Hint, 0);
                powerUps->ShopTutorialMode();
                // Subscribed before the pointer appears a frame later, so an early press on the
                // button is heard too. Assigning to the member replaces any older subscription.
                _shopOpened = powerUps->OnOpenShop().Subscribe([this] { PUShopOpened(); });
                AfterFrames(1, STEP_5_HINT, [this, powerUps] { PointAtButton(powerUps->ShopPosition(PUType::Hint)); });
            }
            break;
        case STEP_6_SHUFFLE:
            DisableTilePointer();
            SetTexts(t.sixthStepTitle, t.sixthStepMessage);
            if (powerUps != nullptr) {
                powerUps->HidePanel(PUType::Hint);
                powerUps->ShowPanel(PUType::Shuffle);
                powerUps->SetAmount(PUType::Shuffle, 1);
                // Waits two frames and then asks for the panel, so its position is read after the
                // panels have been switched and not while that is under way.
                AfterFrames(2, STEP_6_SHUFFLE,
                            [this, powerUps] { PointAtButton(powerUps->GetPanel(PUType::Shuffle)); });
            }
            break;
        case STEP_7_PICK_ELEMENT:
            SetTexts(t.seventhStepTitle, t.seventhStepMessage);
            DisableTilePointer();
            // Chooses undoTile, which the delayed pointer below reads only when it fires.
            BlockUndoClickableTiles();
            Later(UndoPointerDelay, STEP_7_PICK_ELEMENT, [this] { ActivateTilePointer(undoTile); });
            if (powerUps != nullptr) {
                powerUps->HidePanel(PUType::Shuffle);
            }
            break;
        case STEP_8_UNDO:
            if (powerUps == nullptr) {
                // Without power-ups there is nothing to undo, so picking the tile leads straight
                // to the last step, which also unblocks the other tiles.
                EnableStep(STEP_9_FINISH);
                return;
            }
            SetTexts(t.eighthStepTitle, t.eighthStepMessage);
            if (powerUps != nullptr) {
                powerUps->ShowPanel(PUType::Undo);
                powerUps->SetAmount(PUType::Undo, 1);
                AfterFrames(1, STEP_8_UNDO, [this, powerUps] { PointAtButton(powerUps->GetPanel(PUType::Undo)); });
            }
            break;
        case STEP_9_FINISH: {
            DisableTilePointer();
            const LevelRepresentation* board = level != nullptr ? level->GetLevelRepresentation() : nullptr;
            for (TileBehavior* tile : undoClickableTiles) {
                tile->SetBlockState(false);
                // Unblocking alone is not enough: a tile under another must look and act covered.
                // The state is taken from the board as it is now; with no board, each tile counts
                // as uncovered.
                tile->SetState(board == nullptr || board->IsTileUnconcealed(tile->GetElementPosition()), true);
            }
            SetTexts(t.ninthStepTitle, t.ninthStepMessage);
            if (powerUps != nullptr) {
                powerUps->HidePanel(PUType::Undo);
            }
            break;
        }
        default:
            Log::Warning("[Tutorial]: there is no tutorial step " + std::to_string(step));
            return;
    }
    // Later and AfterFrames were given the new step above while progress still held the old one.
    // That works because they compare on firing, after this line has run.
    progress = step;
    if (gameUI != nullptr) {
        gameUI->HideLevelTimer();
    }
}

// Collects both rows and leaves only the apples open to picking. A missing tile is skipped, so the
// lists may be shorter than three; the later steps work from what the lists hold.
void FirstLevelTutorial::OnFirstLevelLoaded() {
    LevelController* level = _wiring.level;
    if (level == nullptr) {
        return;
    }
    cheeseTiles.clear();
    appleTiles.clear();
    for (int x = 0; x < RowLength; ++x) {
        if (TileBehavior* cheese = level->GetTile({x, CheeseRow, RowsLayer})) {
            cheese->SetBlockState(true);
            cheese->SetColor(_data.tileDisableColor, true);
            cheeseTiles.push_back(cheese);
        }
        if (TileBehavior* apple = level->GetTile({x, AppleRow, RowsLayer})) {
            apple->SetBlockState(false);
            appleTiles.push_back(apple);
        }
    }
    ActivateTilePointer(appleTiles.empty() ? nullptr : appleTiles.front());
}

// Points at the top tile and gives the dock one tile of DockTileKind, which CheckLevel counted
// towards that kind's sets of three.
void FirstLevelTutorial::OnThirdLevelLoaded() {
    LevelController* level = _wiring.level;
    if (level == nullptr) {
        return;
    }
    pyramidTile = level->GetTile(PyramidPosition);
    ActivateTilePointer(pyramidTile);
    _dockTile = nullptr;
    // The flag is up only during the spawn call. A tile that enters the dock in that time is
    // stored as _dockTile and not taken for a pick by the player.
    _spawningDockTile = true;
    level->SpawnDockTile(FirstLevelTutorialData::DockTileKind);
    _spawningDockTile = false;
    if (_dockTile != nullptr) {
        Transform& transform = _dockTile->GetTransform();
        const Vec3 scale = transform.LocalScale();
        // Starts flat in x and y and grows back to the scale read above; z is kept. The real scale
        // must be read before it is zeroed, or the tween would have nothing to grow to.
        transform.SetLocalScale(Vec3{0.0f, 0.0f, scale.z});
        // Kept with the lesson's pending work: a skip stops it before the tile goes back to its pool.
        Track(DoScale(transform, scale, DockTileGrowSeconds).SetEase(Ease::BackOut));
    }
}

// Leaves a single tile open so that the player's next pick is the one the undo step is about. In a
// fresh session undoTile is null, so the first uncovered tile on the board is taken and removed
// from the list; the others are blocked and tinted until STEP_9_FINISH.
void FirstLevelTutorial::BlockUndoClickableTiles() {
    LevelController* level = _wiring.level;
    const LevelRepresentation* board = level != nullptr ? level->GetLevelRepresentation() : nullptr;
    undoClickableTiles = level != nullptr ? level->BoardTiles() : std::vector<TileBehavior*>{};
    if (undoTile == nullptr && board != nullptr) {
        const auto it = std::find_if(undoClickableTiles.begin(), undoClickableTiles.end(), [board](TileBehavior* t) {
            return board->IsTileUnconcealed(t->GetElementPosition());
        });
        if (it != undoClickableTiles.end()) {
            undoTile = *it;
            undoClickableTiles.erase(it);
        }
    } else {
        std::erase(undoClickableTiles, undoTile);
    }
    for (TileBehavior* tile : undoClickableTiles) {
        tile->SetBlockState(true);
        tile->SetColor(_data.tileDisableColor, true);
    }
}

// ---- events ------------------------------------------------------------------------------

void FirstLevelTutorial::OnElementAddedToDock(ISlotable* element) {
    auto* tile = dynamic_cast<TileBehavior*>(element);
    if (_spawningDockTile) {
        _dockTile = tile;
        return;
    }
    if (!isActive || tile == nullptr) {
        return;
    }
    // Hidden before the switch, which may point at the next tile. If the player takes the second
    // apple while the pointer is on the first, the first stays at the front of the list and is
    // pointed at again.
    if (tile == pointerTile) {
        DisableTilePointer();
    }
    switch (progress) {
        case STEP_1_PICK_APPLES:
            std::erase(appleTiles, tile);
            if (!appleTiles.empty()) {
                ActivateTilePointer(appleTiles.front());
            } else {
                // Moves on as soon as the last apple is docked, without waiting for the three to
                // combine.
                EnableStep(STEP_2_PICK_CHEESE);
            }
            break;
        case STEP_2_PICK_CHEESE:
            std::erase(cheeseTiles, tile);
            // With the last cheese docked, nothing more happens here: OnMatchCombined starts the
            // next step, so the board is not replaced before the match is reported.
            if (!cheeseTiles.empty()) {
                ActivateTilePointer(cheeseTiles.front());
            }
            break;
        case STEP_3_DEPTH:
            if (tile == pyramidTile) {
                EnableStep(STEP_4_PRE_HINT_DELAY);
            }
            break;
        case STEP_7_PICK_ELEMENT:
            if (tile == undoTile) {
                EnableStep(STEP_8_UNDO);
            }
            break;
        default:
            break;
    }
}

// In the second step the cheese list tells the two matches apart. The apples may combine after
// that step has begun, but three cheeses are still listed then, so the event is passed over; once
// the list is empty, the match is the cheeses' own.
void FirstLevelTutorial::OnMatchCombined(const std::vector<ISlotable*>& /*matched*/) {
    if (!isActive) {
        return;
    }
    if (progress == STEP_9_FINISH) {
        const LevelController* level = _wiring.level;
        const LevelRepresentation* board = level != nullptr ? level->GetLevelRepresentation() : nullptr;
        // A match that leaves tiles on the board does not end the lesson. _finishing lets the
        // closing text and the delayed completion be set only once, even if another match is
        // reported during the delay.
        if (!_finishing && (board == nullptr || board->Tiles().empty())) {
            _finishing = true;
            SetTexts(_data.texts.finishTitle, "");
            Later(CompleteDelay, STEP_9_FINISH, [this] { CompleteTutorial(); });
        }
    } else if (progress == STEP_2_PICK_CHEESE && cheeseTiles.empty()) {
        EnableStep(STEP_3_DEPTH);
    }
}

void FirstLevelTutorial::OnPUUsed(PUType type) {
    if (!isActive) {
        return;
    }
    // Each step teaches one power-up; another one used meanwhile moves nothing on.
    if (progress == STEP_5_HINT && type == PUType::Hint) {
        EnableStep(STEP_6_SHUFFLE);
    } else if (progress == STEP_6_SHUFFLE && type == PUType::Shuffle) {
        EnableStep(STEP_7_PICK_ELEMENT);
    } else if (progress == STEP_8_UNDO && type == PUType::Undo) {
        EnableStep(STEP_9_FINISH);
    }
}

// First half of the purchase: it stops listening for the panel, hides the pointer and waits for a
// purchase. Progress stays at STEP_5_HINT until the hint is used.
void FirstLevelTutorial::PUShopOpened() {
    ITutorialPowerUps* powerUps = _wiring.powerUps;
    if (!isActive || powerUps == nullptr) {
        return;
    }
    _shopOpened.Reset();
    DisableTilePointer();
    powerUps->ShopTutorialMode();
    _purchased = powerUps->OnPurchased().Subscribe([this] { PUPurchased(); });
}

void FirstLevelTutorial::PUPurchased() {
    ITutorialPowerUps* powerUps = _wiring.powerUps;
    if (!isActive || powerUps == nullptr) {
        return;
    }
    _purchased.Reset();
    // The pointer now goes to the hint's panel and not its shop position, as there is something to
    // use. It waits a frame and is dropped if the hint has been used by then.
    AfterFrames(1, STEP_5_HINT, [this, powerUps] { PointAtButton(powerUps->GetPanel(PUType::Hint)); });
}

// ---- pointer -----------------------------------------------------------------------------

void FirstLevelTutorial::ActivateTilePointer(TileBehavior* tile) {
    if (tile == nullptr) {
        return;
    }
    if (_wiring.pointer != nullptr) {
        _wiring.pointer->ActivatePointer(tile->GetTransform().Position(), TutorialCanvasController::POINTER_DEFAULT);
    }
    // Remembered even without a pointer object, so the handlers and PointerTile behave the same. A
    // null tile returns above and leaves the current pointer alone.
    pointerTile = tile;
}

void FirstLevelTutorial::DisableTilePointer() {
    if (_wiring.pointer != nullptr) {
        _wiring.pointer->ResetPointer();
    }
    pointerTile = nullptr;
}

// Leaves pointerTile as it is, so steps that move from a tile to a button call DisableTilePointer
// first.
void FirstLevelTutorial::PointAtButton(const UIElement* button) {
    if (button != nullptr && _wiring.pointer != nullptr) {
        _wiring.pointer->ActivatePointer(*button, TutorialCanvasController::POINTER_DEFAULT);
    }
}

// ---- timing ------------------------------------------------------------------------------

void FirstLevelTutorial::Later(float seconds, int step, std::function<void()> fn) {
    TweenEngine* tweens = Tweens();
    if (tweens == nullptr) {
        return;
    }
    const int session = _session;
    Track(tweens->DelayedCall(seconds, [this, session, step, fn = std::move(fn)] {
        if (StillAt(session, step)) {
            fn();
        }
    }));
}

void FirstLevelTutorial::AfterFrames(int frames, int step, std::function<void()> fn) {
    TweenEngine* tweens = Tweens();
    if (tweens == nullptr) {
        return;
    }
    const int session = _session;
    // The end of the recursion; zero or a negative count also waits one frame.
    if (frames <= 1) {
        Track(tweens->NextFrame([this, session, step, fn = std::move(fn)] {
            if (StillAt(session, step)) {
                fn();
            }
        }));
        return;
    }
    Track(tweens->NextFrame([this, session, frames, step, fn = std::move(fn)]() mutable {
        if (StillAt(session, step)) {
            // Counts down one frame at a time: for 2, this frame's callback calls again with 1,
            // which runs fn a frame later. The step is tested at each stage, and the lambda is
            // mutable so that fn can be moved on.
            AfterFrames(frames - 1, step, std::move(fn));
        }
    }));
}

void FirstLevelTutorial::Track(TweenHandle handle) {
    // Drops handles that have ended, so the list does not grow over a long lesson.
    std::erase_if(_pending, [](const TweenHandle& h) { return !h.IsActive(); });
    _pending.push_back(handle);
}

void FirstLevelTutorial::ClearPending() {
    // The list is moved out first, so the loop walks its own copy even if stopping a tween were to
    // add or clear pending work.
    std::vector<TweenHandle> pending = std::move(_pending);
    _pending.clear();
    for (TweenHandle& handle : pending) {
        handle.Stop();
    }
}

void FirstLevelTutorial::ClearTiles() {
    cheeseTiles.clear();
    appleTiles.clear();
    pointerTile = nullptr;
    pyramidTile = nullptr;
    undoTile = nullptr;
    undoClickableTiles.clear();
    _dockTile = nullptr;
}

}  // namespace simmer
