#pragma once
// Multicast events. An event starts empty, so raising never needs a check. Subscribing returns a
// token that unsubscribes when it is destroyed or reset; tokens may outlive the event. Handlers may
// subscribe or unsubscribe (themselves or others) while the event is being raised: a handler removed
// during a raise is not called afterwards, and one added during a raise is first called next time.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace simmer {

namespace detail {
class EventCoreBase {
public:
    virtual ~EventCoreBase() = default;
    virtual void Remove(std::uint64_t id) = 0;
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, std::uint64_t id) : _core(std::move(core)), _id(id) {}
    ~Subscription() { Reset(); }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept : _core(std::move(other._core)), _id(other._id) { other._id = 0; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _core = std::move(other._core);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }

    void Reset() {
        if (_id != 0) {
            if (auto core = _core.lock()) {
                core->Remove(_id);
            }
            _id = 0;
            _core.reset();
        }
    }
    bool IsActive() const { return _id != 0 && !_core.expired(); }

private:
    std::weak_ptr<detail::EventCoreBase> _core;
    std::uint64_t _id = 0;
};

// Holds many subscriptions for one owner; everything unsubscribes when it goes.
class SubscriptionBag {
public:
    void Add(Subscription s) { _items.push_back(std::move(s)); }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    void Clear() { _items.clear(); }
    std::size_t Size() const { return _items.size(); }

private:
    std::vector<Subscription> _items;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : _core(std::make_shared<Core>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        const std::uint64_t id = ++_core->nextId;
        _core->slots.push_back(std::make_shared<Slot>(Slot{id, std::move(handler), true}));
        return Subscription(_core, id);
    }

    // Calls every handler subscribed before this raise began, in subscription order.
    void Raise(Args... args) const {
        auto core = _core;  // keeps the slots alive if a handler destroys the owner
        ++core->raiseDepth;
        const std::size_t count = core->slots.size();
        for (std::size_t i = 0; i < count && i < core->slots.size(); ++i) {
            std::shared_ptr<Slot> slot = core->slots[i];
            if (slot->alive) {
                slot->handler(args...);
            }
        }
        if (--core->raiseDepth == 0 && core->dirty) {
            core->Compact();
        }
    }
    void operator()(Args... args) const { Raise(args...); }

    std::size_t HandlerCount() const {
        std::size_t n = 0;
        for (const auto& s : _core->slots) {
            n += s->alive ? 1 : 0;
        }
        return n;
    }
    void Clear() {
        for (auto& s : _core->slots) {
            s->alive = false;
        }
        _core->dirty = true;
        if (_core->raiseDepth == 0) {
            _core->Compact();
        }
    }

private:
    struct Slot {
        std::uint64_t id;
        Handler handler;
        bool alive;
    };
    struct Core : detail::EventCoreBase {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t nextId = 0;
        int raiseDepth = 0;
        bool dirty = false;

        void Remove(std::uint64_t id) override {
            for (auto& s : slots) {
                if (s->id == id) {
                    s->alive = false;
                    dirty = true;
                }
            }
            if (raiseDepth == 0) {
                Compact();
            }
        }
        void Compact() {
            std::erase_if(slots, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
            dirty = false;
        }
    };
    std::shared_ptr<Core> _core;
};

}  // namespace simmer
