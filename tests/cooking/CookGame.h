#pragma once
// The whole game as the binary runs it (tab bar, live-ops, ads, cooking), booted on the harness
// past the first-level tutorial and the licence, with helpers to reach the cooking pieces.
#include <memory>
#include <string>

#include "GameModules/CookingSystem/Cook.h"
#include "harness/GameHarness.h"

namespace simmer::test {

class CookGame {
public:
    CookGame();

    // Boots and waits out the loading screen; false with the reason in LastError().
    bool Boot();
    bool Restart();
    Cook& Root();
    // Taps by name and lets the press settle; false with the reason.
    bool Tap(const std::string& name);
    const std::string& LastError() const { return harness->LastError(); }

    std::unique_ptr<GameHarness> harness;
};

}  // namespace simmer::test
