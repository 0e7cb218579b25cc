#pragma once
// The remote values service (ByteBrew-style): every value is text under a key.
#include <functional>
#include <string>
#include <string_view>

namespace simmer {

class IRemoteValues {
public:
    virtual ~IRemoteValues() = default;
    virtual void Initialize() = 0;
    // Asks for the values; `onDone` runs once on the main thread, with false when none arrived
    // (values from an earlier answer stay).
    virtual void LoadRemoteConfigs(std::function<void(bool ok)> onDone) = 0;
    virtual std::string GetRemoteConfigForKey(std::string_view key, std::string_view defaultValue) const = 0;
    virtual bool HasRemoteConfigsBeenSet() const = 0;
    // Why the last request brought no values; empty after a good answer, and when the set-up has
    // no such service (no address), which is not a fault.
    virtual std::string LastError() const = 0;
};

}  // namespace simmer
