#pragma once
// Small device services: vibrator, screen sleep, outside addresses, local notifications and the
// install referrer. Desktop versions do the sensible thing for a computer; fakes record calls.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "utilities/DateTime.h"

namespace simmer {

class IVibrator {
public:
    virtual ~IVibrator() = default;
    virtual bool HasVibrator() const = 0;
    virtual void Vibrate(int milliseconds) = 0;
};

class IScreenService {
public:
    virtual ~IScreenService() = default;
    // Keeps the display from sleeping while true.
    virtual void SetKeepAwake(bool keepAwake) = 0;
    virtual bool KeepAwake() const = 0;
    // Refresh rate of the current display, 0 when unknown.
    virtual int DisplayRefreshRate() const = 0;
};

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    // Opens an outside address in the user's browser or mail program; the address is never
    // interpreted by a shell. Returns false when it could not be started.
    virtual bool OpenURL(const std::string& url) = 0;
};

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
};

struct LocalNotification {
    std::string channelId;
    std::string title;
    std::string text;
    DateTime fireTime;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void CancelAll() = 0;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    virtual void Send(const LocalNotification& notification) = 0;
    virtual std::vector<LocalNotification> Pending() const = 0;
};

// The store's install referrer record.
struct InstallReferrerDetails {
    std::string installReferrer;
    std::string installVersion;
    bool googlePlayInstant = false;
    std::int64_t installBeginTimestampSeconds = 0;
    std::int64_t referrerClickTimestampSeconds = 0;
};

class IInstallReferrer {
public:
    using DetailsCallback =
        std::function<void(bool ok, const std::string& error, const InstallReferrerDetails& details)>;
    virtual ~IInstallReferrer() = default;
    // Answers once with the referrer text, or ok = false with "not available".
    virtual void Query(std::function<void(bool ok, const std::string& referrerOrError)> onDone) = 0;
    // Answers once with the whole record; a service that only knows the referrer text leaves the
    // other fields empty.
    virtual void QueryDetails(DetailsCallback onDone) {
        Query([onDone = std::move(onDone)](bool ok, const std::string& referrerOrError) {
            InstallReferrerDetails details;
            if (ok) {
                details.installReferrer = referrerOrError;
            }
            if (onDone) {
                onDone(ok, ok ? std::string() : referrerOrError, details);
            }
        });
    }
};

}  // namespace simmer
