#pragma once
// Counts the seconds a level is played while it runs; the in-level screen shows GetTime() every
// frame and the complete screen and analytics read it when the level ends.
#include <string>
#include <string_view>

namespace simmer {

class Label;

class LevelTimer {
public:
    static constexpr std::string_view CompletedMessage = "Level completed in: ";

    float timer = 0.0f;
    bool stop = true;

    void Reset() { timer = 0.0f; }
    void Play() { stop = false; }
    // Stops counting and logs how long the level took.
    void Stop();
    // Adds the frame time while running and refreshes the label, when one is attached.
    void Update(float deltaTime);
    // t + 1 s as "mm:ss", so a fresh timer reads 00:01.
    std::string GetTime() const;

    void SetLabel(Label* label) { _label = label; }

private:
    Label* _label = nullptr;
};

}  // namespace simmer
