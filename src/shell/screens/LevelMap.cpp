#include "shell/screens/LevelMap.h"

#include <algorithm>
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
    const int i = index - _first;
    return i >= 0 && i < static_cast<int>(_nodes.size()) ? _nodes[static_cast<std::size_t>(i)].button : nullptr;
}

void LevelMap::Build() {
    UIElement& content = Content();
    const float height = EndMargin * 2.0f + NodeSpacing * static_cast<float>(NodeCount - 1);
    content.SetSizeDelta({0.0f, height});
    // The dotted path first, so the buttons sit on top of it.
    for (int i = 0; i + 1 < NodeCount; ++i) {
        for (int d = 1; d <= DotsBetween; ++d) {
            Image& dot = content.AddChild<Image>("PathDot");
            dot.style.cornerRadius = DotSize * 0.5f;
            dot.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
            dot.SetSizeDelta({DotSize, DotSize});
            dot.SetCulledOutsideClip(1.0f);
            _dots.push_back(&dot);
        }
    }
    for (int k = 0; k < NodeCount; ++k) {
        Button& node = content.AddChild<Button>("LevelButton");
        node.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        // Only the nodes in view are drawn. Half a node of margin covers the star on its corner and
        // the pulse.
        node.SetCulledOutsideClip(0.5f);
        Image& lock = node.AddChild<Image>("Lock");
        lock.emoji = "🔒";
        Image& star = node.AddChild<Image>("Star");
        star.emoji = "⭐";
        star.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
        star.SetSizeDelta({54.0f, 54.0f});
        star.SetAnchoredPosition({-14.0f, 14.0f});
        _clicks += node.onClick.Subscribe([this, k] { OnLevelClicked.Raise(_first + k); });
        _nodes.push_back({&node, &lock, &star});
    }
}

void LevelMap::Refresh(int maxReached) {
    // Built once and restyled after: the menu shows the map after every level, and rebuilding it
    // would scatter its new parts over memory the level just freed.
    if (_nodes.empty()) {
        Build();
    }
    _pulse.Stop();
    _maxReached = maxReached;
    const int next = std::max(0, maxReached);
    _first = std::max(0, next - ShownBehind);
    const float height = Content().SizeDelta().y;
    // By place on the map, so the path keeps its shape as the window moves up it.
    auto nodeY = [height](int k) { return height - EndMargin - NodeSpacing * static_cast<float>(k); };

    for (int k = 0; k + 1 < NodeCount; ++k) {
        const int i = _first + k;
        for (int d = 1; d <= DotsBetween; ++d) {
            const float t = static_cast<float>(d) / (DotsBetween + 1);
            Image& dot = *_dots[static_cast<std::size_t>(k * DotsBetween + d - 1)];
            dot.style.color = i < maxReached ? UITheme::Carrot : UITheme::TrackEdge;
            dot.SetAnchoredPosition(
                {PathX(i) + (PathX(i + 1) - PathX(i)) * t, nodeY(k) + (nodeY(k + 1) - nodeY(k)) * t});
        }
    }

    for (int k = 0; k < NodeCount; ++k) {
        const int i = _first + k;
        const NodeState state = StateOf(i, maxReached);
        const float size = state == NodeState::Next ? NextNodeSize : NodeSize;
        const Node& parts = _nodes[static_cast<std::size_t>(k)];
        Button& node = *parts.button;
        node.SetName(ButtonNameFor(i));
        node.SetLook(state == NodeState::Done   ? ButtonLook::Primary
                     : state == NodeState::Next ? ButtonLook::Secondary
                                                : ButtonLook::Card);
        node.SetSizeDelta({size, size});
        node.SetAnchoredPosition({PathX(i), nodeY(k)});
        node.SetLocalScale(1.0f);
        node.Caption().SetFontSize(state == NodeState::Next ? 72.0f : 56.0f);
        node.Caption().SetText(state == NodeState::Locked ? std::string() : std::to_string(i + 1));
        // After the caption: making it sets the look again.
        node.style.cornerRadius = size * 0.5f;
        node.SetInteractable(state != NodeState::Locked);
        parts.lock->SetActive(state == NodeState::Locked);
        parts.lock->Stretch(size * 0.28f, size * 0.26f, size * 0.28f, size * 0.30f);
        parts.star->SetActive(state == NodeState::Done);
    }

    // Centre the next level in the view.
    EnsureLayout();
    const float viewHeight = Rect().h;
    const float target = nodeY(next - _first) - viewHeight * 0.5f;
    SetScrollOffset({0.0f, std::clamp(target, 0.0f, std::max(0.0f, height - viewHeight))});

    if (Button* node = NodeButton(next)) {
        _pulse = UIAnimations::Value(
            *node, 1.0f, 1.07f, 0.9f, [node](float s) { node->SetLocalScale(s); }, Ease::SineInOut);
        _pulse.SetLoops(-1, true);
    }
}

}  // namespace simmer
