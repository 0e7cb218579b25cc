#pragma once
// A weak, non-owning reference to a scene object or component that may be destroyed while the
// reference is held (pooled tiles, tween targets, the pressed object of a pointer). Get() returns
// null once the target has been freed.
#include <memory>

namespace simmer {

class GameObject;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target, std::weak_ptr<const void> life) : _target(target), _life(std::move(life)) {}
    // A reference to a derived type converts to one to its base.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : _target(other.Get()), _life(other.Life()) {}

    T* Get() const { return _life.expired() ? nullptr : _target; }
    bool IsAlive() const { return !_life.expired(); }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Get(); }
    void Reset() {
        _target = nullptr;
        _life.reset();
    }
    const std::weak_ptr<const void>& Life() const { return _life; }

    // Two references are equal when they name the same target (expired ones compare by address).
    friend bool operator==(const Ref& a, const Ref& b) { return a._target == b._target; }

private:
    T* _target = nullptr;
    std::weak_ptr<const void> _life;
};

using ObjectRef = Ref<GameObject>;

}  // namespace simmer
