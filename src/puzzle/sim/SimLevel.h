#pragma once
// The logic-only model of one level: the board on a SimLayout, the dock with its insertion and
// matching rules, the four power-ups and the tile effects, with no scene object, frame or
// animation. Every operation runs to the point where the real level rests again (flights landed,
// matches cleared, the dock packed), so a tap here is a tap there once the frames have run.
#include <array>
#include <cstdint>
#include <vector>

#include "puzzle/board/LevelGenerator.h"
#include "puzzle/data/TileEffectType.h"
#include "puzzle/sim/SimLayout.h"
#include "utilities/Random.h"

namespace simmer {

enum class SimOutcome : std::uint8_t { Playing, Won, Lost };
enum class SimPowerUp : std::uint8_t { Undo = 0, Shuffle = 1, Hint = 2, ExtraSlot = 3 };
constexpr int SimPowerUpCount = 4;

struct SimTile {
    std::int16_t kind = 0;      // catalogue index of the kind
    std::int16_t cell = 0;      // where it lies (or will go back to)
    std::int16_t partner = -1;  // the other tile of a link
    std::int8_t iceStage = 0;
    bool linkOwner = false;  // the tile the link was laid on first
    std::int32_t rank = 0;   // place in the board's order: creation order, returned tiles last
    bool onBoard = true;
    bool submitted = false;
    TileEffectType effect = TileEffectType::None;
};

class SimLevel {
public:
    static constexpr int SlotCount = 7;
    static constexpr int ExtraSlotCount = 8;

    // Pictures of an ice block: the number of other picks it takes to break while uncovered.
    int iceStages = 3;

    explicit SimLevel(const SimLayout& layout);

    // ---- dealing ----
    // The kinds the level uses, as LevelDatabase::AvailableForLevel draws them: kinds available at
    // catalogue index `levelId` (given by their availableFromLevel), at most elementsPerLevel,
    // shuffled when some are left out.
    static std::vector<int> AvailableKinds(const std::vector<std::int32_t>& availableFromLevel, int levelId,
                                           int elementsPerLevel, Random& random);
    // The same into `out`, reusing its storage.
    static void AvailableKinds(const std::vector<std::int32_t>& availableFromLevel, int levelId, int elementsPerLevel,
                               Random& random, std::vector<int>& out);
    // Generates the board exactly as LevelRepresentation::SpawnObjects does with the same draws:
    // the kind of every set, the cell of every tile, the effect rolls, then the effects laid.
    void Deal(const std::vector<int>& kinds, const EffectRollSettings& effects, Random& random);
    // A board given tile by tile (kind per cell, in creation order) with optional effects.
    void Place(const std::vector<std::pair<int, int>>& cellKinds);
    void LayEffect(int tile, TileEffectType type, Random& random);

    // ---- playing ----
    // A tap on a board tile, as the tap handler takes it; false when refused (nothing changes).
    bool Tap(int tile);
    // True when a tap on the tile would be accepted.
    bool CanTap(int tile) const {
        const SimTile& t = Tile(tile);
        return _outcome == SimOutcome::Playing && t.onBoard && IsUncovered(tile) &&
               static_cast<int>(_dock.size()) < _capacity && OpenTileAllowed(tile);
    }
    // For a tile of Open() while the dock has room: whether its effect lets it be tapped.
    bool OpenTileAllowed(int tile) const {
        const SimTile& t = Tile(tile);
        return !t.submitted && (t.effect == TileEffectType::None || t.effect == TileEffectType::Unknown ||
                                (t.effect == TileEffectType::Link && IsUncovered(t.partner)));
    }
    bool UsePowerUp(SimPowerUp type, Random& random);
    // False when the power-up would refuse (nothing spent).
    bool CanUsePowerUp(SimPowerUp type) const;

    // ---- reading ----
    SimOutcome Outcome() const { return _outcome; }
    const SimLayout& Layout() const { return *_layout; }
    const std::vector<SimTile>& Tiles() const { return _tiles; }
    const SimTile& Tile(int tile) const { return _tiles[static_cast<std::size_t>(tile)]; }
    // Board tiles in the board's own order (creation order, returned tiles appended).
    const std::vector<std::int16_t>& BoardOrder() const { return _board; }
    // Uncovered board tiles, in no particular order (Tile().rank gives the board's order).
    const std::vector<std::int16_t>& Open() const { return _open; }
    // Dock tiles from the left.
    const std::vector<std::int16_t>& Dock() const { return _dock; }
    int Capacity() const { return _capacity; }
    bool IsUncovered(int tile) const { return _cells[static_cast<std::size_t>(Tile(tile).cell)].blockers == 0; }
    // The tile at a cell, -1 when empty.
    int TileAt(int cell) const { return _cells[static_cast<std::size_t>(cell)].occupant; }
    // Board tiles that only `tile` still covers (kept per cell as tiles come and go).
    int WouldUncover(int tile) const { return _cells[static_cast<std::size_t>(Tile(tile).cell)].opens; }
    // The kind a player sees (-1 for an unknown tile).
    int VisibleKind(int tile) const {
        const SimTile& t = Tile(tile);
        return t.effect == TileEffectType::Unknown ? -1 : t.kind;
    }
    int DockCount(int kind) const { return _dockCount[static_cast<std::size_t>(kind) & 255]; }
    // At least three uncovered board tiles a tap could take.
    bool IsLevelCompletable() const;
    // When no board tile could be tapped, the effects that keep the uncovered ones from being
    // picked give way (the real level does this after every change of the board).
    void ReleaseStuck();
    bool ExtraSlotUsed() const { return _extraSlotUsed; }

private:
    const SimLayout* _layout;
    std::vector<SimTile> _tiles;
    struct CellState {
        std::int16_t occupant = -1;  // the tile lying there
        std::int16_t blockers = 0;   // occupied cells above it
        std::int16_t opens = 0;      // occupied cells below whose only occupied blocker this is
    };
    std::vector<CellState> _cells;
    std::vector<std::int16_t> _board;
    std::vector<std::int16_t> _dock;
    std::vector<std::int16_t> _open;
    std::vector<std::int16_t> _openIndex;  // per tile: place in _open, -1 when not there
    std::array<std::uint8_t, 256> _dockCount{};
    int _effectTiles = 0;
    std::int32_t _nextRank = 0;
    std::vector<std::int16_t> _scratch;
    // While dealing, the open counts are left alone and rebuilt once at the end.
    bool _trackOpens = true;
    // Dealing buffers, kept so that a playout after the first allocates nothing.
    std::vector<int> _setCounts, _setKinds;
    std::vector<std::pair<float, int>> _keyed;
    std::vector<int> _cellsLeft, _layerLeft;
    std::vector<std::pair<int, TileEffectType>> _rolled;
    // While set (one entry per tile), the uncovered looks effects go by instead of the board's own.
    std::vector<std::uint8_t> _seenUncovered;
    int _capacity = SlotCount;
    int _pendingMatches = 0;  // kinds with three in the dock, waiting to vanish
    bool _extraSlotUsed = false;
    SimOutcome _outcome = SimOutcome::Playing;

    void Reset();
    void OpenTile(int tile);
    void CloseTile(int tile);
    void RebuildOpen();
    // The open list and every cell's open count from the covering counts (after dealing).
    void RebuildOpens();
    // The occupied cell over `cell` other than `except` (call when exactly one is left).
    int SoleBlocker(int cell, int except = -1) const;
    void AddToDockCount(int kind, int delta);
    void AddToBoard(int tile);
    void RemoveFromBoard(int tile);
    void SubmitElement(int tile);
    // The end of a step: pending matches vanish, then the level may be won or the dock full.
    void Resolve();
    void MarkAsSubmitted(int tile);
    void InsertIntoDock(int tile);
    void RemoveEffect(int tile);
    bool ShuffleAllowed(int tile) const;
    bool Hint(Random& random);
    bool Undo();
    bool Shuffle(Random& random);
};

}  // namespace simmer
