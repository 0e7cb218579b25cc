#pragma once
// The remote config service (Firebase-style): fetch, then activate, then read every value as text.
#include <functional>
#include <map>
#include <string>

namespace simmer {

enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };

struct FetchOutcome {
    bool completed = false;  // false when the fetch has not finished (cancelled, timed out)
    LastFetchStatus status = LastFetchStatus::Pending;
    std::string error;
    bool unconfigured = false;  // the service has no address in this set-up
};

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchOutcome&)> onDone) = 0;
    virtual LastFetchStatus LastStatus() const = 0;
    // Makes the last fetched values the active ones; `onDone` runs on the main thread.
    virtual void ActivateAsync(std::function<void()> onDone) = 0;
    virtual std::map<std::string, std::string> AllValues() const = 0;
};

}  // namespace simmer
