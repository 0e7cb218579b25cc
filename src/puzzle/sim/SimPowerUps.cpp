// The four power-ups on the logic-only model, each run to the point where the level rests again.
#include <algorithm>

#include "puzzle/sim/SimLevel.h"

namespace simmer {

bool SimLevel::ShuffleAllowed(int tile) const {
    return Tile(tile).effect != TileEffectType::Link;
}

bool SimLevel::CanUsePowerUp(SimPowerUp type) const {
    if (_outcome != SimOutcome::Playing) {
        return false;
    }
    switch (type) {
        case SimPowerUp::Undo:
            return !_dock.empty();
        case SimPowerUp::Shuffle:
            return _board.size() >= 2 && std::count_if(_board.begin(), _board.end(),
                                                       [this](std::int16_t b) { return ShuffleAllowed(b); }) >= 2;
        case SimPowerUp::ExtraSlot:
            return !_extraSlotUsed;
        case SimPowerUp::Hint: {
            const int free = _capacity - static_cast<int>(_dock.size());
            if (_dock.empty()) {
                return free >= 3 && std::any_of(_board.begin(), _board.end(), [this](std::int16_t b) {
                           return !Tile(b).submitted && Tile(b).effect == TileEffectType::None;
                       });
            }
            int largest = 0;
            for (const std::int16_t d : _dock) {
                largest = std::max(largest, DockCount(Tile(d).kind));
            }
            return free >= 3 - largest;
        }
    }
    return false;
}

bool SimLevel::UsePowerUp(SimPowerUp type, Random& random) {
    if (!CanUsePowerUp(type)) {
        return false;
    }
    switch (type) {
        case SimPowerUp::Undo:
            Undo();
            ReleaseStuck();
            return true;
        case SimPowerUp::Shuffle:
            Shuffle(random);
            ReleaseStuck();
            return true;
        case SimPowerUp::Hint:
            Hint(random);
            ReleaseStuck();
            return true;
        case SimPowerUp::ExtraSlot:
            _extraSlotUsed = true;
            _capacity = ExtraSlotCount;
            return true;
    }
    return false;
}

bool SimLevel::Undo() {
    // The rightmost dock tile flies back to its own cell, without its effect.
    const int tile = _dock.back();
    _dock.pop_back();
    AddToDockCount(Tile(tile).kind, -1);
    RemoveEffect(tile);
    _tiles[static_cast<std::size_t>(tile)].submitted = false;
    AddToBoard(tile);
    return true;
}

bool SimLevel::Shuffle(Random& random) {
    std::vector<int> shufflable;
    std::vector<int> cells;
    for (const std::int16_t b : _board) {
        if (ShuffleAllowed(b)) {
            shufflable.push_back(b);
            cells.push_back(Tile(b).cell);
        }
    }
    for (std::size_t i = cells.size() - 1; i >= 1; --i) {
        const auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i) + 1));
        std::swap(cells[i], cells[j]);
    }
    // The occupied cells stay the same set, so the covering counts need no update.
    for (std::size_t i = 0; i < shufflable.size(); ++i) {
        _tiles[static_cast<std::size_t>(shufflable[i])].cell = static_cast<std::int16_t>(cells[i]);
        _cells[static_cast<std::size_t>(cells[i])].occupant = static_cast<std::int16_t>(shufflable[i]);
    }
    RebuildOpen();
    return true;
}

bool SimLevel::Hint(Random& random) {
    int kind = -1;
    int amount = 3;
    if (_dock.empty()) {
        std::vector<int> candidates;
        for (const std::int16_t b : _board) {
            if (!Tile(b).submitted && Tile(b).effect == TileEffectType::None) {
                candidates.push_back(b);
            }
        }
        // The last candidate only when it is the only one.
        kind =
            Tile(candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size()) - 1))]).kind;
    } else {
        // The kind held most often, the leftmost among equals.
        int largest = 0;
        for (const std::int16_t d : _dock) {
            const int n = DockCount(Tile(d).kind);
            if (n > largest) {
                largest = n;
                kind = Tile(d).kind;
            }
        }
        amount = 3 - largest;
    }
    std::vector<int> tiles;
    for (const std::int16_t b : _board) {
        if (!Tile(b).submitted && Tile(b).kind == kind) {
            tiles.push_back(b);
            if (static_cast<int>(tiles.size()) >= std::max(1, amount)) {
                break;
            }
        }
    }
    // Hinted tiles lose their effects; the board hears each of them picked twice (once marked by
    // the hint, which lets go of it before marking the next, once by the pick itself).
    const std::size_t pendingFrom = _scratch.size();
    for (const int t : tiles) {
        MarkAsSubmitted(t);
        RemoveEffect(t);
        _tiles[static_cast<std::size_t>(t)].submitted = false;
    }
    // The hinted tiles are picked together and the board's looks are refreshed once after all of
    // them, so until then effects see every tile as it looked before the first left.
    _seenUncovered.assign(_tiles.size(), 0);
    for (const std::int16_t b : _board) {
        _seenUncovered[static_cast<std::size_t>(b)] = IsUncovered(b) ? 1 : 0;
    }
    for (const int t : tiles) {
        if (_outcome != SimOutcome::Playing) {
            break;
        }
        const std::size_t before = _scratch.size();
        SubmitElement(t);
        _scratch.resize(std::min(_scratch.size(), before));
    }
    _seenUncovered.clear();
    // In the order they were scheduled.
    for (std::size_t i = pendingFrom; i < _scratch.size(); ++i) {
        const int partner = _scratch[i];
        if (_outcome == SimOutcome::Playing && Tile(partner).onBoard && !Tile(partner).submitted) {
            SubmitElement(partner);
        }
    }
    _scratch.resize(pendingFrom);
    Resolve();
    return true;
}

}  // namespace simmer
