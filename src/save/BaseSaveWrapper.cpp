/*
 * Reads and writes the record store as one encoded file. Failures are logged instead of returned:
 * Load falls back to an empty store, and Write sets a flag for TakeFailure.
 */
#include "save/BaseSaveWrapper.h"

#include <optional>
#include <string>

#include "platform/storage/IDataFolder.h"
#include "save/SaveFile.h"
#include "utilities/Log.h"

namespace simmer {

GlobalSave BaseSaveWrapper::Load(std::string_view fileName) const {
    GlobalSave save;
    if (!_folder.Exists(fileName)) {
        return save;
    }
    const std::optional<std::string> bytes = _folder.ReadFile(fileName);
    std::string error;
    if (!bytes) {
        error = "the save file could not be read";
    } else if (SaveFile::Decode(*bytes, save, error)) {
        return save;
    }
    Log::Error(std::string(LoadFailedMessage) + error);
    // A fresh store is returned instead of save, which a failed decode may have partly filled.
    return GlobalSave{};
}

void BaseSaveWrapper::Save(std::shared_ptr<const GlobalSave> globalSave, std::string_view fileName) {
    // A null snapshot is ignored and leaves the file as it is.
    if (globalSave) {
        Write(*globalSave, fileName);
    }
}

void BaseSaveWrapper::Write(const GlobalSave& globalSave, std::string_view fileName) {
    const std::string bytes = SaveFile::Encode(globalSave);
    std::string error;
    if (!_folder.WriteFileAtomic(fileName, bytes, &error)) {
        _failed = true;
        Log::Error(std::string(WriteFailedMessage) + (error.empty() ? "unknown error" : error));
    }
}

}  // namespace simmer
