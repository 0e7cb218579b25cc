/*
 * Holds remote values in two stages: a good fetch replaces _fetched, and activation copies that
 * into _active, which is what readers see. A fetch alone therefore never changes the values in
 * use.
 */
#include "platform/services/remote/DocumentRemoteConfig.h"

#include "platform/services/remote/JsonTextValues.h"
#include "utilities/MainThreadQueue.h"

namespace simmer {

DocumentRemoteConfig::DocumentRemoteConfig(std::unique_ptr<IRemoteDocument> document, MainThreadQueue& mainThread)
    : _document(std::move(document)), _mainThread(mainThread) {}

DocumentRemoteConfig::~DocumentRemoteConfig() = default;

void DocumentRemoteConfig::FetchAsync(double /*cacheExpirationSeconds*/,
                                      std::function<void(const FetchOutcome&)> onDone) {
    // Nothing is cached here, so every fetch goes out: the same as a zero cache expiry.
    _status = LastFetchStatus::Pending;
    // Uses this without a check of its own: the document is owned here, and RemoteDocument drops
    // its answers once destroyed.
    _document->Fetch([this, onDone = std::move(onDone)](const RemoteText& answer) {
        FetchOutcome outcome;
        outcome.completed = true;
        std::map<std::string, std::string> values;
        std::string error = answer.error;
        // The error starts as the fetch's own and is overwritten if the text fails to parse.
        // Either way _fetched keeps the values of the last good answer.
        if (answer.ok && ReadJsonTextValues(answer.text, values, error)) {
            _fetched = std::move(values);
            _status = LastFetchStatus::Success;
        } else {
            _status = LastFetchStatus::Failure;
            outcome.error = error;
            outcome.unconfigured = answer.unconfigured;
        }
        outcome.status = _status;
        if (onDone) {
            onDone(outcome);
        }
    });
}

void DocumentRemoteConfig::ActivateAsync(std::function<void()> onDone) {
    // Copied, so activating again without a new fetch gives the same values. They are readable at
    // once, before onDone runs.
    _active = _fetched;
    _mainThread.Post([alive = std::weak_ptr<int>(_alive), onDone = std::move(onDone)] {
        if (alive.lock() && onDone) {
            onDone();
        }
    });
}

}  // namespace simmer
