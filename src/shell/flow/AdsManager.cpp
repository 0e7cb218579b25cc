/*
 * Answers a rewarded request without an ad: the message shows at once if asked for, while the
 * false result is posted to the main thread instead of being called inside the request.
 */
#include "shell/flow/AdsManager.h"

#include "platform/core/Services.h"
#include "utilities/FloatingMessages.h"

namespace simmer {

void AdsManager::ShowRewardBasedVideo(std::function<void(bool watched)> onDone, bool showErrorMessage) {
    if (showErrorMessage) {
        ShowNetworkError();
    }
    if (!onDone) {
        return;
    }
    Services().mainThread->Post([onDone = std::move(onDone)] { onDone(false); });
}

void AdsManager::ShowNetworkError() {
    if (_messages != nullptr) {
        _messages->Show(std::string(NetworkErrorMessage));
    }
}

}  // namespace simmer
