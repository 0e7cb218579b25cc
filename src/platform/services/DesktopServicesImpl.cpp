#include "platform/services/DesktopServicesImpl.h"

#include <SDL.h>
#include <fmt/format.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <thread>

#include "utilities/Log.h"
#include "utilities/MainThreadQueue.h"

// POSIX leaves this declaration to the program. Passing it on gives xdg-open the game's own
// environment, including the desktop session variables it depends on.
extern char** environ;

namespace simmer {

// ---- vibrator ----

void DesktopVibrator::Vibrate(int /*milliseconds*/) {}

// ---- screen ----

void DesktopScreenService::SetKeepAwake(bool keepAwake) {
    // Stored before the headless check, so KeepAwake() reports the request even when there is no
    // screen.
    _keepAwake = keepAwake;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;  // headless: there is no screen to keep awake
    }
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

int DesktopScreenService::DisplayRefreshRate() const {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return 0;
    }
    SDL_DisplayMode mode;
    if (SDL_GetCurrentDisplayMode(0, &mode) != 0) {
        return 0;
    }
    // SDL reports an unspecified rate as 0, which matches this interface's value for unknown.
    return std::max(mode.refresh_rate, 0);
}

// ---- outside addresses ----

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(b)) == a;
           });
}

// The address as it may appear in a log line (a page address can be long).
std::string Printable(const std::string& url) {
    return Log::Quote(std::string_view(url).substr(0, 200));
}

}  // namespace

bool DesktopUrlOpener::IsAllowedUrl(const std::string& url) {
    const bool controlOrSpace = std::any_of(url.begin(), url.end(), [](char c) {
        // Without the cast, bytes of 0x80 and above could be negative where char is signed and
        // would count as control characters.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    if (controlOrSpace) {
        return false;
    }
    for (const std::string_view scheme : {"http://", "https://", "mailto:"}) {
        if (StartsWithNoCase(url, scheme)) {
            // A bare scheme such as "mailto:" is refused. No scheme in the list is a prefix of
            // another, so the first match decides.
            return url.size() > scheme.size();
        }
    }
    return false;
}

DesktopUrlOpener::DesktopUrlOpener(bool handToDesktop) : _handToDesktop(handToDesktop) {}

DesktopUrlOpener::~DesktopUrlOpener() {
    std::lock_guard lock(_reporting->mutex);
    _reporting->open = false;
}

bool DesktopUrlOpener::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        Log::Warning(
            fmt::format("[Url] refused to open {}: only http, https and mailto addresses are opened", Printable(url)));
        return false;
    }
    if (!_handToDesktop) {
        Log::Info(fmt::format("[Url] headless, not opened: {}", Printable(url)));
        return true;
    }
#ifdef __EMSCRIPTEN__
    // A new tab; the page itself stays. The address is checked above and passed as a string value.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
#else
    // "--" is not understood by xdg-open, so a leading '-' is already impossible: every allowed
    // address starts with its scheme.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        Log::Warning(fmt::format("[Url] cannot start xdg-open: {}", std::strerror(result)));
        return false;
    }
    // xdg-open usually hands the address over and exits, but with some desktops it waits for the
    // browser; the game must not freeze meanwhile, so a small thread reaps it and reports a failure.
    std::thread([pid, shown = Printable(url), reporting = _reporting] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        std::lock_guard lock(reporting->mutex);
        if (reporting->open && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
            Log::Warning(fmt::format("[Url] xdg-open could not open {}", shown));
        }
    }).detach();
    return true;
#endif
}

// ---- notifications ----

namespace {

std::string FireTimeText(const DateTime& when) {
    const CivilTime c = when.ToCivil();
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", c.year, c.month, c.day, c.hour, c.minute, c.second);
}

}  // namespace

void DesktopNotifications::CancelAll() {
    // Registered channels are kept, so later sends need no new registration.
    _pending.clear();
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    const auto same = std::find_if(_channels.begin(), _channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == channel.id; });
    // Registering an id again replaces its entry in place, so each id appears once and the order
    // of first registration holds.
    if (same != _channels.end()) {
        *same = channel;
    } else {
        _channels.push_back(channel);
    }
}

void DesktopNotifications::Send(const LocalNotification& notification) {
    const bool known = std::any_of(_channels.begin(), _channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == notification.channelId; });
    // An unknown channel only earns a warning; the notification is still logged and kept.
    if (!known) {
        Log::Warning(fmt::format("[Notifications] '{}' sent on the unregistered channel '{}'", notification.title,
                                 notification.channelId));
    }
    Log::Info(fmt::format("[Notifications] '{}' on '{}' at {}: {}", notification.title, notification.channelId,
                          FireTimeText(notification.fireTime), notification.text));
    // Entries stay until CancelAll, even after their fire time, and sending the same one twice
    // keeps two.
    _pending.push_back(notification);
}

// ---- install referrer ----

void DesktopInstallReferrer::Query(std::function<void(bool ok, const std::string& referrerOrError)> onDone) {
    // Calling an empty std::function would throw, so an empty callback is never queued.
    if (!onDone) {
        return;
    }
    // Posting keeps onDone from running inside Query, so callers can finish their own setup first.
    // The lambda captures the callback and not this object, so it does not depend on this object
    // still existing.
    _mainThread.Post([onDone = std::move(onDone)] { onDone(false, NotAvailable); });
}

}  // namespace simmer
