/*
 * Fetches the document, parses its JSON into a key-to-text table and swaps that table in only when
 * both steps succeed, so lookups go on serving the last good answer after a failed load.
 */
#include "platform/services/remote/DocumentRemoteValues.h"

#include "platform/services/remote/JsonTextValues.h"

namespace simmer {

DocumentRemoteValues::DocumentRemoteValues(std::unique_ptr<IRemoteDocument> document)
    : _document(std::move(document)) {}

void DocumentRemoteValues::LoadRemoteConfigs(std::function<void(bool ok)> onDone) {
    _document->Fetch([this, onDone = std::move(onDone)](const RemoteText& answer) {
        // Parsing fills a local map, so a bad text cannot leave `_values` half replaced. After a
        // failed fetch the parser is not run and `error` keeps the fetch's own reason.
        std::map<std::string, std::string> values;
        std::string error = answer.error;
        const bool ok = answer.ok && ReadJsonTextValues(answer.text, values, error);
        if (ok) {
            _values.clear();
            _values.insert(values.begin(), values.end());
            _set = true;
            _lastError.clear();
        } else {
            _lastError = answer.unconfigured ? std::string() : error;
        }
        if (onDone) {
            onDone(ok);
        }
    });
}

std::string DocumentRemoteValues::GetRemoteConfigForKey(std::string_view key, std::string_view defaultValue) const {
    const auto it = _values.find(key);
    return it == _values.end() ? std::string(defaultValue) : it->second;
}

}  // namespace simmer
