#pragma once
// Popups that come on their own (the update notice, the lost-connection notice, the welcome-back
// reward, the rating prompt) take turns: one at a time, each only while the gate says the screen
// is free (the main menu is shown, no page is opening or closing and no popup is open) and nothing
// holds them back (a tutorial step, a full-screen panel). When several wait, the one whose turn
// comes first in PopupTurn opens first; popups of one turn open in the order asked. Without a
// running queue (no game scene, as in small tests) a popup opens at once.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace simmer {

class Popup;

// The order of popups due at once: what stops play, then what pays, then what asks.
enum class PopupTurn {
    Update = 0,
    NoConnection = 1,
    Welcome = 2,
    Rating = 3,
};

class PopupQueue {
public:
    struct Entry {
        std::string name;
        std::function<void()> open;
        std::function<bool()> isOpen;
        PopupTurn turn = PopupTurn::Rating;
    };

    PopupQueue() = default;
    ~PopupQueue();
    PopupQueue(const PopupQueue&) = delete;
    PopupQueue& operator=(const PopupQueue&) = delete;

    // The queue of the running game scene, or null.
    static PopupQueue* instance;
    // Through the running queue, or at once without one.
    static void Request(std::string name, PopupTurn turn, std::function<void()> open, std::function<bool()> isOpen);
    // A popup window, under its own name: opened, and done once closed.
    static void Request(Popup& popup, PopupTurn turn);
    // A waiting popup that is no longer due leaves the queue (one on screen is closed by its owner).
    static void Withdraw(const std::string& name);
    // While `busy` answers true, no waiting popup opens. The owner removes its holds before it goes.
    static void Hold(const void* owner, std::function<bool()> busy);
    static void Release(const void* owner);

    // True while a waiting popup may open.
    std::function<bool()> gate;

    void Enqueue(Entry entry);
    void Remove(const std::string& name);
    void AddHold(const void* owner, std::function<bool()> busy);
    void RemoveHolds(const void* owner);
    // Once a frame: lets the next popup open when the one shown has closed and the screen is free.
    void Update();
    // Name of the popup shown through the queue, empty when none is.
    std::string Showing() const { return _showing ? _showing->name : std::string(); }
    std::size_t Waiting() const { return _waiting.size(); }
    // Drops what waits or shows; holds stay until their owners release them.
    void Clear();

private:
    struct HoldEntry {
        const void* owner;
        std::function<bool()> busy;
    };
    std::deque<Entry> _waiting;
    std::optional<Entry> _showing;
    std::vector<HoldEntry> _holds;

    bool Free() const;
};

}  // namespace simmer
