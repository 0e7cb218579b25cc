#pragma once
// Game time as the frame loop advances it. Animations, delays and routines run on it; the headless
// harness steps it by exact amounts.
#include <cstdint>

namespace simmer {

struct GameTime {
    float deltaTime = 0.0f;          // scaled seconds since the previous frame
    float unscaledDeltaTime = 0.0f;  // real seconds since the previous frame
    double time = 0.0;               // scaled seconds since start
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0;

    // Starts a new frame that lasted `unscaledSeconds` of real time.
    void Advance(float unscaledSeconds) {
        unscaledDeltaTime = unscaledSeconds;
        deltaTime = unscaledSeconds * timeScale;
        time += deltaTime;
        unscaledTime += unscaledSeconds;
        ++frameCount;
    }
};

}  // namespace simmer
