/*
 * Keeps a list of timed messages, oldest first, and derives each one's alpha and height from its
 * age. Show, Hide and Update change the list or the ages and then call Refresh, which recomputes
 * the drawn values from scratch, so those never accumulate errors.
 */
#include "utilities/FloatingMessages.h"

#include <algorithm>

#include "utilities/Math.h"

namespace simmer {

std::uint64_t FloatingMessages::Show(std::string text, float duration) {
    duration = std::max(duration, 0.0f);
    const auto same =
        std::find_if(_messages.begin(), _messages.end(), [&](const Message& m) { return m.text == text; });
    if (same != _messages.end()) {
        // Repeated taps on a failing button must not pile up copies: the message moves to the front
        // and starts over.
        Message again = std::move(*same);
        // The message was moved out first because erasing invalidates `same`. It keeps its id, so
        // an id handed out earlier still hides it.
        _messages.erase(same);
        again.age = 0.0f;
        again.duration = duration;
        _messages.push_back(std::move(again));
    } else {
        if (_style.maxVisible > 0 && _messages.size() >= _style.maxVisible) {
            // Leaves room for the new message: with maxVisible = 3 and three messages up, the
            // newest two stay. A maxVisible of 0 means no limit.
            _messages.erase(_messages.begin(), _messages.end() - static_cast<std::ptrdiff_t>(_style.maxVisible - 1));
        }
        _messages.push_back(Message{_nextId++, std::move(text), duration});
    }
    Refresh();
    // Both branches put the shown message at the back.
    return _messages.back().id;
}

void FloatingMessages::Hide(std::uint64_t id) {
    std::erase_if(_messages, [id](const Message& m) { return m.id == id; });
    Refresh();
}

void FloatingMessages::Clear() {
    _messages.clear();
}

void FloatingMessages::Update(float deltaTime) {
    for (Message& m : _messages) {
        m.age += std::max(deltaTime, 0.0f);
    }
    // A message of zero duration survives until the first Update, whatever the delta.
    std::erase_if(_messages, [](const Message& m) { return m.age >= m.duration; });
    Refresh();
}

bool FloatingMessages::IsShowing(std::string_view text) const {
    return std::any_of(_messages.begin(), _messages.end(), [&](const Message& m) { return m.text == text; });
}

void FloatingMessages::Refresh() {
    const std::size_t count = _messages.size();
    for (std::size_t i = 0; i < count; ++i) {
        Message& m = _messages[i];
        // Short messages shrink both fades in proportion so they still reach full alpha.
        float fadeIn = _style.fadeInSeconds;
        float fadeOut = _style.fadeOutSeconds;
        if (fadeIn + fadeOut > m.duration && fadeIn + fadeOut > 0.0f) {
            // A 0.25 s message with fades of 0.2 and 0.3 gets k = 0.5, so it fades in for 0.1 s
            // and out for 0.15 s.
            const float k = m.duration / (fadeIn + fadeOut);
            fadeIn *= k;
            fadeOut *= k;
        }
        const float remaining = m.duration - m.age;
        float alpha = 1.0f;
        if (fadeIn > 0.0f && m.age < fadeIn) {
            alpha = m.age / fadeIn;
        }
        if (fadeOut > 0.0f && remaining < fadeOut) {
            alpha = std::min(alpha, remaining / fadeOut);
        }
        m.alpha = Clamp01(alpha);
        const float life = m.duration > 0.0f ? m.age / m.duration : 1.0f;
        const auto olderThanNewest = static_cast<float>(count - 1 - i);
        // The newest message has no stacking offset. With a spacing of 90, the oldest of three
        // sits 180 higher, plus its own rise.
        m.offsetY = _style.risePixels * Evaluate(_style.riseEase, life) + _style.stackSpacing * olderThanNewest;
    }
}

}  // namespace simmer
