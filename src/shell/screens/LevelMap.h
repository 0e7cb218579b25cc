#pragma once
// The level map of the main menu: a winding path of level buttons in a scroll view, the lowest
// level at the bottom. Levels already reached can be replayed, the next one is highlighted, the
// ones after it are locked. A tap on an open level raises OnLevelClicked with its 0-based index.
// The map always holds the same number of buttons: the last ShownBehind levels done, the next one
// and locked ones after it, so that neither its memory nor its rebuild grows with the levels played.
#include <vector>

#include "platform/ui/ScrollView.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class Button;
class Image;

class LevelMap : public ScrollView {
public:
    static constexpr int ShownBehind = 20;
    static constexpr int LockedAhead = 12;
    static constexpr int NodeCount = ShownBehind + 1 + LockedAhead;
    static constexpr float NodeSpacing = 230.0f;
    static constexpr float NodeSize = 150.0f;
    static constexpr float NextNodeSize = 190.0f;

    explicit LevelMap(std::string name = "LevelMap");
    ~LevelMap() override;

    // Rebuilds the path for this first never-completed level and scrolls it into view.
    void Refresh(int maxReached);

    enum class NodeState { Done, Next, Locked };
    static NodeState StateOf(int index, int maxReached);
    static const char* ButtonNameFor(int index);

    int MaxReached() const { return _maxReached; }
    // The lowest 0-based level on the map.
    int FirstShown() const { return _first; }
    // The button of a 0-based level, or null when the map does not show it.
    Button* NodeButton(int index) const;

    Event<int> OnLevelClicked;

private:
    struct Node {
        Button* button = nullptr;
        Image* lock = nullptr;
        Image* star = nullptr;
    };
    std::vector<Node> _nodes;
    std::vector<Image*> _dots;
    SubscriptionBag _clicks;
    TweenHandle _pulse;
    int _maxReached = -1;
    int _first = 0;

    // The buttons and the dotted path between them, restyled by each Refresh.
    void Build();
    // Horizontal place of a node on the path, in canvas units from the centre.
    static float PathX(int index);
};

}  // namespace simmer
