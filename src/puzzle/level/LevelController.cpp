/*
 * Drives a puzzle level by passing tiles between three holders: the board representation, the dock
 * and the list of tiles flying back. Configure must come before Initialise, and Initialise before
 * a level is loaded, because loading and the progress getters use the save record without a null
 * check. Both load paths place and build the board, fill it, then play the spawn animation, whose
 * end opens the tap gate. Picks move tiles from board to dock, reverts move them back, and each
 * such change ends in UpdateStates, which also frees a board that has become stuck. Reports from
 * the dock then decide whether the level is won or lost.
 */
#include "puzzle/level/LevelController.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "platform/core/FreeMemory.h"
#include "platform/core/Services.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/IRenderer.h"
#include "platform/services/DeviceServices.h"
#include "puzzle/board/LevelRepresentation.h"
#include "puzzle/data/LevelDatabase.h"
#include "puzzle/data/PreloadedLevelData.h"
#include "puzzle/data/TileData.h"
#include "puzzle/dock/DockBehavior.h"
#include "puzzle/level/LevelSpawnAnimation.h"
#include "puzzle/level/RaycastController.h"
#include "puzzle/level/TileBoardScene.h"
#include "puzzle/tiles/TileBehavior.h"
#include "puzzle/tiles/TileEffect.h"
#include "puzzle/tiles/TileFactory.h"
#include "save/SaveController.h"
#include "utilities/Tween.h"
#include "utilities/Log.h"
#include "utilities/Random.h"

namespace simmer {

namespace {
constexpr const char* DuplicateEffectMessage = "Tile effect with type {0} has duplicates in the database!";

TileBehavior* AsTile(IBoardTile* tile) {
    // Gives null for a null pointer as well as for a board tile of another class, so callers test
    // the result before using it.
    return dynamic_cast<TileBehavior*>(tile);
}

// Brings one stored field into [low, high], naming it in the log when it was outside.
void Bound(std::int32_t& value, const char* field, std::int32_t low, std::int32_t high) {
    // Both ends are allowed values: with a range of 0 to 100, a stored -3 becomes 0 and 100 stays
    // as it is without a warning.
    if (value < low || value > high) {
        Log::Warning(fmt::format("[Level Controller]: the stored {} {} is outside {} to {}; it is clamped", field,
                                 value, low, high));
        value = std::clamp(value, low, high);
    }
}

void BoundLevelSave(LevelSave& save) {
    constexpr std::int32_t max = LevelSave::MaxLevelIndex;
    Bound(save.MaxReachedLevelIndex, "MaxReachedLevelIndex", 0, max);
    Bound(save.DisplayLevelIndex, "DisplayLevelIndex", 0, max);
    // Here -1 is a legal value meaning that no level has been chosen yet; LoadLevel tests for it
    // before reusing the index.
    Bound(save.RealLevelIndex, "RealLevelIndex", -1, max);
    Bound(save.LastPlayerLevelIndex, "LastPlayerLevelIndex", -1, max);
    // The ceiling is one below the largest int, so the first increment after loading cannot
    // overflow.
    Bound(save.RandomLevelsPlayed, "RandomLevelsPlayed", 0, std::numeric_limits<std::int32_t>::max() - 1);
}
}  // namespace

void LevelController::BuildBoard(const LevelData& level) {
    // The scene is made first because the representation is given a reference to it; UnloadLevel
    // drops them in the opposite order. The lambda looks effects up through this controller, so
    // the scene must not outlive it.
    _boardScene = std::make_unique<TileBoardScene>(*_layersParentObject, *_tiles, _levelScaler,
                                                   [this](TileEffectType t) { return GetTileEffect(t); });
    _levelRepresentation = std::make_unique<LevelRepresentation>(level, *_boardScene);
}

GameObject* LevelController::LayerObject(int layer) const {
    return _boardScene ? _boardScene->LayerObject(layer) : nullptr;
}

std::vector<TileBehavior*> LevelController::BoardTiles() const {
    // The result is a fresh list, so a caller may add or remove board tiles while walking it
    // without upsetting its loop.
    std::vector<TileBehavior*> result;
    if (_levelRepresentation) {
        for (IBoardTile* t : _levelRepresentation->Tiles()) {
            if (TileBehavior* tile = AsTile(t)) {
                result.push_back(tile);
            }
        }
    }
    return result;
}

// Defined here rather than in the header because the unique_ptr members point to classes that the
// header only declares, and destroying them needs the full types.
LevelController::LevelController() = default;
LevelController::~LevelController() = default;

void LevelController::Configure(Wiring wiring, const LevelScaler& scaler) {
    _database = wiring.database;
    _dock = wiring.dock;
    _levelObject = wiring.levelObject;
    _layersParentObject = wiring.layersParentObject;
    _tiles = wiring.tiles;
    _host = wiring.host;
    _levelSpawnAnimation = std::move(wiring.levelSpawnAnimation);
    if (!_levelSpawnAnimation) {
        _levelSpawnAnimation = std::make_unique<InstantSpawnAnimation>();
    }
    _levelScaler = scaler;
}

void LevelController::Initialise() {
    instance = this;
    if (_database != nullptr) {
        _database->Initialise();
    }
    if (_tiles != nullptr) {
        _tiles->SetHost(this);
        // Built at start-up, so no board the catalogue holds builds tiles as it loads.
        if (_database != nullptr && !_database->tiles.empty()) {
            // The pool is filled with the first catalogue kind, in the number of tiles the largest
            // board needs. The catalogue must be initialised before this point.
            _tiles->Prewarm(_database->tiles.front(), static_cast<std::size_t>(_database->LargestBoard()));
        }
    }
    if (_dock != nullptr) {
        _dock->Initialise(*this, _levelScaler);
    }

    _save = SaveController::IsSaveLoaded() ? SaveController::GetSaveObject<LevelSave>(LevelSave::RecordName) : nullptr;
    if (_save == nullptr) {
        Log::Warning("[Level Controller]: the record store is not loaded; level progress will not be kept");
        // From here on _save is not null: without a record store, progress goes to a member record
        // that lasts as long as this controller.
        _save = &_unsavedRecord;
    }
    BoundLevelSave(*_save);

    // An existing gate component is reused, so the object does not end up with two of them.
    _raycast = GetGameObject().GetComponent<RaycastController>();
    if (_raycast == nullptr) {
        _raycast = GetGameObject().AddComponent<RaycastController>();
    }
    _raycast->Initialise(*this);
    if (_tiles != nullptr) {
        // Clicks on tiles go through the gate, which StartSpawn disables during the spawn
        // animation. The handler keeps a plain pointer, so the gate has to live as long as tiles
        // can be clicked.
        RaycastController* gate = _raycast;
        _tiles->onClicked = [gate](IClickableObject& clicked) { gate->OnClicked(clicked); };
    }

    _effectsLink.clear();
    if (_database != nullptr) {
        for (const auto& effect : _database->tileEffects) {
            if (!effect) {
                continue;
            }
            // The first effect of a type wins; later ones are logged and left out. The table holds
            // plain pointers into the catalogue's list, so that list must keep its entries while
            // the table is in use.
            if (_effectsLink.contains(effect->effectType)) {
                Log::Error(fmt::format(DuplicateEffectMessage, ToString(effect->effectType)));
                continue;
            }
            _effectsLink[effect->effectType] = effect.get();
        }
    }
    // Has to follow the record setup, since the background is chosen by the highest reached level.
    LoadBackground(nullptr);
}

void LevelController::OnDestroy() {
    if (_levelSpawnAnimation) {
        _levelSpawnAnimation->Clear();
    }
    // If another controller has since taken over the shared pointer, it is left alone.
    if (instance == this) {
        instance = nullptr;
    }
}

// ---- loading ------------------------------------------------------------------------------

void LevelController::PlaceBoard(const LevelData& level) {
    if (_levelObject != nullptr) {
        _levelObject->SetActive(true);
    }
    // The scaler must be recalculated for this level before its centre is read, and before
    // BuildBoard hands it to the scene.
    _levelScaler.Recalculate(level);
    const Vec2 center = _levelScaler.LevelFieldCenter();
    _layersParentObject->GetTransform().SetLocalPosition({center.x, center.y, 0.0f});
}

void LevelController::StartSpawn(std::function<void()> onLevelLoaded) {
    // Taps stay off until the animation calls back. An animation that calls back at once runs the
    // whole lambda inside Play, which is before the dock animation and the start event in
    // LoadLevel.
    _raycast->Disable();
    _levelSpawnAnimation->Play(*_levelRepresentation, [this, onLevelLoaded] {
        // Set before the stuck-board check, which does nothing while the level counts as not
        // loaded. The caller's callback comes last, so it finds the gate open and the busy flag
        // cleared.
        _isLevelLoaded = true;
        ReleaseStuckBoard();
        _raycast->Enable();
        _isBusy = false;
        if (onLevelLoaded) {
            onLevelLoaded();
        }
    });
}

void LevelController::LoadLevel(int load, std::function<void()> onLevelLoaded) {
    if (_database == nullptr || _database->AmountOfLevels() == 0) {
        Log::Error("[Level Controller]: there are no levels to load");
        return;
    }
    if (_levelRepresentation) {
        UnloadLevel();
    }
    // Behind the transition: the pictures the last screens kept go, and then what they and the last
    // level freed goes back to the system instead of staying resident as scattered holes. Walking
    // the heap takes about a millisecond, so it waits for the next frame rather than lengthen the
    // load.
    if (HasServices() && Services().renderer != nullptr) {
        Services().renderer->ReleaseHeldPictures();
    }
    if (HasServices() && Services().tweens != nullptr) {
        // Without a tween service there is no next frame to wait for, so the other branch releases
        // the memory straight away.
        Services().tweens->NextFrame([] { ReleaseFreeMemory(); });
    } else {
        ReleaseFreeMemory();
    }
    LevelSave& save = *_save;
    int index = 0;
    // A retry is recognised by four things together: the random flag, the same level number, a
    // stored index and a level that still exists at that index. For example, number 57 was served
    // by level 12; loading 57 again finds 12 in RealLevelIndex and skips the draw. Completing the
    // level clears the flag, which ends this reuse.
    if (save.IsPlayingRandomLevel && save.DisplayLevelIndex == load && save.RealLevelIndex != -1 &&
        _database->GetLevel(save.RealLevelIndex) != nullptr) {
        index = save.RealLevelIndex;  // a retry replays the same re-used level
    } else {
        // The index used last time is passed along with the wanted number. A result equal to
        // `load` means the number has its own authored level; another result means a level is
        // being reused and sets the flag for retries.
        const int r = _database->GetRandom(load, save.LastPlayerLevelIndex, false);
        save.LastPlayerLevelIndex = r;
        save.RealLevelIndex = r;
        // Counts each fresh choice, including those where the number got its own level; retries
        // are not counted. At the largest int it stays put.
        if (save.RandomLevelsPlayed < std::numeric_limits<std::int32_t>::max()) {
            save.RandomLevelsPlayed += 1;
        }
        if (r == load) {
            index = load;
        } else {
            save.IsPlayingRandomLevel = true;
            index = r;
        }
    }
    save.DisplayLevelIndex = load;
    _loadedLevel = load;
    _firstTimeCompletedLevel = false;
    _isBusy = true;
    _isLevelLoaded = false;
    _level = _database->GetLevel(index);
    SaveController::MarkAsSaveIsRequired();

    Host().OnPowerUpsLevelStarted(load);
    // Level numbers are 0-based inside the game and 1-based for the player, so level 0 is shown as
    // 1.
    Host().ShowLevelNumber(load + 1);

    PlaceBoard(*_level);
    BuildBoard(*_level);
    // Works on a copy, so the highest reached index is added for this roll only and the public
    // settings stay as their owner left them.
    EffectRollSettings effects = effectSettings;
    effects.maxReached = MaxReached();
    _levelRepresentation->SpawnObjects(_database->AvailableForLevel(_level), effects);

    StartSpawn(std::move(onLevelLoaded));
    _dock->PlayAppearAnimation();
    LoadBackground(nullptr);
    // Listeners get the level number, not the index of the authored level: 57 in the case above,
    // not 12.
    OnLevelStart.Raise(save.DisplayLevelIndex);
}

void LevelController::LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                                      const BackgroundData* backgroundData, bool animateDock,
                                      std::function<void()> onLevelLoaded) {
    // Only the address is kept, so the caller's level data must outlive the play and later queries
    // such as CurrentReward.
    _level = &levelData;
    _loadedLevel = -1;
    _firstTimeCompletedLevel = false;
    _isBusy = true;
    // This flag makes OnMatchCompleted return early, so a custom level neither moves the numbering
    // nor reports completion; the caller ends it with CompleteCustomLevel. The save record is not
    // written on this path.
    _isCustomLevel = true;
    _isLevelLoaded = false;
    Host().OnPowerUpsLevelStarted(0);
    Host().ActivateTutorial();
    PlaceBoard(levelData);
    BuildBoard(levelData);
    _levelRepresentation->SpawnObjects(preloadedLevelData, *_database);
    StartSpawn(std::move(onLevelLoaded));
    if (animateDock) {
        _dock->PlayAppearAnimation();
    }
    LoadBackground(backgroundData);
}

void LevelController::CompleteCustomLevel() {
    if (_isCustomLevel && _levelRepresentation) {
        UnloadLevel();
    }
    // Cleared even when there was no board to unload, so the next level can complete normally.
    _isCustomLevel = false;
}

void LevelController::UnloadLevel() {
    Host().ResetPowerUpBehaviors();
    if (_levelRepresentation) {
        // The board clears its tiles while the scene still exists; only then are the
        // representation and the scene destroyed.
        _levelRepresentation->Clear();
        _levelRepresentation.reset();
    }
    _boardScene.reset();
    _levelSpawnAnimation->Clear();
    // Tiles on their way back to the board are on neither; they go to their pools too.
    const std::vector<TileBehavior*> returning = std::move(_returning);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before the tiles
    // are cleared.
    _returning.clear();
    for (TileBehavior* tile : returning) {
        tile->Clear();
    }
    _dock->DisposeQuickly();
    _dock->HideSlots();
    _isLevelLoaded = false;
}

void LevelController::LoadBackground(const BackgroundData* backgroundData) {
    // Null means "choose by progress", so a custom level without its own background gets the one
    // for the highest reached level.
    if (backgroundData == nullptr && _database != nullptr) {
        backgroundData = _database->GetBackground(MaxReached());
    }
    // Compares addresses, so loading a level with the same background raises no event.
    if (backgroundData != _background) {
        _background = backgroundData;
        OnBackgroundChanged.Raise(_background);
    }
}

// ---- picking ------------------------------------------------------------------------------

bool LevelController::SubmitIsAllowed() const {
    return _dock != nullptr && !_dock->IsFilled();
}

void LevelController::MoveToDock(TileBehavior& tile) {
    // The dock holds its tiles, so unloading the board never takes a dock tile with it.
    tile.GetGameObject().SetParent(&_dock->GetGameObject(), true);
}

void LevelController::SubmitElement(TileBehavior& tile) {
    if (!_levelRepresentation || tile.IsSubmitted()) {
        return;
    }
    // The tile is marked and moved before the dock is asked, and both steps are undone if the dock
    // refuses. It leaves the board only after being accepted, so a refused tile never drops out of
    // the board's list.
    tile.MarkAsSubmitted();
    MoveToDock(tile);
    if (!_dock->SubmitToSlot(tile, false)) {
        // No room after all: the tile stays on the board.
        tile.ResetSubmitState();
        tile.GetGameObject().SetParent(LayerObject(tile.LayerID()), true);
        return;
    }
    _levelRepresentation->RemoveObject(tile);
    // Removing a tile can uncover those beneath it, so the looks are refreshed after the removal.
    UpdateStates(true);
}

void LevelController::SubmitElements(const std::vector<TileBehavior*>& tiles) {
    if (!_levelRepresentation) {
        return;
    }
    for (TileBehavior* tile : tiles) {
        if (tile == nullptr || tile->IsSubmitted()) {
            continue;
        }
        tile->MarkAsSubmitted();
        MoveToDock(*tile);
        if (!_dock->SubmitToSlot(*tile, false)) {
            tile->ResetSubmitState();
            tile->GetGameObject().SetParent(LayerObject(tile->LayerID()), true);
            // A refusal skips just this tile; the rest are still offered. The states are refreshed
            // once after the loop rather than per tile.
            continue;
        }
        _levelRepresentation->RemoveObject(*tile);
    }
    UpdateStates(true);
}

void LevelController::RevertElement(TileBehavior& tile) {
    RevertElements({&tile});
}

void LevelController::RevertElements(const std::vector<TileBehavior*>& tiles) {
    if (!_levelRepresentation) {
        return;
    }
    for (TileBehavior* tile : tiles) {
        tile->ResetSubmitState();
        // With no container for the tile's layer, the tile keeps its present parent but still
        // rejoins the board list.
        if (GameObject* layer = LayerObject(tile->LayerID())) {
            tile->GetGameObject().SetParent(layer, true);
        }
        _levelRepresentation->AddObject(*tile);
    }
    UpdateStates(true);
}

bool LevelController::ReturnTiles(int count, std::function<void()> callback) {
    std::vector<ISlotable*> taken = _dock->RemoveObjects(count);
    if (taken.empty() || !_levelRepresentation) {
        if (callback) {
            callback();
        }
        return false;
    }
    // The list and the countdown are shared by all the landing callbacks, which run after this
    // method has returned.
    auto tiles = std::make_shared<std::vector<TileBehavior*>>();
    for (ISlotable* s : taken) {
        if (auto* tile = dynamic_cast<TileBehavior*>(s)) {
            tiles->push_back(tile);
            // While in flight a tile belongs to neither dock nor board. This list lets UnloadLevel
            // find it and makes the stuck-board check wait.
            _returning.push_back(tile);
        }
    }
    auto remaining = std::make_shared<std::size_t>(tiles->size());
    const Vec2 size = _levelScaler.TileSize();
    for (TileBehavior* tile : *tiles) {
        GameObject* layer = LayerObject(tile->LayerID());
        const Vec3 local = _levelScaler.GetPosition(tile->GetElementPosition());
        // The cell position is relative to the layer, while the flight target is in world space,
        // hence the conversion. Without a layer the local position is used unchanged.
        const Vec3 target = layer != nullptr ? layer->GetTransform().TransformPoint(local) : local;
        tile->SubmitMove(target, Vec3{size.x, size.y, 0.0f}, [this, tile, tiles, remaining, callback] {
            if (callback) {
                callback();
            }
            tile->SetPosition(tile->GetElementPosition());
            // The tiles rejoin the board together on the last landing. With three tiles the
            // counter goes 3, 2, 1, 0, and only the third landing reverts them, although the
            // caller's callback has run for each one.
            if (--*remaining == 0) {
                for (TileBehavior* t : *tiles) {
                    // Must happen before RevertElements: that call ends in the stuck-board check,
                    // which does nothing while tiles are listed as returning.
                    std::erase(_returning, t);
                }
                RevertElements(*tiles);
            }
        });
    }
    return true;
}

void LevelController::OnTileSubmitted(TileBehavior& tile) {
    // The tile's own effect hears of the pick first, then the effects of the tiles on the board at
    // that moment. The board walk uses a copied list, so an effect may change the board in its
    // handler.
    if (TileEffect* own = tile.Effect()) {
        own->OnTileSubmitted();
    }
    if (_levelRepresentation) {
        for (TileBehavior* t : BoardTiles()) {
            if (TileEffect* e = t->Effect()) {
                e->OnAnyTileSubmitted();
            }
        }
    }
}

void LevelController::OnTileTapFeedback(bool accepted) {
    if (accepted) {
        // The random pitch, 0.8 to 1.2, keeps quick successive picks from sounding identical; the
        // blocked sound has a fixed pitch.
        PlaySound(TileClickSound, 1.0f, Services().random->Range(0.8f, 1.2f));
        Vibrate(VibrationStrength::Light);
        Vibrate(VibrationStrength::Medium);
    } else {
        PlaySound(TileClickBlockedSound, 1.0f, 1.0f);
        Vibrate(VibrationStrength::Medium);
    }
}

void LevelController::SpawnDockTile(int tileID) {
    const TileData* kind = _database != nullptr ? _database->GetTile(tileID) : nullptr;
    if (kind == nullptr || _tiles == nullptr) {
        Log::Warning(fmt::format("[Level Controller]: there is no tile kind {}", tileID));
        return;
    }
    TileBehavior* tile = _tiles->Get(*kind, &_dock->GetGameObject());
    if (tile == nullptr) {
        return;
    }
    // The tile gets the empty position because it never had a cell. It is sized for a slot and
    // marked as submitted before the dock receives it, and the board's list is not touched.
    tile->Initialise(*kind, ElementPosition::Empty());
    tile->GetTransform().SetLocalScale(1.0f);
    tile->SetScale(_levelScaler.SlotSize());
    tile->MarkAsSubmitted();
    if (!_dock->SubmitToSlot(*tile, true)) {
        // A refused tile is on neither board nor dock, so nothing else would clear it.
        tile->Clear();
    }
}

void LevelController::SetMaxLevels(int levels) {
    // At least one level is always open. Asking for 12 stores 12 as the highest reached and 11 as
    // the current number; asking for 0 is treated as 1 and gives 1 and 0.
    levels = std::clamp(levels, 1, LevelSave::MaxLevelIndex);
    _save->MaxReachedLevelIndex = levels;
    _save->DisplayLevelIndex = levels - 1;
    SaveController::MarkAsSaveIsRequired();
}

// ---- ends of a level ----------------------------------------------------------------------

void LevelController::OnMatchCompleted() {
    // Called for matches during play too, so it goes on only when the board and the dock are both
    // empty.
    if (_isCustomLevel || !_levelRepresentation || !_levelRepresentation->Tiles().empty() || !_dock->IsEmpty()) {
        return;
    }
    LevelSave& save = *_save;
    // Ends the retry reuse, so the next load makes a fresh choice.
    save.IsPlayingRandomLevel = false;
    OnLevelComplete.Raise(save.DisplayLevelIndex);
    // With current and highest both 7, listeners hear 7, then both become 8 and the first-time
    // flag is set. Replaying 3 with 8 reached only moves the current number to 4, and the flag
    // stays false as LoadLevel left it.
    save.DisplayLevelIndex += 1;
    if (save.MaxReachedLevelIndex < save.DisplayLevelIndex) {
        save.MaxReachedLevelIndex = save.DisplayLevelIndex;
        _firstTimeCompletedLevel = true;
    }
    SaveController::MarkAsSaveIsRequired();
    Host().OnLevelCompleted();
    PlaySound(LevelCompleteSound, 1.0f, 1.0f);
}

void LevelController::OnSlotsFilled() {
    // A full dock reported while no level is in play raises no event and plays no sound.
    if (!Host().IsGameActive()) {
        return;
    }
    OnLevelFail.Raise(_save->DisplayLevelIndex);
    Host().OnLevelFailed();
    PlaySound(LevelFailedSound, 1.0f, 1.0f);
}

int LevelController::CurrentReward() const {
    // UnloadLevel does not reset _level, so the reward can still be asked for after the board is
    // gone; the fixed 5 applies only before the first load.
    if (_level == nullptr) {
        return 5;
    }
    if (_firstTimeCompletedLevel) {
        return _level->coinsReward;
    }
    // A replay pays a quarter, with the fraction cut off: 30 coins give 7, and 3 give 0. The
    // first-time flag is set on completion, so asking earlier also gives this amount.
    return static_cast<int>(static_cast<double>(_level->coinsReward) * 0.25);
}

void LevelController::PlaySound(std::string_view name, float volume, float pitch) {
    if (Host().PlaySound(name, volume, pitch)) {
        return;
    }
    if (!HasServices() || Services().audio == nullptr) {
        return;
    }
    // Loaded once by name; a missing clip is remembered as null and stays silent.
    auto it = _clips.find(name);
    // The map's transparent comparison allows a search by string_view; a std::string key is built
    // only when a new clip is stored.
    if (it == _clips.end()) {
        it = _clips.emplace(std::string(name), Services().audio->LoadClip(fmt::format("audio/{}.wav", name))).first;
    }
    if (it->second) {
        Services().audio->PlayOneShot(it->second, volume, pitch);
    }
}

void LevelController::Vibrate(VibrationStrength strength) {
    // The switch comes first, so with vibration off the host is not asked either.
    if (!vibrationEnabled || Host().Vibrate(strength)) {
        return;
    }
    if (HasServices() && Services().vibrator != nullptr && Services().vibrator->HasVibrator()) {
        // The strength matters only to the host; the device fallback uses one fixed duration.
        Services().vibrator->Vibrate(VibrationMilliseconds);
    }
}

// ---- board queries ------------------------------------------------------------------------

void LevelController::UpdateStates(bool withAnimation) {
    if (_levelRepresentation) {
        // The refresh comes first, so the check below judges the tiles after the change that led
        // here.
        _levelRepresentation->UpdateStates(withAnimation);
        ReleaseStuckBoard();
    }
}

void LevelController::ReleaseStuckBoard() {
    // Tiles still flying back from the dock will be pickable when they land.
    if (!_levelRepresentation || !_isLevelLoaded || !_returning.empty()) {
        return;
    }
    const std::vector<TileBehavior*> tiles = BoardTiles();
    // An empty board is a finished one, not a stuck one, and one pickable tile is enough to leave
    // the effects alone.
    if (tiles.empty() || std::any_of(tiles.begin(), tiles.end(), [](const TileBehavior* t) { return t->IsPickable(); })) {
        return;
    }
    // The top-most tiles are always uncovered, and without their effects they are pickable.
    for (TileBehavior* tile : tiles) {
        // Picks out tiles held back by their effect alone: clickable, not blocked and not already
        // submitted. Tiles that are blocked keep their effects.
        if (tile->Effect() != nullptr && tile->IsClickable() && !tile->IsBlocked() && !tile->IsSubmitted() &&
            !tile->Effect()->IsClickAllowed()) {
            tile->Effect()->GiveWay();
        }
    }
}

const TileEffect* LevelController::GetTileEffect(TileEffectType type) const {
    const auto it = _effectsLink.find(type);
    return it != _effectsLink.end() ? it->second : nullptr;
}

std::vector<TileBehavior*> LevelController::GetActiveTiles(bool ignoreEffects) const {
    std::vector<TileBehavior*> result;
    {
        for (TileBehavior* t : BoardTiles()) {
            // Despite its name, `ignoreEffects` leaves out the tiles that carry an effect; when it
            // is false, all unsubmitted tiles are returned.
            if (!t->IsSubmitted() && (!ignoreEffects || t->Effect() == nullptr)) {
                result.push_back(t);
            }
        }
    }
    return result;
}

std::vector<TileBehavior*> LevelController::GetClickableTiles() const {
    std::vector<TileBehavior*> result;
    if (_levelRepresentation) {
        for (TileBehavior* t : BoardTiles()) {
            // Only covering counts here, so an uncovered tile whose effect forbids a tap is
            // included; IsLevelCompletable filters those out itself.
            if (!t->IsSubmitted() && _levelRepresentation->IsTileUnconcealed(t->GetElementPosition())) {
                result.push_back(t);
            }
        }
    }
    return result;
}

std::vector<TileBehavior*> LevelController::GetTilesByType(const TileData& tileData, int amount) const {
    std::vector<TileBehavior*> result;
    {
        for (TileBehavior* t : BoardTiles()) {
            // Kinds are compared by address, so the caller must pass the same object the tiles
            // were made from, not a copy.
            if (!t->IsSubmitted() && t->GetTileData() == &tileData) {
                result.push_back(t);
                // The limit is at least 1, so an amount of 0 or less still returns one tile if
                // there is a match.
                if (static_cast<int>(result.size()) >= std::max(1, amount)) {
                    break;
                }
            }
        }
    }
    return result;
}

std::vector<TileBehavior*> LevelController::GetNeighbourTiles(const ElementPosition& position) const {
    std::vector<TileBehavior*> result;
    for (const ElementPosition& p : {position.UpNeighbourPos(), position.RightNeighbourPos(),
                                     position.BottomNeighbourPos(), position.LeftNeighbourPos()}) {
        // Empty cells are skipped, so the list is in the order up, right, bottom, left, but an
        // index does not tell the direction.
        if (TileBehavior* t = GetTile(p)) {
            result.push_back(t);
        }
    }
    return result;
}

bool LevelController::HasNeighbourTiles(const ElementPosition& position) const {
    return !GetNeighbourTiles(position).empty();
}

TileBehavior* LevelController::GetTile(const ElementPosition& position) const {
    return _levelRepresentation ? AsTile(_levelRepresentation->GetTile(position)) : nullptr;
}

bool LevelController::IsLevelCompletable() const {
    // Crates and ice that cannot be picked do not count: with them counted, a covered crate could
    // wait for picks that no tap can make.
    int pickable = 0;
    for (const TileBehavior* tile : GetClickableTiles()) {
        if (!tile->IsBlocked() && (tile->Effect() == nullptr || tile->Effect()->IsClickAllowed())) {
            // Stops at the third tile. The kinds are not compared, so true does not promise that a
            // match can be made from them.
            if (++pickable >= 3) {
                return true;
            }
        }
    }
    return false;
}

Int2 LevelController::EvenLayerSize() const {
    // Like the two queries below, this answers from the last level loaded, even after its board
    // has been unloaded.
    return _level != nullptr ? _level->EvenLayerSize() : Int2{};
}
Int2 LevelController::OddLayerSize() const {
    return _level != nullptr ? _level->OddLayerSize() : Int2{};
}
bool LevelController::IsEvenLayerBigger() const {
    return _level != nullptr && _level->IsEvenLayerBigger();
}

}  // namespace simmer
