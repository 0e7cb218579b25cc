#pragma once
// The one-time licence-and-privacy acceptance. Until "EULA_ACCEPTED" holds 1 the popup is asked
// before play: its loading task keeps the game scene from loading, the popup sits over the loading
// screen, the link button opens the licence page and the accept button stores the acceptance
// (flushed at once), raises OnAccept and lets the loading go on. Never asked again once accepted.
#include <memory>
#include <string>
#include <string_view>

#include "utilities/Event.h"

namespace simmer {

class EulaUI;
class IPreferences;
class IUrlOpener;
class LoadingTask;

class EulaPrivacy {
public:
    static constexpr std::string_view AcceptedKey = "EULA_ACCEPTED";
    static constexpr std::string_view AcceptedMessage = "[EULA]: licence and privacy accepted";

    // `url`: the licence and privacy page.
    EulaPrivacy(IPreferences& prefs, IUrlOpener* urlOpener, std::string url, EulaUI& popup);

    std::string url;
    Event<> OnAccept;

    static bool IsAccepted(const IPreferences& prefs);
    bool IsAccepted() const;
    // Shows the popup when not accepted yet; true when it was shown.
    bool AskIfNeeded();
    void Accept();
    void OpenLink();
    // A loading task that asks on activation and finishes once accepted.
    std::unique_ptr<LoadingTask> MakeLoadingTask();

private:
    IPreferences& _prefs;
    IUrlOpener* _urlOpener;
    EulaUI& _popup;
    bool _acceptedThisRun = false;
    SubscriptionBag _links;
};

}  // namespace simmer
