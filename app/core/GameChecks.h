#pragma once
// The script commands the game binary adds: "check" (the game's state is sound: counts never
// negative or past their caps, tiles conserved, a board that never locks, no unexpected error
// line in the log) and "tap-nth N" (tap one of the things on screen a tap would take).
#include <string>
#include <vector>

namespace simmer {

class Application;

bool RunGameCheckCommand(Application& app, const std::vector<std::string>& words, std::string& error);
// Starts collecting error lines for "check" (call before the game starts) and, with `announce`,
// prints "@level ended" on standard output as each level is won or lost.
void WatchGameForChecks(bool announce);

}  // namespace simmer
