/*
 * Applies the screen and log settings once in Init and undoes the log switch on destruction.
 */
#include "MobileTools/AndroidSettings.h"

#include "platform/services/DeviceServices.h"
#include "utilities/Log.h"

namespace simmer {

AndroidSettings::~AndroidSettings() {
    // A log that this object did not switch off is left as it is.
    if (_switchedLogOff) {
        Log::SetEnabled(true);
    }
}

void AndroidSettings::Init(IScreenService* screen) {
    if (disableSleepScreen && screen != nullptr) {
        screen->SetKeepAwake(true);
    }
    if (disableDebugger) {
        // Must come before the switch, or the message itself would be dropped.
        Log::Info(DisabledMessage);
        Log::SetEnabled(false);
        _switchedLogOff = true;
    } else {
        Log::Warning(EnabledWarning);
    }
}

}  // namespace simmer
