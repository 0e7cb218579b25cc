#pragma once
// Desktop remote config: fetches a JSON object of key → value from a configured address or file;
// Activate makes the fetched values the ones AllValues reads.
#include <map>
#include <memory>

#include "platform/services/remote/IRemoteConfig.h"
#include "platform/services/remote/RemoteDocument.h"

namespace simmer {

class MainThreadQueue;

class DocumentRemoteConfig final : public IRemoteConfig {
public:
    DocumentRemoteConfig(std::unique_ptr<IRemoteDocument> document, MainThreadQueue& mainThread);
    ~DocumentRemoteConfig() override;

    void FetchAsync(double cacheExpirationSeconds, std::function<void(const FetchOutcome&)> onDone) override;
    LastFetchStatus LastStatus() const override { return _status; }
    void ActivateAsync(std::function<void()> onDone) override;
    std::map<std::string, std::string> AllValues() const override { return _active; }

private:
    std::unique_ptr<IRemoteDocument> _document;
    MainThreadQueue& _mainThread;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    LastFetchStatus _status = LastFetchStatus::Pending;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace simmer
