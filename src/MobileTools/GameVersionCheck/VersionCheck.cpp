/*
 * Decides whether the running version is older than a required one and, if so, asks for an update.
 * CheckVersion compares the two as decimal numbers, queues the popup built in the constructor and
 * raises OnUpdateRequired. The popup's button leads to OpenStore, which opens the store page and
 * leaves the popup up.
 */
#include "MobileTools/GameVersionCheck/VersionCheck.h"

#include <fmt/format.h>

#include "MobileTools/Utilities/RemoteNumbers.h"
#include "platform/core/Services.h"
#include "platform/services/DeviceServices.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popup.h"
#include "platform/ui/UITheme.h"
#include "shell/flow/PopupQueue.h"
#include "utilities/Log.h"

namespace simmer {

VersionCheck::VersionCheck(std::string applicationVersion, std::string storeUrl, UIElement* parent)
    : _applicationVersion(std::move(applicationVersion)), _storeUrl(std::move(storeUrl)) {
    // Without a parent there is no popup, but the check still runs and still raises its event.
    if (parent == nullptr) {
        return;
    }
    auto& popup = parent->AddChild<Popup>(PopupName, Vec2{900.0f, 760.0f}, false);
    popup.Stretch();
    auto& title = popup.Card().AddChild<Label>("UpdateTitle", "Update available", FontFace::Title, UITheme::TitleSize,
                                               UITheme::Cocoa);
    title.raycastTarget = false;
    title.Place({0.5f, 0.0f}, {820.0f, 140.0f}, {0.0f, 60.0f});
    auto& body =
        popup.Card().AddChild<Label>("UpdateText", "A new version of the game is ready. Update to keep playing.",
                                     FontFace::Body, UITheme::BodySize, UITheme::Cocoa);
    body.raycastTarget = false;
    body.Place({0.5f, 0.0f}, {780.0f, 260.0f}, {0.0f, 220.0f});
    auto& download = popup.Card().AddChild<Button>(DownloadButtonName, "Download", ButtonLook::Primary);
    download.Place({0.5f, 1.0f}, {560.0f, 150.0f}, {0.0f, -70.0f});
    _subscriptions += download.onClick.Subscribe([this] { OpenStore(); });
    popup.SetActive(false);
    _popup = &popup;
}

VersionCheck::~VersionCheck() = default;

// Compared as numbers, not part by part: 1.2 is older than 1.3, and 1.10 equals 1.1. If either
// text does not parse the answer is false, so an unreadable requirement never asks for an update.
bool VersionCheck::IsOlder(std::string_view application, std::string_view required) {
    const auto app = ParseDecimal(application);
    const auto need = ParseDecimal(required);
    return app && need && *app < *need;
}

void VersionCheck::CheckVersion(std::string_view version) {
    // Tested ahead of IsOlder, which would give the same false for a bad version as for a current
    // one, with nothing in the log.
    if (!ParseDecimal(_applicationVersion)) {
        Log::Warning(
            fmt::format("Version check: application version \"{}\" is not a decimal number", _applicationVersion));
        return;
    }
    if (!IsOlder(_applicationVersion, version)) {
        return;
    }
    // Set once an update is called for, even when there is no popup to show.
    _shown = true;
    if (_popup != nullptr) {
        // Not over a level or a lesson: it waits for the main menu, then stays.
        PopupQueue::Request(*_popup, PopupTurn::Update);
    }
    OnUpdateRequired.Raise();
}

void VersionCheck::OpenStore() {
    // HasServices is tested before Services() is called; the order matters.
    if (_storeUrl.empty() || !HasServices() || Services().urlOpener == nullptr) {
        Log::Warning("Version check: no store page is configured");
        return;
    }
    Services().urlOpener->OpenURL(_storeUrl);
}

}  // namespace simmer
