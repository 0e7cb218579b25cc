#pragma once
// Popups that come on their own (the rating prompt after a level, for one) take turns: one at a
// time, in the order they were asked for, each only while the gate says the screen is free (the
// main menu is shown, no page is opening or closing and no popup is open). Without a running
// queue (no game scene, as in small tests) a popup opens at once.
#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace simmer {

class PopupQueue {
public:
    struct Entry {
        std::string name;
        std::function<void()> open;
        std::function<bool()> isOpen;
    };

    PopupQueue() = default;
    ~PopupQueue();
    PopupQueue(const PopupQueue&) = delete;
    PopupQueue& operator=(const PopupQueue&) = delete;

    // The queue of the running game scene, or null.
    static PopupQueue* instance;
    // Through the running queue, or at once without one.
    static void Request(std::string name, std::function<void()> open, std::function<bool()> isOpen);

    // True while a waiting popup may open.
    std::function<bool()> gate;

    void Enqueue(Entry entry);
    // Once a frame: lets the next popup open when the one shown has closed and the gate is open.
    void Update();
    // Name of the popup shown through the queue, empty when none is.
    std::string Showing() const { return _showing ? _showing->name : std::string(); }
    std::size_t Waiting() const { return _waiting.size(); }
    void Clear();

private:
    std::deque<Entry> _waiting;
    std::optional<Entry> _showing;
};

}  // namespace simmer
