#pragma once
// The two device settings applied when the toolkit starts: keep the screen awake, and switch the
// log output off for performance ("disableSleepScreen", "disableDebugger", game settings). The log
// comes back on when the settings go at the end of the run.
#include <string_view>

namespace simmer {

class IScreenService;

class AndroidSettings {
public:
    static constexpr std::string_view DisabledMessage = "Debugger disabled for performance boost!";
    static constexpr std::string_view EnabledWarning = "Please, disable debugger for performance boost";

    bool disableSleepScreen = true;
    bool disableDebugger = false;

    AndroidSettings() = default;
    ~AndroidSettings();
    AndroidSettings(const AndroidSettings&) = delete;
    AndroidSettings& operator=(const AndroidSettings&) = delete;

    // `screen` may be null (no screen service): the sleep setting is then skipped.
    void Init(IScreenService* screen);

private:
    bool _switchedLogOff = false;
};

}  // namespace simmer
