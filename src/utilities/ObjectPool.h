#pragma once
// A pool of reusable objects. The pool owns every object it ever made; callers borrow them with Get
// and give them back with Return, and nothing is freed by hand. Objects are made on demand by a
// factory (usually one that copies a template), handed out oldest-returned first, and tracked as
// active (borrowed) or inactive (free). The scene layer wraps this for scene objects, with hooks that
// switch an object's active flag on the way out and back.
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "utilities/Log.h"

namespace simmer {

template <class T>
class ObjectPool {
public:
    using Factory = std::function<std::unique_ptr<T>()>;

    struct Hooks {
        std::function<void(T&)> onCreate;  // once, right after the factory made the object
        std::function<void(T&)> onGet;     // every time the object is handed out
        std::function<void(T&)> onReturn;  // every time it comes back
    };

    // `name` appears in log lines ("[Pool Tile_Apple_0]: ..."). `initialSize` objects are made now.
    ObjectPool(std::string name, Factory factory, std::size_t initialSize = 0, Hooks hooks = {})
        : _name(std::move(name)), _factory(std::move(factory)), _hooks(std::move(hooks)) {
        Prewarm(initialSize);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;
    // Moving keeps every object where it is, so borrowed pointers stay valid.
    ObjectPool(ObjectPool&&) noexcept = default;
    ObjectPool& operator=(ObjectPool&&) noexcept = default;

    // An inactive object, made when none is free; null only when the factory fails (logged).
    T* Get() {
        std::size_t index;
        if (!_free.empty()) {
            index = _free.front();
            _free.pop_front();
        } else {
            if (!Create()) {
                return nullptr;
            }
            index = _entries.size() - 1;
            _free.pop_back();
        }
        Entry& entry = _entries[index];
        entry.active = true;
        ++_activeCount;
        T& object = *entry.object;
        if (_hooks.onGet) {
            _hooks.onGet(object);
        }
        return &object;
    }

    // Takes an object back. Returning a free object or one from elsewhere is harmless: it is
    // logged and ignored, and false is returned.
    bool Return(T& object) {
        const auto it = _index.find(&object);
        if (it == _index.end()) {
            Log::Warning("[Pool " + _name + "]: returned an object that does not belong to this pool");
            return false;
        }
        Entry& entry = _entries[it->second];
        if (!entry.active) {
            Log::Warning("[Pool " + _name + "]: object returned twice");
            return false;
        }
        entry.active = false;
        --_activeCount;
        _free.push_back(it->second);
        if (_hooks.onReturn) {
            _hooks.onReturn(object);
        }
        return true;
    }
    bool Return(T* object) { return object != nullptr && Return(*object); }

    // Takes every borrowed object back, in the order they were made.
    void ReturnAll() {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            if (_entries[i].active) {
                Return(*_entries[i].object);
            }
        }
    }

    // Makes objects until `count` are free.
    void Prewarm(std::size_t count) {
        while (_free.size() < count && Create()) {
        }
    }

    bool Owns(const T& object) const { return _index.contains(&object); }
    bool IsActive(const T& object) const {
        const auto it = _index.find(&object);
        return it != _index.end() && _entries[it->second].active;
    }

    std::size_t ActiveCount() const { return _activeCount; }
    std::size_t InactiveCount() const { return _entries.size() - _activeCount; }
    std::size_t TotalCount() const { return _entries.size(); }
    const std::string& Name() const { return _name; }

    // Visits every borrowed object; the callback must not get from or return to this pool.
    template <class Fn>
    void ForEachActive(Fn&& fn) {
        for (Entry& entry : _entries) {
            if (entry.active) {
                fn(*entry.object);
            }
        }
    }

private:
    struct Entry {
        std::unique_ptr<T> object;
        bool active = false;
    };

    bool Create() {
        std::unique_ptr<T> object = _factory ? _factory() : nullptr;
        if (!object) {
            Log::Error("[Pool " + _name + "]: the factory made no object");
            return false;
        }
        T& ref = *object;
        _index.emplace(&ref, _entries.size());
        _entries.push_back(Entry{std::move(object), false});
        _free.push_back(_entries.size() - 1);
        if (_hooks.onCreate) {
            _hooks.onCreate(ref);
        }
        return true;
    }

    std::string _name;
    Factory _factory;
    Hooks _hooks;
    std::vector<Entry> _entries;
    std::unordered_map<const T*, std::size_t> _index;
    std::deque<std::size_t> _free;
    std::size_t _activeCount = 0;
};

}  // namespace simmer
