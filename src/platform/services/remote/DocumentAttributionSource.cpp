/*
 * Fetches a JSON document and turns its values into an attribution record. GetAttribution passes
 * the text of a good answer to Parse; a failed fetch and an unreadable text both end as nullopt.
 */
#include "platform/services/remote/DocumentAttributionSource.h"

#include "platform/services/remote/JsonTextValues.h"

namespace simmer {

DocumentAttributionSource::DocumentAttributionSource(std::unique_ptr<IRemoteDocument> document)
    : _document(std::move(document)) {}

std::optional<AttributionRecord> DocumentAttributionSource::Parse(const std::string& text) {
    std::map<std::string, std::string> values;
    std::string error;
    if (!ReadJsonTextValues(text, values, error)) {
        return std::nullopt;
    }
    // A missing key gives an empty text, so an empty object still makes a record.
    const auto get = [&](const char* key) {
        const auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    };
    // Filled by position: the order must match the fields of AttributionRecord.
    return AttributionRecord{get("campaign"),    get("network"),      get("clickLabel"),
                             get("trackerName"), get("trackerToken"), get("adgroup")};
}

void DocumentAttributionSource::GetAttribution(std::function<void(const std::optional<AttributionRecord>&)> onDone) {
    _document->Fetch([onDone = std::move(onDone)](const RemoteText& answer) {
        if (onDone) {
            onDone(answer.ok ? Parse(answer.text) : std::nullopt);
        }
    });
}

}  // namespace simmer
