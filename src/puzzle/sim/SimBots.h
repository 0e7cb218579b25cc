#pragma once
// Players for the logic-only model. The greedy bot is the puzzle core's built-in player; the
// search bot looks ahead by playing every distinct uncovered tile out with the greedy bot and
// taking the one that gets furthest. Both are deterministic for a seed.
#include <array>
#include <cstdint>
#include <string_view>

#include "puzzle/sim/SimLevel.h"

namespace simmer {

enum class SimBotKind : std::uint8_t { Greedy, Search };

// The built-in player's choice: complete a pair in the dock, else an uncovered tile whose kind
// already waits in the dock, else the uncovered tile that uncovers most. -1 when none can be tapped.
int GreedyChoice(const SimLevel& level);

// Plays a copy of the level to its end with the greedy bot, without power-ups.
SimOutcome GreedyRollout(SimLevel& level);

class SearchBot {
public:
    // The tile to tap now, or -1.
    int Choose(const SimLevel& level);

private:
    // Set once a greedy continuation is known to win: the rest of the line is the greedy one.
    bool _winningLine = false;
    std::vector<int> _candidates;
};

struct SimPlayOptions {
    SimBotKind bot = SimBotKind::Greedy;
    // Power-ups the player holds at the start, by SimPowerUp value; all zero plays without.
    std::array<int, SimPowerUpCount> powerUps{};
};

struct SimPlayResult {
    SimOutcome outcome = SimOutcome::Playing;
    int taps = 0;
    int powerUpsUsed = 0;
};

// Plays the dealt level to its end. With power-ups, one is used when the chosen tap would fill the
// dock: the extra slot first, then hint, undo and shuffle.
SimPlayResult PlayLevel(SimLevel& level, const SimPlayOptions& options, Random& random);

std::string_view ToString(SimBotKind kind);
bool SimBotKindFromString(std::string_view text, SimBotKind& out);

}  // namespace simmer
