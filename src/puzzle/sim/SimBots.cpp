#include "puzzle/sim/SimBots.h"

#include <algorithm>

namespace simmer {

int GreedyChoice(const SimLevel& level) {
    if (level.Outcome() != SimOutcome::Playing || static_cast<int>(level.Dock().size()) >= level.Capacity()) {
        return -1;
    }
    // The built-in bot walks the clickable tiles in board order and keeps the first of each sort;
    // the open list is unordered, so ties go to the lowest board rank instead. One walk keeps the
    // best of all three sorts, since how much a tile uncovers is kept per cell and costs nothing.
    int pair = -1;
    int waiting = -1;
    int opener = -1;
    int bestOpened = -1;
    std::int32_t pairRank = 0, waitingRank = 0, openerRank = 0;
    for (const std::int16_t tile : level.Open()) {
        const SimTile& t = level.Tile(tile);
        if (t.submitted || (t.effect != TileEffectType::None && !level.OpenTileAllowed(tile))) {
            continue;
        }
        // A resting dock never holds three alike, so the count is 0, 1 or 2.
        const int held = t.effect != TileEffectType::Unknown ? level.DockCount(t.kind) : 0;
        if (held == 2) {
            if (pair < 0 || t.rank < pairRank) {
                pair = tile;
                pairRank = t.rank;
            }
        } else if (held == 1) {
            if (waiting < 0 || t.rank < waitingRank) {
                waiting = tile;
                waitingRank = t.rank;
            }
        }
        const int opened = level.WouldUncover(tile);
        if (opened > bestOpened || (opened == bestOpened && t.rank < openerRank)) {
            bestOpened = opened;
            opener = tile;
            openerRank = t.rank;
        }
    }
    return pair >= 0 ? pair : (waiting >= 0 ? waiting : opener);
}

SimOutcome GreedyRollout(SimLevel& level) {
    while (level.Outcome() == SimOutcome::Playing) {
        const int tile = GreedyChoice(level);
        if (tile < 0 || !level.Tap(tile)) {
            return SimOutcome::Lost;
        }
    }
    return level.Outcome();
}

namespace {

// Tiles cleared so far, with a small reward for a lighter dock.
int Progress(const SimLevel& level) {
    const int gone = static_cast<int>(level.Tiles().size() - level.BoardOrder().size() - level.Dock().size());
    return gone * 8 - static_cast<int>(level.Dock().size());
}

bool CoversAnything(const SimLevel& level, int tile) {
    const int cell = level.Tile(tile).cell;
    const SimLayout& layout = level.Layout();
    for (const int* d = layout.CoversBegin(cell); d != layout.CoversEnd(cell); ++d) {
        if (level.TileAt(*d) >= 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int SearchBot::Choose(const SimLevel& level) {
    const int greedy = GreedyChoice(level);
    if (greedy < 0 || _winningLine) {
        return greedy;
    }
    // Distinct moves only: tiles over nothing differ by kind alone, so one per kind stands for all.
    _candidates.assign(1, greedy);
    std::array<bool, 256> freeKindSeen{};
    const int greedyKind = level.VisibleKind(greedy);
    if (!CoversAnything(level, greedy) && greedyKind >= 0) {
        freeKindSeen[static_cast<std::size_t>(greedyKind) & 255] = true;
    }
    for (const std::int16_t tile : level.Open()) {
        if (tile == greedy || !level.CanTap(tile)) {
            continue;
        }
        const int kind = level.VisibleKind(tile);
        if (kind >= 0 && !CoversAnything(level, tile) && level.Tile(tile).effect == TileEffectType::None) {
            bool& seen = freeKindSeen[static_cast<std::size_t>(kind) & 255];
            if (seen) {
                continue;
            }
            seen = true;
        }
        _candidates.push_back(tile);
    }
    if (_candidates.size() == 1) {
        return greedy;
    }
    // The greedy line is played out in full; every other move only so far ahead, which keeps a
    // losing position from costing a full playout per move.
    constexpr int Horizon = 24;
    int best = greedy;
    int bestScore = -1;
    for (const int candidate : _candidates) {
        SimLevel copy = level;
        copy.Tap(candidate);
        int steps = candidate == greedy ? 1 << 20 : Horizon;
        while (copy.Outcome() == SimOutcome::Playing && steps-- > 0) {
            const int tile = GreedyChoice(copy);
            if (tile < 0) {
                break;
            }
            copy.Tap(tile);
        }
        if (copy.Outcome() == SimOutcome::Won) {
            // Past the move the line is the greedy one, now known to win.
            _winningLine = true;
            return candidate;
        }
        const int score = copy.Outcome() == SimOutcome::Lost ? Progress(copy) - 100000 : Progress(copy);
        if (score > bestScore) {
            bestScore = score;
            best = candidate;
        }
    }
    return best;
}

namespace {

bool WouldLose(const SimLevel& level, int tile) {
    if (static_cast<int>(level.Dock().size()) + 1 < level.Capacity()) {
        return false;
    }
    SimLevel copy = level;
    copy.Tap(tile);
    return copy.Outcome() == SimOutcome::Lost;
}

constexpr std::array<SimPowerUp, SimPowerUpCount> RescueOrder{SimPowerUp::ExtraSlot, SimPowerUp::Hint, SimPowerUp::Undo,
                                                              SimPowerUp::Shuffle};

bool Rescue(SimLevel& level, std::array<int, SimPowerUpCount>& stock, Random& random) {
    for (const SimPowerUp p : RescueOrder) {
        int& left = stock[static_cast<std::size_t>(p)];
        if (left > 0 && level.UsePowerUp(p, random)) {
            --left;
            return true;
        }
    }
    return false;
}

}  // namespace

SimPlayResult PlayLevel(SimLevel& level, const SimPlayOptions& options, Random& random) {
    SimPlayResult result;
    std::array<int, SimPowerUpCount> stock = options.powerUps;
    SearchBot search;
    while (level.Outcome() == SimOutcome::Playing) {
        const int tile = options.bot == SimBotKind::Search ? search.Choose(level) : GreedyChoice(level);
        if (tile < 0 || WouldLose(level, tile)) {
            if (Rescue(level, stock, random)) {
                ++result.powerUpsUsed;
                // The board changed under the search's known line.
                search = SearchBot{};
                continue;
            }
            if (tile < 0) {
                break;  // nothing can be tapped and nothing helps
            }
        }
        level.Tap(tile);
        ++result.taps;
    }
    result.outcome = level.Outcome() == SimOutcome::Won ? SimOutcome::Won : SimOutcome::Lost;
    return result;
}

std::string_view ToString(SimBotKind kind) {
    return kind == SimBotKind::Search ? "search" : "greedy";
}

bool SimBotKindFromString(std::string_view text, SimBotKind& out) {
    if (text == "greedy") {
        out = SimBotKind::Greedy;
        return true;
    }
    if (text == "search") {
        out = SimBotKind::Search;
        return true;
    }
    return false;
}

}  // namespace simmer
