#pragma once
// Which game the binary runs.
#include <memory>
#include <optional>
#include <string>

#include "platform/app/Application.h"

namespace simmer {

std::unique_ptr<IGame> MakeGame(const AppConfig& config);

// Reads --fake-clock text (round-trip date-time with offset); nullopt with the reason otherwise.
std::optional<DateTime> ParseClockText(const std::string& text, std::string& error);

}  // namespace simmer
