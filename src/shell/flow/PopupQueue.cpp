/*
 * Keeps requested popups in a list ordered by turn and opens the front one from Update when the
 * previous has closed and nothing blocks the screen. The static calls act on the registered queue;
 * without one, Request opens the popup directly and the others do nothing.
 */
#include "shell/flow/PopupQueue.h"

#include <algorithm>

#include "platform/ui/Popup.h"

namespace simmer {

PopupQueue* PopupQueue::instance = nullptr;

// Clears the pointer only if it is this queue's own, so destroying another queue leaves the
// registered one in place.
PopupQueue::~PopupQueue() {
    if (instance == this) {
        instance = nullptr;
    }
}

void PopupQueue::Request(std::string name, PopupTurn turn, std::function<void()> open, std::function<bool()> isOpen) {
    if (instance == nullptr) {
        open();
        return;
    }
    instance->Enqueue({std::move(name), std::move(open), std::move(isOpen), turn});
}

// Both callbacks keep a raw pointer, so the popup must outlive its entry, waiting or showing.
void PopupQueue::Request(Popup& popup, PopupTurn turn) {
    Popup* window = &popup;
    Request(
        popup.Name(), turn, [window] { window->Open(); }, [window] { return window->IsOpen(); });
}

void PopupQueue::Withdraw(const std::string& name) {
    if (instance != nullptr) {
        instance->Remove(name);
    }
}

void PopupQueue::Hold(const void* owner, std::function<bool()> busy) {
    if (instance != nullptr) {
        instance->AddHold(owner, std::move(busy));
    }
}

void PopupQueue::Release(const void* owner) {
    if (instance != nullptr) {
        instance->RemoveHolds(owner);
    }
}

void PopupQueue::Enqueue(Entry entry) {
    // A popup asked for again while it waits keeps its place; while it shows, it is not asked twice.
    if (_showing && _showing->name == entry.name && _showing->isOpen && _showing->isOpen()) {
        return;
    }
    if (std::any_of(_waiting.begin(), _waiting.end(), [&](const Entry& e) { return e.name == entry.name; })) {
        return;
    }
    // After every popup of its own turn or an earlier one.
    const auto at = std::find_if(_waiting.begin(), _waiting.end(), [&](const Entry& e) { return e.turn > entry.turn; });
    // With turns 0, 2 and 3 waiting, a new 2 goes in just before the 3; if no later turn waits, it
    // goes to the end.
    _waiting.insert(at, std::move(entry));
}

void PopupQueue::Remove(const std::string& name) {
    std::erase_if(_waiting, [&](const Entry& e) { return e.name == name; });
}

void PopupQueue::AddHold(const void* owner, std::function<bool()> busy) {
    _holds.push_back({owner, std::move(busy)});
}

void PopupQueue::RemoveHolds(const void* owner) {
    std::erase_if(_holds, [owner](const HoldEntry& h) { return h.owner == owner; });
}

// An unset gate counts as open, and a hold without a busy function blocks nothing.
bool PopupQueue::Free() const {
    if (gate && !gate()) {
        return false;
    }
    return std::none_of(_holds.begin(), _holds.end(), [](const HoldEntry& h) { return h.busy && h.busy(); });
}

void PopupQueue::Update() {
    if (_showing && _showing->isOpen && _showing->isOpen()) {
        return;
    }
    // An entry without an isOpen function is dropped here on the first Update after it opened,
    // since nothing can tell when it closes.
    _showing.reset();
    if (_waiting.empty() || !Free()) {
        return;
    }
    _showing = std::move(_waiting.front());
    _waiting.pop_front();
    // The entry has already left the waiting list, so the callback may request further popups
    // without upsetting the removal.
    _showing->open();
}

// Only forgets the popup on screen and does not close it.
void PopupQueue::Clear() {
    _waiting.clear();
    _showing.reset();
}

}  // namespace simmer
