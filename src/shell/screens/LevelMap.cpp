#include "shell/screens/LevelMap.h"

#include <cmath>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/UITheme.h"
#include "shell/flow/UIAnimations.h"

namespace simmer {

namespace {
constexpr float EndMargin = 200.0f;
constexpr int DotsBetween = 3;
constexpr float DotSize = 22.0f;
}  // namespace

LevelMap::LevelMap(std::string name) : ScrollView(std::move(name), true) {
    showScrollBar = false;
    movement = ScrollMovement::Elastic;
}

LevelMap::~LevelMap() {
    _pulse.Stop();
}

float LevelMap::PathX(int index) {
    return 230.0f * std::sin(static_cast<float>(index) * 0.85f);
}

LevelMap::NodeState LevelMap::StateOf(int index, int maxReached) {
    if (index < maxReached) {
        return NodeState::Done;
    }
    return index == maxReached ? NodeState::Next : NodeState::Locked;
}

const char* LevelMap::ButtonNameFor(int index) {
    static thread_local std::string name;
    name = "LevelButton_" + std::to_string(index + 1);
    return name.c_str();
}

Button* LevelMap::NodeButton(int index) const {
    return index >= 0 && index < static_cast<int>(_nodes.size()) ? _nodes[static_cast<std::size_t>(index)] : nullptr;
}

void LevelMap::Refresh(int maxReached) {
    _pulse.Stop();
    _clicks.Clear();
    _nodes.clear();
    _maxReached = maxReached;
    UIElement& content = Content();
    content.DestroyChildren();

    const int count = std::max(0, maxReached) + 1 + LockedAhead;
    const float height = EndMargin * 2.0f + NodeSpacing * static_cast<float>(count - 1);
    content.SetSizeDelta({0.0f, height});
    auto nodeY = [height](int i) { return height - EndMargin - NodeSpacing * static_cast<float>(i); };

    // The dotted path first, so the buttons sit on top of it.
    for (int i = 0; i + 1 < count; ++i) {
        for (int d = 1; d <= DotsBetween; ++d) {
            const float t = static_cast<float>(d) / (DotsBetween + 1);
            const float x = PathX(i) + (PathX(i + 1) - PathX(i)) * t;
            const float y = nodeY(i) + (nodeY(i + 1) - nodeY(i)) * t;
            Image& dot = content.AddChild<Image>("PathDot");
            dot.style.color = i < maxReached ? UITheme::Carrot : UITheme::TrackEdge;
            dot.style.cornerRadius = DotSize * 0.5f;
            dot.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            dot.SetSizeDelta({DotSize, DotSize});
            dot.SetAnchoredPosition({x, y});
            dot.SetCulledOutsideClip(1.0f);
        }
    }

    for (int i = 0; i < count; ++i) {
        const NodeState state = StateOf(i, maxReached);
        const float size = state == NodeState::Next ? NextNodeSize : NodeSize;
        const ButtonLook look = state == NodeState::Done   ? ButtonLook::Primary
                                : state == NodeState::Next ? ButtonLook::Secondary
                                                           : ButtonLook::Card;
        Button& node = content.AddChild<Button>(ButtonNameFor(i), std::to_string(i + 1), look);
        node.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        node.SetSizeDelta({size, size});
        node.SetAnchoredPosition({PathX(i), nodeY(i)});
        node.style.cornerRadius = size * 0.5f;
        // The map grows a node per level reached: only the ones in view are drawn. Half a node of
        // margin covers the star on its corner and the pulse.
        node.SetCulledOutsideClip(0.5f);
        node.Caption().SetFontSize(state == NodeState::Next ? 72.0f : 56.0f);
        if (state == NodeState::Locked) {
            node.SetInteractable(false);
            node.Caption().SetText({});
            Image& lock = node.AddChild<Image>("Lock");
            lock.emoji = "🔒";
            lock.Stretch(size * 0.28f, size * 0.26f, size * 0.28f, size * 0.30f);
        } else {
            _clicks += node.onClick.Subscribe([this, i] { OnLevelClicked.Raise(i); });
        }
        if (state == NodeState::Done) {
            Image& star = node.AddChild<Image>("Star");
            star.emoji = "⭐";
            star.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
            star.SetSizeDelta({54.0f, 54.0f});
            star.SetAnchoredPosition({-14.0f, 14.0f});
        }
        _nodes.push_back(&node);
    }

    // Centre the next level in the view.
    EnsureLayout();
    const float viewHeight = Rect().h;
    const float target = nodeY(std::max(0, maxReached)) - viewHeight * 0.5f;
    SetScrollOffset({0.0f, std::clamp(target, 0.0f, std::max(0.0f, height - viewHeight))});

    if (Button* next = NodeButton(std::max(0, maxReached))) {
        _pulse = UIAnimations::Value(
            *next, 1.0f, 1.07f, 0.9f, [next](float s) { next->SetLocalScale(s); }, Ease::SineInOut);
        _pulse.SetLoops(-1, true);
    }
}

}  // namespace simmer
