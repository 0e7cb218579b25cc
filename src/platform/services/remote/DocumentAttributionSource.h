#pragma once
// Desktop attribution: a JSON object with "campaign", "network", "clickLabel", "trackerName" and
// "trackerToken" read from a configured address or file. No answer, or no object, is no record.
#include <memory>

#include "platform/services/remote/IAttributionSource.h"
#include "platform/services/remote/RemoteDocument.h"

namespace simmer {

class DocumentAttributionSource final : public IAttributionSource {
public:
    explicit DocumentAttributionSource(std::unique_ptr<IRemoteDocument> document);
    void GetAttribution(std::function<void(const std::optional<AttributionRecord>&)> onDone) override;

    // The record in a JSON text, or nullopt when it is not an object.
    static std::optional<AttributionRecord> Parse(const std::string& text);

private:
    std::unique_ptr<IRemoteDocument> _document;
};

}  // namespace simmer
