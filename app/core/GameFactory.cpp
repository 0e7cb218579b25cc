#include "core/GameFactory.h"

#include <cstdlib>
#include <string_view>

#include "core/DemoGame.h"
#include "puzzle/view/PuzzleGame.h"
#include "save/DateUtils.h"

namespace simmer {

// The engine demo stays reachable with SIMMER_DEMO=1 in the environment.
std::unique_ptr<IGame> MakeGame(const AppConfig& /*config*/) {
    const char* demo = std::getenv("SIMMER_DEMO");
    if (demo != nullptr && std::string_view(demo) == "1") {
        return MakeDemoGame();
    }
    return MakePuzzleGame();
}

std::optional<DateTime> ParseClockText(const std::string& text, std::string& error) {
    DateTime result;
    if (!DateUtils::TryParseDateTime(text, result)) {
        error =
            "--fake-clock takes a round-trip date-time with its offset, for example "
            "2026-05-01T13:45:10.0000000+02:00, not \"" +
            text + "\"";
        return std::nullopt;
    }
    return result;
}

}  // namespace simmer
