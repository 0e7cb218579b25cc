/*
 * Maps stored record hashes back to readable names through one registry shared by the whole
 * process. It is filled with the built-in names on first use, and Register adds to it later.
 * Lookups, listing and registration take the same mutex, so they may run on different threads.
 */
#include "save/SaveRecordNames.h"

#include <map>
#include <mutex>

#include <fmt/format.h>

#include "save/SaveNameHash.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
struct Registry {
    std::mutex mutex;
    // Ordered by hash, so All lists names by ascending signed hash and not in order of
    // registration.
    std::map<std::int32_t, std::string> names;
    Registry() {
        for (const auto& name : SaveRecordNames::BuiltIn()) {
            names.emplace(SaveNameHash(name), name);
        }
    }
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}
}  // namespace

const std::vector<std::string>& SaveRecordNames::BuiltIn() {
    static const std::vector<std::string> names = {
        "level",
        "Lives",
        "currency:0",
        "currency:1",
        "powerUp_Undo",
        "powerUp_Shuffle",
        "powerUp_Hint",
        "powerUp_ExtraSlot",
        "TUTORIAL:FirstLevel",
        "Free Cash Timer",
        "Free Money Timer",
    };
    return names;
}

bool SaveRecordNames::Register(std::string_view name) {
    Registry& registry = TheRegistry();
    const std::int32_t hash = SaveNameHash(name);
    std::lock_guard lock(registry.mutex);
    // emplace leaves an existing entry alone. Registering the same name again therefore succeeds,
    // while a different name with that hash is refused and the first one stays.
    const auto [it, added] = registry.names.emplace(hash, std::string(name));
    if (!added && it->second != name) {
        Log::Error(
            fmt::format("[Save Controller]: Record names \"{}\" and \"{}\" share the hash {}", it->second, name, hash));
        return false;
    }
    return true;
}

std::optional<std::string> SaveRecordNames::NameOf(std::int32_t hash) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.names.find(hash);
    if (it == registry.names.end()) {
        return std::nullopt;
    }
    // Returned as a copy made under the lock, so the caller holds no reference into the map.
    return it->second;
}

std::vector<std::string> SaveRecordNames::All() {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::vector<std::string> all;
    for (const auto& [hash, name] : registry.names) {
        all.push_back(name);
    }
    return all;
}

}  // namespace simmer
