/*
 * Deals matching tiles onto a fixed layout and plays taps by the game's rules, without graphics.
 * Deal or Place starts from Reset, puts tiles on the board with only their covering counted, then
 * builds the open list and open counts in one pass. From then on AddToBoard and RemoveFromBoard
 * keep both up to date. A tap runs through Tap, SubmitElement, MarkAsSubmitted, InsertIntoDock and
 * RemoveFromBoard, and only then does Resolve clear matches and settle the outcome. ReleaseStuck
 * ends a deal and a tap, so that effects cannot leave the board without a move. The order of
 * random draws is part of the result: moving one changes the deal for a given seed.
 */
#include "puzzle/sim/SimLevel.h"

#include <algorithm>

#include "puzzle/data/LevelData.h"

namespace simmer {

namespace {

std::optional<TileEffectType> RollEffect(const EffectRollSettings& effects, Random& random) {
    const std::int32_t m = effects.maxReached;
    if (m < effects.effectStartsFrom) {
        return std::nullopt;
    }
    // With a gap of 5, a level of 10 passes and 12 does not, since 12 % 5 is 2. A gap of 0 would
    // divide by zero, so m itself is the rest and only 0 passes.
    const std::int32_t rest = effects.levelGap != 0 ? m % effects.levelGap : m;
    if (rest != 0) {
        return std::nullopt;
    }
    // The chance is drawn before the list is tested, so a level that gets this far uses up one
    // random number even with no effects to choose from. Swapping the two tests would shift the
    // draws that follow.
    if (!(random.Value() < effects.effectsPercent) || effects.types.empty()) {
        return std::nullopt;
    }
    return effects.types[static_cast<std::size_t>(random.Range(0, static_cast<int>(effects.types.size())))];
}

}  // namespace

// Only the address of the layout is kept, so the layout must outlive this level and its copies.
SimLevel::SimLevel(const SimLayout& layout) : _layout(&layout) {
    Reset();
}

// The vectors are emptied, not freed, so dealing the same object again reuses their storage.
// Blockers go back to zero with the cells, which AddToBoard relies on because it only ever adds to
// them.
void SimLevel::Reset() {
    const auto cells = static_cast<std::size_t>(_layout->CellCount());
    _tiles.clear();
    _cells.assign(cells, CellState{});
    _board.clear();
    _dock.clear();
    _open.clear();
    _openIndex.clear();
    _dockCount.fill(0);
    _effectTiles = 0;
    _nextRank = 0;
    _capacity = SlotCount;
    _extraSlotUsed = false;
    _outcome = SimOutcome::Playing;
    _pendingMatches = 0;
    _trackOpens = true;
}

// ---- dealing ---------------------------------------------------------------------------------

std::vector<int> SimLevel::AvailableKinds(const std::vector<std::int32_t>& availableFromLevel, int levelId,
                                          int elementsPerLevel, Random& random) {
    std::vector<int> eligible;
    AvailableKinds(availableFromLevel, levelId, elementsPerLevel, random, eligible);
    return eligible;
}

// A kind is an index into availableFromLevel. When no more kinds are eligible than wanted, they
// stay in ascending order and no random number is drawn; otherwise the list is shuffled and cut. A
// request of 0 or less counts as 1, and an empty result means nothing is unlocked yet, which Deal
// answers with an empty board.
void SimLevel::AvailableKinds(const std::vector<std::int32_t>& availableFromLevel, int levelId, int elementsPerLevel,
                              Random& random, std::vector<int>& eligible) {
    eligible.clear();
    for (std::size_t k = 0; k < availableFromLevel.size(); ++k) {
        if (availableFromLevel[k] <= levelId) {
            eligible.push_back(static_cast<int>(k));
        }
    }
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(1, elementsPerLevel)), eligible.size());
    if (count < eligible.size()) {
        for (std::size_t i = eligible.size() - 1; i >= 1; --i) {
            const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i) + 1));
            std::swap(eligible[i], eligible[j]);
        }
        eligible.resize(count);
    }
}

void SimLevel::Deal(const std::vector<int>& kinds, const EffectRollSettings& effects, Random& random) {
    Reset();
    const int filled = _layout->CellCount();
    if (kinds.empty() || filled <= 0) {
        return;
    }
    // The kind of every set, steered towards kinds with fewer sets, then shuffled by random keys.
    _trackOpens = false;
    // Rounded up, so that a remainder still gets a kind: 9 cells make 3 sets and 10 make 4, the
    // last of which runs out of cells after one tile.
    const int sets = (filled + 2) / 3;
    std::vector<int>& counts = _setCounts;
    // Indexed by the kind itself, not by its place in `kinds`, hence sized by the largest kind
    // plus one.
    counts.assign(static_cast<std::size_t>(*std::max_element(kinds.begin(), kinds.end()) + 1), 0);
    std::vector<int>& setKinds = _setKinds;
    setKinds.clear();
    int maxCount = 1;
    while (static_cast<int>(setKinds.size()) < sets) {
        const int t = kinds[static_cast<std::size_t>(random.Range(0, static_cast<int>(kinds.size())))];
        if (counts[static_cast<std::size_t>(t)] == 0) {
            counts[static_cast<std::size_t>(t)] = 1;
            setKinds.push_back(t);
            continue;
        }
        int choice = t;
        // The scan does not stop at the first kind below the maximum, so the last one in list
        // order wins. With kinds 0, 1, 2 at counts 2, 1, 1 and a draw of 0, the choice moves to 1
        // and then to 2. When the counts are level at the maximum, the drawn kind stays.
        for (const int k : kinds) {
            if (k == choice) {
                continue;
            }
            int& c = counts[static_cast<std::size_t>(k)];
            if (c == 0) {
                c = 1;
                choice = k;
            } else if (c < maxCount) {
                choice = k;
            }
        }
        maxCount = std::max(maxCount, ++counts[static_cast<std::size_t>(choice)]);
        setKinds.push_back(choice);
    }
    std::vector<std::pair<float, int>>& keyed = _keyed;
    keyed.clear();
    for (const int k : setKinds) {
        keyed.emplace_back(random.Value(), k);
    }
    // A stable sort by key; insertion sort keeps equal keys in order and needs no buffer.
    for (std::size_t i = 1; i < keyed.size(); ++i) {
        const std::pair<float, int> item = keyed[i];
        std::size_t j = i;
        for (; j > 0 && item.first < keyed[j - 1].first; --j) {
            keyed[j] = keyed[j - 1];
        }
        keyed[j] = item;
    }

    // The generator's cell list runs layer by layer, and a partner's weight depends only on its
    // layer, so each layer's remaining cells form one block of equal weights. Weights are small
    // whole numbers, so the generator's float running sums are exact and can be computed per block.
    const int layerCount = _layout->Level().AmountOfLayers();
    // The cells left, in the generator's order (layer by layer), and how many each layer has left.
    std::vector<int>& left = _cellsLeft;
    left.resize(static_cast<std::size_t>(filled));
    for (int c = 0; c < filled; ++c) {
        left[static_cast<std::size_t>(c)] = c;
    }
    std::vector<int>& layerLeft = _layerLeft;
    layerLeft.assign(static_cast<std::size_t>(layerCount), 0);
    for (int c = 0; c < filled; ++c) {
        ++layerLeft[static_cast<std::size_t>(_layout->Position(c).layerId)];
    }
    std::vector<std::pair<int, TileEffectType>>& rolled = _rolled;
    rolled.clear();
    _tiles.reserve(static_cast<std::size_t>(filled));
    // `at` is a position in `left`, not a cell. Erasing keeps the order of the rest, which the
    // layer blocks below depend on, and layerLeft must drop with it. The effect is rolled here,
    // between the cell draws, but only noted down; it is laid once the board is full.
    auto place = [&](int kind, std::size_t at) {
        const int cell = left[at];
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
        --layerLeft[static_cast<std::size_t>(_layout->Position(cell).layerId)];
        SimTile tile;
        tile.kind = static_cast<std::int16_t>(kind);
        tile.cell = static_cast<std::int16_t>(cell);
        _tiles.push_back(tile);
        AddToBoard(static_cast<int>(_tiles.size()) - 1);
        if (const auto effect = RollEffect(effects, random)) {
            rolled.emplace_back(static_cast<int>(_tiles.size()) - 1, *effect);
        }
    };
    for (const auto& [key, kind] : keyed) {
        if (left.empty()) {
            break;
        }
        // The first cell: the smallest random key; an equal key never beats an earlier cell,
        // whose layer is never deeper.
        std::size_t firstAt = 0;
        float bestKey = 2.0f;
        const std::size_t count = left.size();
        for (std::size_t i = 0; i < count; ++i) {
            const float k = random.Value();
            if (k < bestKey) {
                bestKey = k;
                firstAt = i;
            }
        }
        // Read before place(), which erases this entry from `left`.
        const int firstLayer = _layout->Position(left[firstAt]).layerId;
        place(kind, firstAt);
        // Deeper layers weigh more. For a first tile on layer 2, layers 0 to 5 weigh 5, 4, 3, 2, 1
        // and 0, so a partner normally lies at most two layers above it.
        auto weight = [firstLayer](int l) { return std::max(0, firstLayer - l + 3); };
        // Summed after the first tile is placed, so its cell no longer counts. Each partner then
        // takes its own weight off, which keeps the total equal to the cells left.
        long total = 0;
        for (int l = 0; l < layerCount; ++l) {
            total += weight(l) * static_cast<long>(layerLeft[static_cast<std::size_t>(l)]);
        }
        for (int partner = 0; partner < 2; ++partner) {
            const float r = random.Range(0.0f, static_cast<float>(total));
            // The first cell at which the running sum reaches r.
            long before = 0;
            std::size_t layerStart = 0;
            for (int l = 0; l < layerCount; ++l) {
                const long w = weight(l);
                const long k = layerLeft[static_cast<std::size_t>(l)];
                if (k == 0) {
                    continue;
                }
                // The block ends before r, so it is skipped whole: `before` takes on its weight
                // and layerStart moves to the next layer's first entry in `left`. If only cells of
                // weight 0 remain, r is 0, no block is skipped and the first remaining cell is
                // taken.
                if (static_cast<float>(before + w * k) < r) {
                    before += w * k;
                    layerStart += static_cast<std::size_t>(k);
                    continue;
                }
                // The division is a first guess, and the two loops settle it on the first cell
                // whose running sum is at least r. With weight 3, four cells and r = 6, the guess
                // is 2; since 3 * 2 already reaches 6, it steps back to 1, where the sum is
                // exactly 6.
                long j = w > 0 ? std::clamp(static_cast<long>((r - static_cast<float>(before)) / static_cast<float>(w)),
                                            0L, k - 1)
                               : 0;
                while (j > 0 && static_cast<float>(before + w * j) >= r) {
                    --j;
                }
                while (static_cast<float>(before + w * (j + 1)) < r) {
                    ++j;
                }
                total -= w;
                place(kind, layerStart + static_cast<std::size_t>(j));
                break;
            }
        }
    }
    // ReleaseStuck reads the open list, so this has to come before it.
    RebuildOpens();
    // Only now: a link looks for neighbours, which must all exist.
    for (const auto& [tile, type] : rolled) {
        // Laying in deal order lets a later effect replace an earlier one: a link clears whatever
        // its chosen partner had, and a tile that became a partner loses that link if its own roll
        // comes later.
        LayEffect(tile, type, random);
    }
    ReleaseStuck();
}

// Tile numbers and ranks follow the order of the list. A cell may be given only once, since a
// second tile would replace the occupant and count the covering below it twice. No effects are
// laid, so there is nothing to release.
void SimLevel::Place(const std::vector<std::pair<int, int>>& cellKinds) {
    Reset();
    _trackOpens = false;
    for (const auto& [cell, kind] : cellKinds) {
        SimTile tile;
        tile.kind = static_cast<std::int16_t>(kind);
        tile.cell = static_cast<std::int16_t>(cell);
        _tiles.push_back(tile);
        AddToBoard(static_cast<int>(_tiles.size()) - 1);
    }
    RebuildOpens();
}

void SimLevel::LayEffect(int tile, TileEffectType type, Random& random) {
    RemoveEffect(tile);
    SimTile& t = _tiles[static_cast<std::size_t>(tile)];
    if (type == TileEffectType::None) {
        return;
    }
    t.effect = type;
    t.iceStage = 0;
    ++_effectTiles;
    if (type != TileEffectType::Link) {
        return;
    }
    std::array<int, 4> neighbours{};
    int n = 0;
    for (const int cell : _layout->Neighbours(t.cell)) {
        if (cell >= 0 && TileAt(cell) >= 0) {
            neighbours[static_cast<std::size_t>(n++)] = TileAt(cell);
        }
    }
    // A link with no neighbour to hold on to is dropped, and the count taken above is given back.
    if (n == 0) {
        t.effect = TileEffectType::None;
        --_effectTiles;
        return;
    }
    const int partner = neighbours[static_cast<std::size_t>(random.Range(0, n))];
    // If the partner was already linked to a third tile, this frees that tile too, so links stay
    // strictly in pairs. Both ends count in _effectTiles, hence the second increment.
    RemoveEffect(partner);
    SimTile& p = _tiles[static_cast<std::size_t>(partner)];
    p.effect = TileEffectType::Link;
    ++_effectTiles;
    p.partner = static_cast<std::int16_t>(tile);
    p.linkOwner = false;
    t.partner = static_cast<std::int16_t>(partner);
    t.linkOwner = true;
}

// Clears both ends of a link, and takes two off _effectTiles for it, so no tile is left pointing
// at a partner that has let go. On a tile without an effect it does nothing.
void SimLevel::RemoveEffect(int tile) {
    SimTile& t = _tiles[static_cast<std::size_t>(tile)];
    if (t.effect == TileEffectType::None) {
        return;
    }
    --_effectTiles;
    if (t.effect == TileEffectType::Link && t.partner >= 0) {
        SimTile& p = _tiles[static_cast<std::size_t>(t.partner)];
        --_effectTiles;
        p.effect = TileEffectType::None;
        p.partner = -1;
        p.linkOwner = false;
    }
    t.effect = TileEffectType::None;
    t.partner = -1;
    t.linkOwner = false;
}

// ---- board -----------------------------------------------------------------------------------

void SimLevel::OpenTile(int tile) {
    // _openIndex holds a tile's position in _open, or -1 when it is not there, so opening a tile
    // twice adds it once.
    std::int16_t& at = _openIndex[static_cast<std::size_t>(tile)];
    if (at < 0) {
        at = static_cast<std::int16_t>(_open.size());
        _open.push_back(static_cast<std::int16_t>(tile));
    }
}

void SimLevel::CloseTile(int tile) {
    std::int16_t& at = _openIndex[static_cast<std::size_t>(tile)];
    if (at >= 0) {
        // The last entry fills the gap, which makes closing constant-time but leaves _open in no
        // fixed order. `at` refers into _openIndex and is set to -1 last, so the result is also
        // right when the closed tile is itself the last entry.
        const std::int16_t last = _open.back();
        _open[static_cast<std::size_t>(at)] = last;
        _openIndex[static_cast<std::size_t>(last)] = at;
        _open.pop_back();
        at = -1;
    }
}

void SimLevel::RebuildOpen() {
    for (const std::int16_t t : _open) {
        _openIndex[static_cast<std::size_t>(t)] = -1;
    }
    _open.clear();
    for (const std::int16_t b : _board) {
        if (IsUncovered(b)) {
            OpenTile(b);
        }
    }
}

// The answer is the sole blocker only when exactly one covering cell besides `except` is occupied.
// Callers check the blocker count first, because they use the result as an index and -1 would be
// out of range.
int SimLevel::SoleBlocker(int cell, int except) const {
    for (const int* a = _layout->CoveredByBegin(cell); a != _layout->CoveredByEnd(cell); ++a) {
        if (*a != except && _cells[static_cast<std::size_t>(*a)].occupant >= 0) {
            return *a;
        }
    }
    return -1;
}

void SimLevel::RebuildOpens() {
    if (_openIndex.size() < _tiles.size()) {
        _openIndex.resize(_tiles.size(), -1);
    }
    RebuildOpen();
    for (CellState& c : _cells) {
        c.opens = 0;
    }
    for (int c = 0; c < static_cast<int>(_cells.size()); ++c) {
        // `opens` is the number of tiles a cell's tile alone still covers, in other words how many
        // would come free if it left. Empty cells keep a blocker count but add nothing here.
        if (_cells[static_cast<std::size_t>(c)].occupant >= 0 && _cells[static_cast<std::size_t>(c)].blockers == 1) {
            ++_cells[static_cast<std::size_t>(SoleBlocker(c))].opens;
        }
    }
    _trackOpens = true;
}

void SimLevel::AddToBoard(int tile) {
    if (_openIndex.size() < _tiles.size()) {
        _openIndex.resize(_tiles.size(), -1);
    }
    SimTile& t = _tiles[static_cast<std::size_t>(tile)];
    t.onBoard = true;
    t.rank = _nextRank++;
    const int cell = t.cell;
    CellState& own = _cells[static_cast<std::size_t>(cell)];
    own.occupant = static_cast<std::int16_t>(tile);
    own.opens = 0;
    _board.push_back(static_cast<std::int16_t>(tile));
    if (!_trackOpens) {
        // Dealing: only the covering counts; the open list and open counts are built at the end.
        for (const int* d = _layout->CoversBegin(cell); d != _layout->CoversEnd(cell); ++d) {
            ++_cells[static_cast<std::size_t>(*d)].blockers;
        }
        return;
    }
    // The new tile may itself lie under a single tile, which would then uncover it.
    if (own.blockers == 1) {
        ++_cells[static_cast<std::size_t>(SoleBlocker(cell))].opens;
    }
    for (const int* d = _layout->CoversBegin(cell); d != _layout->CoversEnd(cell); ++d) {
        CellState& below = _cells[static_cast<std::size_t>(*d)];
        const int blockers = ++below.blockers;
        if (below.occupant < 0) {
            continue;
        }
        // From 0 to 1 the tile below was open and is now held by this one alone. From 1 to 2 its
        // earlier sole blocker no longer frees it and loses one. This tile already occupies its
        // cell, so it has to be excepted when looking for that other blocker.
        if (blockers == 1) {
            CloseTile(below.occupant);
            ++own.opens;
        } else if (blockers == 2) {
            --_cells[static_cast<std::size_t>(SoleBlocker(*d, cell))].opens;
        }
    }
    if (own.blockers == 0) {
        OpenTile(tile);
    }
}

void SimLevel::RemoveFromBoard(int tile) {
    SimTile& t = _tiles[static_cast<std::size_t>(tile)];
    t.onBoard = false;
    CloseTile(tile);
    const int cell = t.cell;
    CellState& own = _cells[static_cast<std::size_t>(cell)];
    // Emptied before the loop below, so that SoleBlocker finds the tile that remains and not the
    // one leaving.
    own.occupant = -1;
    own.opens = 0;
    if (own.blockers == 1) {
        --_cells[static_cast<std::size_t>(SoleBlocker(cell))].opens;
    }
    for (const int* d = _layout->CoversBegin(cell); d != _layout->CoversEnd(cell); ++d) {
        CellState& below = _cells[static_cast<std::size_t>(*d)];
        const int blockers = --below.blockers;
        if (below.occupant < 0) {
            continue;
        }
        // The mirror of AddToBoard: at 0 the tile below comes free, and at 1 the remaining blocker
        // becomes the sole one and gains an open.
        if (blockers == 0) {
            OpenTile(below.occupant);
        } else if (blockers == 1) {
            ++_cells[static_cast<std::size_t>(SoleBlocker(*d))].opens;
        }
    }
    // The tile must be on the board, as erasing the end iterator is undefined. Erasing in place,
    // unlike the swap in CloseTile, keeps the board in the order tiles were added.
    _board.erase(std::find(_board.begin(), _board.end(), static_cast<std::int16_t>(tile)));
}

void SimLevel::AddToDockCount(int kind, int delta) {
    // The mask sends kind 259 to the same counter as kind 3, so kinds need to stay below 256 to be
    // counted apart.
    _dockCount[static_cast<std::size_t>(kind) & 255] = static_cast<std::uint8_t>(DockCount(kind) + delta);
}

// Asks only for three open tiles that their effects allow to be picked; whether their kinds match
// plays no part.
bool SimLevel::IsLevelCompletable() const {
    int open = 0;
    for (const std::int16_t b : _open) {
        open += (IsUncovered(b) && OpenTileAllowed(b));
        if (open >= 3) {
            return true;
        }
    }
    return false;
}

// ---- picking ---------------------------------------------------------------------------------

bool SimLevel::Tap(int tile) {
    if (!CanTap(tile)) {
        return false;
    }
    const SimTile& t = Tile(tile);
    if (t.effect == TileEffectType::Link) {
        // With two of one of the pair's kinds waiting, that tile goes first and completes them.
        const int owner = t.linkOwner ? tile : t.partner;
        const int other = Tile(owner).partner;
        // The order can decide the game. With room for 7 and 6 tiles docked, two of them of the
        // partner's kind, the partner first completes a set and both land, leaving 5. The other
        // tile first would be the seventh with no match pending, and the level would be lost.
        if (DockCount(Tile(owner).kind) == 2) {
            SubmitElement(owner);
        } else if (DockCount(Tile(other).kind) == 2) {
            SubmitElement(other);
        } else {
            SubmitElement(tile);
        }
    } else {
        SubmitElement(tile);
    }
    // Matches clear only after the tile and its linked partner have landed. True is returned even
    // when the tap loses the level; it only says that the tap was accepted.
    Resolve();
    ReleaseStuck();
    return true;
}

void SimLevel::ReleaseStuck() {
    if (_outcome != SimOutcome::Playing || _board.empty() || _effectTiles == 0) {
        return;
    }
    for (const std::int16_t b : _open) {
        if (OpenTileAllowed(b)) {
            return;
        }
    }
    // The top-most tiles are always uncovered, and without their effects they are pickable.
    for (const std::int16_t b : _open) {
        // Tested again for each tile, because freeing one end of a link has already freed the
        // other. RemoveEffect does not touch _open, so the loop can go on over it.
        if (Tile(b).effect != TileEffectType::None && !OpenTileAllowed(b)) {
            RemoveEffect(b);
        }
    }
}

void SimLevel::MarkAsSubmitted(int tile) {
    SimTile& t = _tiles[static_cast<std::size_t>(tile)];
    t.submitted = true;
    if (t.effect == TileEffectType::Unknown) {
        RemoveEffect(tile);
    } else if (t.effect == TileEffectType::Link) {
        // The partner follows a frame later; it joins the pending picks.
        if (!Tile(t.partner).submitted) {
            // Noted before RemoveEffect clears the partner field. That call also ends the link on
            // the partner's side, so the partner's own pick does not call this tile back.
            _scratch.push_back(t.partner);
        }
        RemoveEffect(tile);
    }
    if (_effectTiles == 0) {
        return;
    }
    // Taken once, before the loop, so effects removed along the way do not change the verdict for
    // later tiles. The picked tile is still on the board here, so a tile it was covering still
    // counts as covered for this pick.
    const bool completable = IsLevelCompletable();
    for (const std::int16_t b : _board) {
        SimTile& other = _tiles[static_cast<std::size_t>(b)];
        // Effects judge their tile by the looks the board last gave it.
        const bool uncovered =
            _seenUncovered.empty() ? IsUncovered(b) : _seenUncovered[static_cast<std::size_t>(b)] != 0;
        if (other.effect == TileEffectType::Crate) {
            if (uncovered || !completable) {
                RemoveEffect(b);
            }
        } else if (other.effect == TileEffectType::Ice) {
            // Covered ice keeps its stage and melts only when too few tiles can be picked.
            // Uncovered ice moves one stage per pick, so with iceStages at 3 it goes on the third.
            // A linked pair is two picks and can move it twice in one tap.
            if (!uncovered) {
                if (!completable) {
                    RemoveEffect(b);
                }
            } else if (++other.iceStage >= iceStages) {
                RemoveEffect(b);
            }
        }
    }
}

void SimLevel::InsertIntoDock(int tile) {
    const int kind = Tile(tile).kind;
    // A tile goes right behind its own kind, or to the end if there is none: 5 joining 4 5 5 6
    // gives 4 5 5 5 6.
    std::size_t index = _dock.size();
    for (std::size_t i = 0; i < _dock.size(); ++i) {
        if (Tile(_dock[i]).kind == kind) {
            index = i;
            while (index < _dock.size() && Tile(_dock[index]).kind == kind) {
                ++index;
            }
            break;
        }
    }
    _dock.insert(_dock.begin() + static_cast<std::ptrdiff_t>(index), static_cast<std::int16_t>(tile));
    AddToDockCount(kind, 1);
}

void SimLevel::SubmitElement(int tile) {
    // _scratch serves as a stack for nested picks: entries from this point on belong to this call
    // and are dropped at its end.
    const std::size_t pendingFrom = _scratch.size();
    MarkAsSubmitted(tile);
    // Within one step every tile lands before any match vanishes, so pending matches still hold
    // their slots; the dock keeps three temporary slots per pending set, and takes a tile only where
    // it will have a slot once they have vanished.
    const int kind = Tile(tile).kind;
    // The remainder is needed because a completed three still lies in the dock until Resolve. A
    // linked partner of the same kind lands as the fourth, and 3 % 3 is 0, so it does not count as
    // a second set.
    const int pending = _pendingMatches + (DockCount(kind) % 3 == 2 ? 1 : 0);
    if (static_cast<int>(_dock.size()) >= _capacity + 3 * pending) {
        // No room: the dock reports itself full and the tile stays on the board.
        _tiles[static_cast<std::size_t>(tile)].submitted = false;
        _outcome = SimOutcome::Lost;
        return;
    }
    InsertIntoDock(tile);
    RemoveFromBoard(tile);
    _pendingMatches = pending;
    // A dock filled without a match pending loses at once. With room for 7, a seventh tile that
    // completes a set is kept, and 4 remain after Resolve.
    if (_pendingMatches == 0 && static_cast<int>(_dock.size()) >= _capacity) {
        _outcome = SimOutcome::Lost;
    }
    // Linked partners are picked a frame later, while the level is still in play.
    // In the order they were scheduled.
    for (std::size_t i = pendingFrom; i < _scratch.size(); ++i) {
        // Copied and reached by index, since the nested call can grow _scratch and move its
        // storage.
        const int partner = _scratch[i];
        if (_outcome == SimOutcome::Playing && Tile(partner).onBoard && !Tile(partner).submitted) {
            SubmitElement(partner);
        }
    }
    _scratch.resize(pendingFrom);
}

void SimLevel::Resolve() {
    // Three alike vanish once landed: the first three of the kind, which came first.
    for (std::size_t i = 0; _pendingMatches > 0 && i < _dock.size(); ++i) {
        const int kind = Tile(_dock[i]).kind;
        if (DockCount(kind) < 3) {
            continue;
        }
        // Closes the gap in place: 4 5 5 5 6 becomes 4 6, with the survivors in their old order.
        std::size_t kept = i;
        int left = 3;
        for (std::size_t j = i; j < _dock.size(); ++j) {
            if (left > 0 && Tile(_dock[j]).kind == kind) {
                --left;
            } else {
                _dock[kept++] = _dock[j];
            }
        }
        _dock.resize(kept);
        AddToDockCount(kind, -3);
        --_pendingMatches;
        // The increment wraps this back to 0, so the search restarts on the shortened dock while
        // matches are pending.
        i = static_cast<std::size_t>(-1);
    }
    _pendingMatches = 0;
    // A loss recorded while the tiles were landing stands, even if the matches have since made
    // room.
    if (_outcome != SimOutcome::Playing) {
        return;
    }
    if (_dock.empty() && _board.empty()) {
        _outcome = SimOutcome::Won;
    } else if (static_cast<int>(_dock.size()) >= _capacity) {
        // The dock's periodic check finds it full once the matches are gone.
        _outcome = SimOutcome::Lost;
    }
}

}  // namespace simmer
