#pragma once
// A pool of list items: Get re-activates a queued item (moving it under the container) or makes a
// new one there; Return deactivates and queues it. Items are never destroyed by the pool; they
// belong to the UI tree they were made in.
#include <deque>
#include <functional>

#include "platform/ui/UIElement.h"

namespace simmer {

template <class Item>
class UIItemPool {
public:
    using Factory = std::function<Item&(UIElement& container)>;
    explicit UIItemPool(Factory factory) : _factory(std::move(factory)) {}

    Item& Get(UIElement& container) {
        if (_queue.empty()) {
            return _factory(container);
        }
        Item* item = _queue.front();
        _queue.pop_front();
        if (item->Parent() != &container) {
            item->MoveTo(container);
        } else {
            item->SetAsLastSibling();
        }
        item->SetActive(true);
        return *item;
    }

    void Return(Item& item) {
        item.SetActive(false);
        for (Item* queued : _queue) {
            if (queued == &item) {
                return;
            }
        }
        _queue.push_back(&item);
    }

    std::size_t Queued() const { return _queue.size(); }

private:
    Factory _factory;
    std::deque<Item*> _queue;
};

}  // namespace simmer
