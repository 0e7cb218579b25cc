#pragma once
// The device services as a desktop computer offers them.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/services/DeviceServices.h"

namespace simmer {

class MainThreadQueue;

// A computer has no vibrator; pulses are dropped.
class DesktopVibrator final : public IVibrator {
public:
    bool HasVibrator() const override { return false; }
    void Vibrate(int milliseconds) override;
};

// Keeps the screen saver off while the game asks to stay awake.
class DesktopScreenService final : public IScreenService {
public:
    void SetKeepAwake(bool keepAwake) override;
    bool KeepAwake() const override { return _keepAwake; }
    // 0 when the video subsystem is not running or the display does not say.
    int DisplayRefreshRate() const override;

private:
    bool _keepAwake = false;
};

// Hands http, https and mailto addresses to xdg-open as a single argument, never through a shell.
class DesktopUrlOpener final : public IUrlOpener {
public:
    // True once xdg-open has started; whether it then managed to open the address is only logged,
    // because waiting for it could block the frame.
    bool OpenURL(const std::string& url) override;

    // True for an http://, https:// or mailto: address (scheme in any case) with something after
    // the scheme and no control characters or spaces.
    static bool IsAllowedUrl(const std::string& url);

    // A headless run (tests, tools, the chaos player) has no one to show a browser to: it checks
    // and logs the address instead of starting xdg-open.
    explicit DesktopUrlOpener(bool handToDesktop = true);
    // From here on no xdg-open still running reports anything: its reaper may outlive the game,
    // even its quit, and must not touch the log once that is being torn down.
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

private:
    // Shared with the reaper threads, which hold it alone.
    struct Reporting {
        std::mutex mutex;
        bool open = true;
    };
    std::shared_ptr<Reporting> _reporting = std::make_shared<Reporting>();
    bool _handToDesktop = true;
};

// There is no notification centre to hand reminders to, so they are kept and logged.
class DesktopNotifications final : public ILocalNotifications {
public:
    void CancelAll() override;
    void RegisterChannel(const NotificationChannel& channel) override;
    void Send(const LocalNotification& notification) override;
    std::vector<LocalNotification> Pending() const override { return _pending; }

    const std::vector<NotificationChannel>& Channels() const { return _channels; }

private:
    std::vector<NotificationChannel> _channels;
    std::vector<LocalNotification> _pending;
};

// Desktop installs have no referrer; the answer arrives like a real service's, on a later frame.
class DesktopInstallReferrer final : public IInstallReferrer {
public:
    static constexpr const char* NotAvailable = "not available";

    explicit DesktopInstallReferrer(MainThreadQueue& mainThread) : _mainThread(mainThread) {}
    void Query(std::function<void(bool ok, const std::string& referrerOrError)> onDone) override;

private:
    MainThreadQueue& _mainThread;
};

}  // namespace simmer
