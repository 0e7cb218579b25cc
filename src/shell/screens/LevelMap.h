#pragma once
// The level map of the main menu: a winding path of level buttons in a scroll view, level 1 at
// the bottom. Levels already reached can be replayed, the next one is highlighted, the ones after
// it are locked. A tap on an open level raises OnLevelClicked with its 0-based index.
#include <vector>

#include "platform/ui/ScrollView.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class Button;

class LevelMap : public ScrollView {
public:
    static constexpr int LockedAhead = 12;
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
    // The button of a 0-based level, or null when the map does not show it.
    Button* NodeButton(int index) const;

    Event<int> OnLevelClicked;

private:
    std::vector<Button*> _nodes;
    SubscriptionBag _clicks;
    TweenHandle _pulse;
    int _maxReached = -1;

    // Horizontal place of a node on the path, in canvas units from the centre.
    static float PathX(int index);
};

}  // namespace simmer
