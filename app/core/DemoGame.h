#pragma once
// A small scene that shows the engine working: sprites in sorting order, an eased tween, a button
// and emoji pictures. The binary opens it until the game's own screens exist.
#include <memory>

#include "platform/app/Application.h"

namespace simmer {

std::unique_ptr<IGame> MakeDemoGame();

}  // namespace simmer
