#include "core/GameFactory.h"

#include "core/DemoGame.h"
#include "puzzle/view/PuzzleGame.h"
#include "save/DateUtils.h"

namespace simmer {

std::unique_ptr<IGame> MakeGame(const AppConfig& config) {
    if (config.demo) {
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
