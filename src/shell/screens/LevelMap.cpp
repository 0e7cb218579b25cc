/*
 * Shows a long level path with a fixed set of buttons and dots that are given new levels as the
 * view scrolls. Refresh makes them on its first call, sizes the content for the whole path,
 * scrolls to the next level and binds the run around it. After that OnUpdate watches the level in
 * the middle of the view, binds another run when it nears an end, and holds or restarts the pulse.
 * A button's level is its slot plus _first, a rule that clicks, NodeButton and Bind share.
 */
#include "shell/screens/LevelMap.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRoot.h"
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

// The path swings up to 230 units to either side, one full swing taking about 7.4 levels; level 0
// sits in the centre.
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
    // The text stays valid until the next call on the same thread, so a caller that keeps it has
    // to copy it.
    static thread_local std::string name;
    name = "LevelButton_" + std::to_string(index + 1);
    return name.c_str();
}

Button* LevelMap::NodeButton(int index) const {
    const int k = index - _first;
    // Before the first Bind _first is -1. Slots past the end of a short path are inactive and
    // count as no button.
    if (_first < 0 || k < 0 || k >= static_cast<int>(_nodes.size()) || index >= _levels) {
        return nullptr;
    }
    return _nodes[static_cast<std::size_t>(k)].button;
}

float LevelMap::NodeY(int index) const {
    // Measured down from the content's top, so the content needs its height first. With 13 levels
    // the height is 3160, level 0 lies at 2960 and level 12 at 200.
    return Content().SizeDelta().y - EndMargin - NodeSpacing * static_cast<float>(index);
}

int LevelMap::RunAround(int level) const {
    // With 43 levels, level 30 gives a run from 20, while level 40 is held at 22 so that the last
    // button shows the last level, 42. A path shorter than the run starts at 0.
    return std::clamp(level - NodeCount / 2, 0, std::max(0, _levels - NodeCount));
}

void LevelMap::Build() {
    UIElement& content = Content();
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
        node.Caption();
        Image& lock = node.AddChild<Image>("Lock");
        lock.emoji = "🔒";
        Image& star = node.AddChild<Image>("Star");
        star.emoji = "⭐";
        star.SetAnchors({1.0f, 0.0f}, {1.0f, 0.0f});
        star.SetSizeDelta({54.0f, 54.0f});
        star.SetAnchoredPosition({-14.0f, 14.0f});
        // Captures the slot, not the level; _first is read at the click, so the subscription stays
        // right after a Bind.
        _clicks += node.onClick.Subscribe([this, k] { OnLevelClicked.Raise(_first + k); });
        _nodes.push_back({&node, &lock, &star});
    }
}

void LevelMap::Refresh(int maxReached) {
    if (_nodes.empty()) {
        Build();
    }
    _maxReached = maxReached;
    const int next = std::max(0, maxReached);
    _levels = next + 1 + LockedAhead;
    const float height = EndMargin * 2.0f + NodeSpacing * static_cast<float>(_levels - 1);
    Content().SetSizeDelta({0.0f, height});

    // Centre the next level in the view.
    EnsureLayout();
    const float viewHeight = Rect().h;
    SetScrollOffset({0.0f, std::clamp(NodeY(next) - viewHeight * 0.5f, 0.0f, std::max(0.0f, height - viewHeight))});
    Bind(RunAround(next));
}

void LevelMap::OnUpdate(float deltaTime) {
    ScrollView::OnUpdate(deltaTime);
    if (_first < 0) {
        return;
    }
    // The level in the middle of the view; the buttons move on once it nears an end of their run.
    constexpr int Margin = NodeCount / 4;
    const float middle = ScrollOffset().y + Rect().h * 0.5f;
    const int centre = static_cast<int>(std::lround((NodeY(0) - middle) / NodeSpacing));
    // The run from 20 to 40 is kept while the middle level is 25 to 35. Away from the ends, a new
    // run puts that level ten slots in, so small scrolls back and forth do not rebind. Near the
    // ends RunAround can give the same run again, and then nothing is bound.
    if (centre < _first + Margin || centre >= _first + NodeCount - Margin) {
        if (const int first = RunAround(centre); first != _first) {
            Bind(first);
        }
    }
    // Under a popup's card the pulse waits at rest, so that a screen showing nothing that moves is
    // left undrawn; it starts again from rest when the card goes.
    Button* node = NodeButton(std::max(0, _maxReached));
    const UIRoot* root = GetRoot();
    if (node == nullptr || root == nullptr) {
        return;
    }
    // What the pulse reaches: its largest size and the shadow under it.
    const RectF r = node->PixelRect();
    const float unit = GetCanvas() != nullptr ? GetCanvas()->ScaleFactor() : 1.0f;
    const PanelStyle& look = node->style;
    const float blur = look.shadow ? look.shadowBlur : 0.0f;
    // Growth of 7 % about the button's centre adds 3.5 % a side, which 4 % covers; the shadow
    // lengths are scaled from canvas units to pixels.
    const float mx = r.w * 0.04f + (std::fabs(look.shadowOffset.x) + blur) * unit;
    const float my = r.h * 0.04f + (std::fabs(look.shadowOffset.y) + blur) * unit;
    const bool hidden = root->HiddenUnderOpaque(*node, {r.x - mx, r.y - my, r.w + 2 * mx, r.h + 2 * my});
    if (hidden && _pulse.IsActive()) {
        _pulse.Stop();
        node->SetLocalScale(1.0f);
    } else if (!hidden && !_pulse.IsActive()) {
        Pulse(*node);
    }
}

void LevelMap::Bind(int first) {
    // The pulse holds a button, not a level, so it ends before that button is given another level.
    _pulse.Stop();
    _first = first;
    const int next = std::max(0, _maxReached);
    for (int k = 0; k + 1 < NodeCount; ++k) {
        const int i = first + k;
        for (int d = 1; d <= DotsBetween; ++d) {
            const float t = static_cast<float>(d) / (DotsBetween + 1);
            // Dots lie in the order Build made them: k = 2 and d = 3 give index 8, three quarters
            // of the way from the run's third node to its fourth.
            Image& dot = *_dots[static_cast<std::size_t>(k * DotsBetween + d - 1)];
            dot.SetActive(i + 1 < _levels);
            dot.style.color = i < _maxReached ? UITheme::Carrot : UITheme::TrackEdge;
            dot.SetAnchoredPosition(
                {PathX(i) + (PathX(i + 1) - PathX(i)) * t, NodeY(i) + (NodeY(i + 1) - NodeY(i)) * t});
        }
    }

    for (int k = 0; k < NodeCount; ++k) {
        const int i = first + k;
        const Node& parts = _nodes[static_cast<std::size_t>(k)];
        Button& node = *parts.button;
        node.SetActive(i < _levels);
        const NodeState state = StateOf(i, _maxReached);
        const float size = state == NodeState::Next ? NextNodeSize : NodeSize;
        node.SetName(ButtonNameFor(i));
        node.SetLook(state == NodeState::Done   ? ButtonLook::Primary
                     : state == NodeState::Next ? ButtonLook::Secondary
                                                : ButtonLook::Card);
        node.style.cornerRadius = size * 0.5f;
        node.SetSizeDelta({size, size});
        node.SetAnchoredPosition({PathX(i), NodeY(i)});
        // The stopped pulse may have left the button part-way through its swell.
        node.SetLocalScale(1.0f);
        node.Caption().SetFontSize(state == NodeState::Next ? 72.0f : 56.0f);
        node.Caption().SetText(state == NodeState::Locked ? std::string() : std::to_string(i + 1));
        node.SetInteractable(state != NodeState::Locked);
        parts.lock->SetActive(state == NodeState::Locked);
        parts.lock->Stretch(size * 0.28f, size * 0.26f, size * 0.28f, size * 0.30f);
        parts.star->SetActive(state == NodeState::Done);
    }

    if (Button* node = NodeButton(next)) {
        Pulse(*node);
    }
}

void LevelMap::Pulse(Button& node) {
    Button* pulsing = &node;
    _pulse = UIAnimations::Value(
        node, 1.0f, 1.07f, 0.9f, [pulsing](float s) { pulsing->SetLocalScale(s); }, Ease::SineInOut);
    _pulse.SetLoops(-1, true);
}

}  // namespace simmer
