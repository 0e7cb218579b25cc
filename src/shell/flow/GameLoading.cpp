/*
 * Keeps the loading progress, passes it on with the current message, and raises the finished event
 * once.
 */
#include "shell/flow/GameLoading.h"

namespace simmer {

void GameLoading::ReportProgress(float progress) {
    _progress = progress;
    OnLoading.Raise(_progress, _message);
}

void GameLoading::Finish() {
    if (_finished) {
        return;
    }
    _finished = true;
    OnLoadingFinished.Raise();
}

}  // namespace simmer
