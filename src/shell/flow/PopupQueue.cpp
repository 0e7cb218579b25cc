#include "shell/flow/PopupQueue.h"

namespace simmer {

PopupQueue* PopupQueue::instance = nullptr;

PopupQueue::~PopupQueue() {
    if (instance == this) {
        instance = nullptr;
    }
}

void PopupQueue::Request(std::string name, std::function<void()> open, std::function<bool()> isOpen) {
    if (instance == nullptr) {
        open();
        return;
    }
    instance->Enqueue({std::move(name), std::move(open), std::move(isOpen)});
}

void PopupQueue::Enqueue(Entry entry) {
    // A popup asked for again while it waits keeps its place.
    for (const Entry& waiting : _waiting) {
        if (waiting.name == entry.name) {
            return;
        }
    }
    _waiting.push_back(std::move(entry));
}

void PopupQueue::Update() {
    if (_showing && _showing->isOpen && _showing->isOpen()) {
        return;
    }
    _showing.reset();
    if (_waiting.empty() || (gate && !gate())) {
        return;
    }
    _showing = std::move(_waiting.front());
    _waiting.pop_front();
    _showing->open();
}

void PopupQueue::Clear() {
    _waiting.clear();
    _showing.reset();
}

}  // namespace simmer
