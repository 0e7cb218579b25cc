#pragma once
// Asks the player to update when the remote minimum version is above this build's. Versions are
// compared as single decimal numbers (1.5 < 1.6), as the remote value is written.
#include <string>
#include <string_view>

#include "utilities/Event.h"

namespace simmer {

class UIElement;
class Popup;

class VersionCheck {
public:
    static constexpr const char* PopupName = "UpdatePopup";
    static constexpr const char* DownloadButtonName = "UpdateDownloadButton";

    // Hides the popup (made under `parent` when one is given) and remembers this build's version.
    VersionCheck(std::string applicationVersion, std::string storeUrl, UIElement* parent = nullptr);
    ~VersionCheck();

    // Shows the update popup when this build is older than `version`.
    void CheckVersion(std::string_view version);
    // True when `application` read as a decimal is below `required` read as a decimal; false
    // whenever either does not read.
    static bool IsOlder(std::string_view application, std::string_view required);

    bool IsPopupShown() const { return _shown; }
    // The download button's action: opens the store page.
    void OpenStore();

    Event<> OnUpdateRequired;

private:
    std::string _applicationVersion;
    std::string _storeUrl;
    Popup* _popup = nullptr;
    bool _shown = false;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
