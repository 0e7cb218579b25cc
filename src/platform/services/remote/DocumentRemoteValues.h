#pragma once
// Desktop remote values: a JSON object of key → value read from a configured address or file.
#include <map>
#include <memory>

#include "platform/services/remote/IRemoteValues.h"
#include "platform/services/remote/RemoteDocument.h"

namespace simmer {

class DocumentRemoteValues final : public IRemoteValues {
public:
    explicit DocumentRemoteValues(std::unique_ptr<IRemoteDocument> document);

    void Initialize() override {}
    void LoadRemoteConfigs(std::function<void(bool ok)> onDone) override;
    std::string GetRemoteConfigForKey(std::string_view key, std::string_view defaultValue) const override;
    bool HasRemoteConfigsBeenSet() const override { return _set; }
    std::string LastError() const override { return _lastError; }

private:
    std::unique_ptr<IRemoteDocument> _document;
    std::map<std::string, std::string, std::less<>> _values;
    bool _set = false;
    std::string _lastError;
};

}  // namespace simmer
