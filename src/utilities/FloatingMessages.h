#pragma once
// Short messages shown over the screen for a while ("Network error. Please try again later" for
// 1.5 s). This is the model: it times each message and works out its fade and rise; the UI layer
// draws Visible() every frame.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "utilities/Easing.h"

namespace simmer {

struct FloatingMessageStyle {
    float fadeInSeconds = 0.2f;
    float fadeOutSeconds = 0.3f;
    float risePixels = 50.0f;  // how far a message climbs over its life, at the 1080 x 1920 reference
    Ease riseEase = Ease::SineOut;
    float stackSpacing = 90.0f;  // older messages sit this much higher than each newer one
    std::size_t maxVisible = 3;  // the oldest goes first when a new one would exceed this
};

class FloatingMessages {
public:
    static constexpr float DefaultDuration = 1.5f;

    struct Message {
        std::uint64_t id = 0;
        std::string text;
        float duration = DefaultDuration;
        float age = 0.0f;
        float alpha = 0.0f;    // 0 .. 1
        float offsetY = 0.0f;  // upwards from the message anchor: the rise plus the stacking
    };

    explicit FloatingMessages(FloatingMessageStyle style = {}) : _style(style) {}

    // Shows `text` for `duration` seconds. The same text while it is still up restarts it instead of
    // stacking a copy. Returns the message id.
    std::uint64_t Show(std::string text, float duration = DefaultDuration);
    void Hide(std::uint64_t id);
    void Clear();

    // Ages every message by `deltaTime` seconds (the caller picks game or real time) and drops the
    // ones that are over.
    void Update(float deltaTime);

    // Current messages, newest last, with their alpha and offset as of the last Update or Show.
    const std::vector<Message>& Visible() const { return _messages; }
    bool IsShowing(std::string_view text) const;
    const FloatingMessageStyle& Style() const { return _style; }

private:
    void Refresh();

    FloatingMessageStyle _style;
    std::vector<Message> _messages;
    std::uint64_t _nextId = 1;
};

}  // namespace simmer
