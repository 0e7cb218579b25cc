#pragma once
// The level map of the main menu: a winding path of level buttons in a scroll view, the lowest
// level at the bottom. Levels already reached can be replayed, the next one is highlighted, the
// ones after it are locked. A tap on an open level raises OnLevelClicked with its 0-based index.
// The path runs over every level reached, but the map holds a fixed run of buttons that follows
// the view as it scrolls, so that neither its memory nor its refresh grows with the levels played.
#include <vector>

#include "platform/ui/ScrollView.h"
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class Button;
class Image;

class LevelMap : public ScrollView {
public:
    static constexpr int LockedAhead = 12;
    // Buttons the map holds; the view shows about six.
    static constexpr int NodeCount = 21;
    static constexpr float NodeSpacing = 230.0f;
    static constexpr float NodeSize = 150.0f;
    static constexpr float NextNodeSize = 190.0f;

    explicit LevelMap(std::string name = "LevelMap");
    ~LevelMap() override;

    // Lays the path out for this first never-completed level and scrolls it into view.
    void Refresh(int maxReached);

    enum class NodeState { Done, Next, Locked };
    static NodeState StateOf(int index, int maxReached);
    static const char* ButtonNameFor(int index);

    int MaxReached() const { return _maxReached; }
    // Levels on the path: those reached, the next one and the locked ones after it.
    int LevelCount() const { return _levels; }
    // The lowest 0-based level that has a button now.
    int FirstBound() const { return _first; }
    // The button of a 0-based level, or null when no button shows it now (scrolled far away).
    Button* NodeButton(int index) const;

    Event<int> OnLevelClicked;

protected:
    void OnUpdate(float deltaTime) override;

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
    int _levels = 0;
    int _first = -1;

    // The buttons and the dotted path between them, made once.
    void Build();
    // Gives the buttons the levels from `first` on: place, look, caption, lock and star.
    void Bind(int first);
    // The next level's button swells and shrinks from rest, for ever.
    void Pulse(Button& node);
    // The first level of a run of buttons centred on `level`, kept on the path.
    int RunAround(int level) const;
    // Vertical place of a level on the path, in the content's units.
    float NodeY(int index) const;
    // Horizontal place of a node on the path, in canvas units from the centre.
    static float PathX(int index);
};

}  // namespace simmer
