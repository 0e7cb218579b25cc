#pragma once
// Runs one level from load to its end: picks the authored level for a level number, builds the
// board and plays its spawn animation, turns taps into picks, keeps the covering looks up to date,
// and ends the level (completed when a match leaves board and dock empty, failed when the dock is
// full). Keeps the numbering in the record "level", raises the level events and offers the board
// queries and tile moves that power-ups, effects and the tutorial use.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/IAudioDevice.h"
#include "platform/engine/Component.h"
#include "puzzle/board/LevelGenerator.h"
#include "puzzle/data/ElementPosition.h"
#include "puzzle/dock/IDockListener.h"
#include "puzzle/level/ILevelHost.h"
#include "puzzle/level/LevelSave.h"
#include "puzzle/level/LevelScaler.h"
#include "puzzle/level/LevelSpawnAnimation.h"
#include "puzzle/tiles/ITileHost.h"
#include "utilities/Event.h"

namespace simmer {

struct BackgroundData;
class DockBehavior;
class GameObject;
class LevelData;
class LevelDatabase;
class LevelRepresentation;
class PreloadedLevelData;
class RaycastController;
class TileBehavior;
class TileData;
class TileEffect;
class TileBoardScene;
class TileFactory;
class IBoardTile;

class LevelController final : public Component, public IDockListener, public ITileHost {
public:
    static constexpr const char* TileClickSound = "tileClick";
    static constexpr const char* TileClickBlockedSound = "tileClickBlocked";
    static constexpr const char* LevelCompleteSound = "levelComplete";
    static constexpr const char* LevelFailedSound = "levelFailed";
    static constexpr int VibrationMilliseconds = 15;

    // Raised with the 0-based level number; OnLevelComplete before the numbering advances.
    static inline Event<int> OnLevelStart;
    static inline Event<int> OnLevelComplete;
    static inline Event<int> OnLevelFail;
    // The background shown changed (null: none).
    static inline Event<const BackgroundData*> OnBackgroundChanged;
    static inline LevelController* instance = nullptr;

    LevelController();
    ~LevelController() override;

    // The scene wiring, before Initialise.
    struct Wiring {
        LevelDatabase* database = nullptr;
        DockBehavior* dock = nullptr;
        GameObject* levelObject = nullptr;
        GameObject* layersParentObject = nullptr;
        TileFactory* tiles = nullptr;
        ILevelHost* host = nullptr;
        std::unique_ptr<LevelSpawnAnimation> levelSpawnAnimation;
    };
    void Configure(Wiring wiring, const LevelScaler& scaler);

    // ---- life ----
    // Once at start-up: catalogue, dock, the "level" record, the tap gate and the effect table.
    void Initialise();
    // Loads and starts level number `load` (0-based); onLevelLoaded when the spawn animation ends.
    void LoadLevel(int load, std::function<void()> onLevelLoaded = {});
    void LoadCustomLevel(const LevelData& levelData, PreloadedLevelData& preloadedLevelData,
                         const BackgroundData* backgroundData, bool animateDock,
                         std::function<void()> onLevelLoaded = {});
    void CompleteCustomLevel();
    void UnloadLevel();

    // ---- picking ----
    bool SubmitIsAllowed() const override;
    void SubmitElement(TileBehavior& tile) override;
    void SubmitElements(const std::vector<TileBehavior*>& tiles);
    void RevertElement(TileBehavior& tile);
    void RevertElements(const std::vector<TileBehavior*>& tiles);
    // Flies up to `count` dock tiles back to their cells; callback after each landing. False (and
    // the callback once) when the dock holds none.
    bool ReturnTiles(int count, std::function<void()> callback = {});
    void OnTileSubmitted(TileBehavior& tile) override;
    void OnTileTapFeedback(bool accepted) override;
    // Puts a new tile of catalogue kind tileID straight into the dock (the tutorial).
    void SpawnDockTile(int tileID);
    void SetMaxLevels(int levels);

    // ---- dock reports ----
    void OnMatchCompleted() override;
    void OnSlotsFilled() override;
    void SetRaycastEnabled(bool enabled) override { IsRaycastEnabled = enabled; }
    void PlaySound(std::string_view name, float volume, float pitch) override;
    void Vibrate(VibrationStrength strength);

    // ---- board queries ----
    const TileEffect* GetTileEffect(TileEffectType type) const;
    std::vector<TileBehavior*> GetActiveTiles(bool ignoreEffects = false) const;
    std::vector<TileBehavior*> GetClickableTiles() const;
    std::vector<TileBehavior*> GetTilesByType(const TileData& tileData, int amount) const;
    std::vector<TileBehavior*> GetNeighbourTiles(const ElementPosition& position) const;
    bool HasNeighbourTiles(const ElementPosition& position) const;
    TileBehavior* GetTile(const ElementPosition& position) const;
    // At least three board tiles a tap could take now (uncovered, and their effect allows it).
    bool IsLevelCompletable() const;
    // Refreshes every board tile's covered look, then makes sure the board is never left with
    // tiles none of which a tap could take: when that happens, the effects keeping the uncovered
    // tiles from being picked give way.
    void UpdateStates(bool withAnimation);

    // ---- read ----
    int CurrentReward() const;
    LevelDatabase* Database() const { return _database; }
    int MaxReached() const { return _save->MaxReachedLevelIndex; }
    int Displayed() const { return _save->DisplayLevelIndex; }
    const LevelSave& Save() const { return *_save; }
    GameObject* LevelObject() const { return _levelObject; }
    DockBehavior* Dock() const { return _dock; }
    LevelRepresentation* GetLevelRepresentation() const { return _levelRepresentation.get(); }
    const LevelData* Level() const { return _level; }
    int LoadedLevel() const { return _loadedLevel; }
    Int2 EvenLayerSize() const;
    Int2 OddLayerSize() const;
    bool IsEvenLayerBigger() const;
    bool IsLevelLoaded() const { return _isLevelLoaded; }
    bool IsCustomLevel() const { return _isCustomLevel; }
    bool IsBusy() const { return _isBusy; }
    void SetBusy(bool busy) { _isBusy = busy; }
    bool FirstTimeCompletedLevel() const { return _firstTimeCompletedLevel; }
    const LevelScaler& Scaler() const { return _levelScaler; }
    RaycastController* Raycast() const { return _raycast; }
    TileFactory* Tiles() const { return _tiles; }
    // The container of a board layer; null when the board has no such layer.
    GameObject* LayerContainer(int layer) const { return LayerObject(layer); }
    // A level is in play (the game flow's answer); effects finish a pick only then.
    bool IsGameActive() const { return Host().IsGameActive(); }
    // The board tiles as tile objects.
    std::vector<TileBehavior*> BoardTiles() const;
    // Tiles flying back from the dock to the board.
    const std::vector<TileBehavior*>& ReturningTiles() const { return _returning; }
    // Effect roll settings the next generated level uses (the effect difficulty fills them).
    EffectRollSettings effectSettings;
    bool vibrationEnabled = true;
    bool IsRaycastEnabled = true;

protected:
    void OnDestroy() override;

private:
    LevelDatabase* _database = nullptr;
    std::unique_ptr<LevelSpawnAnimation> _levelSpawnAnimation;
    LevelScaler _levelScaler;
    GameObject* _levelObject = nullptr;
    GameObject* _layersParentObject = nullptr;
    DockBehavior* _dock = nullptr;
    TileFactory* _tiles = nullptr;
    ILevelHost* _host = nullptr;
    ILevelHost _defaultHost;
    LevelSave* _save = nullptr;
    LevelSave _unsavedRecord;
    RaycastController* _raycast = nullptr;

    bool _isLevelLoaded = false;
    const LevelData* _level = nullptr;
    int _loadedLevel = -1;
    std::unique_ptr<TileBoardScene> _boardScene;
    std::unique_ptr<LevelRepresentation> _levelRepresentation;
    std::map<TileEffectType, const TileEffect*> _effectsLink;
    const BackgroundData* _background = nullptr;
    bool _isCustomLevel = false;
    bool _firstTimeCompletedLevel = false;
    bool _isBusy = false;
    std::vector<TileBehavior*> _returning;
    std::map<std::string, AudioClipPtr, std::less<>> _clips;

    ILevelHost& Host() { return _host != nullptr ? *_host : _defaultHost; }
    const ILevelHost& Host() const { return _host != nullptr ? *_host : _defaultHost; }
    void PlaceBoard(const LevelData& level);
    void StartSpawn(std::function<void()> onLevelLoaded);
    void LoadBackground(const BackgroundData* backgroundData);
    void MoveToDock(TileBehavior& tile);
    void BuildBoard(const LevelData& level);
    void ReleaseStuckBoard();
    GameObject* LayerObject(int layer) const;
};

}  // namespace simmer
