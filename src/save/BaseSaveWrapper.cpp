/*
 * Reads and writes the stored records through a data folder, falling back step by step when the
 * file is bad. Load tries the main file, moves a bad one aside, tries the last good copy and ends
 * with an empty store. Write encodes a snapshot and swaps it in; a failure sets a flag that
 * TakeFailure reads and clears.
 */
#include "save/BaseSaveWrapper.h"

#include <optional>
#include <string>

#include <fmt/format.h>

#include "platform/storage/IDataFolder.h"
#include "save/SaveFile.h"
#include "utilities/Log.h"

namespace simmer {

bool BaseSaveWrapper::TryLoad(std::string_view fileName, GlobalSave& save, std::string& error) const {
    const std::optional<std::string> bytes = _folder.ReadFile(fileName);
    if (!bytes) {
        error = "the save file could not be read";
        return false;
    }
    return SaveFile::Decode(*bytes, save, error);
}

GlobalSave BaseSaveWrapper::Load(std::string_view fileName, std::string_view damagedStamp) {
    GlobalSave save;
    // The last good copy is made only by replacing the file, so with no file this is a first run.
    if (!_folder.Exists(fileName)) {
        return save;
    }
    std::string error;
    if (TryLoad(fileName, save, error)) {
        return save;
    }
    Log::Error(std::string(LoadFailedMessage) + error);
    if (!damagedStamp.empty()) {
        std::string aside = std::string(fileName) + std::string(DamagedSuffix) + std::string(damagedStamp);
        // The first choice carries no number; if that name is taken the search goes on with "-2",
        // then "-3", so an earlier damaged save is not overwritten.
        for (int n = 2; _folder.Exists(aside); ++n) {
            aside = std::string(fileName) + std::string(DamagedSuffix) + std::string(damagedStamp) + "-" + std::to_string(n);
        }
        // With the damaged file off its name, the next Write cannot turn it into the last good
        // copy.
        if (_folder.Rename(fileName, aside)) {
            Log::Warning(fmt::format("[Save Controller]: The damaged save is kept as '{}'", aside));
        }
    }
    const std::string lastGood = std::string(fileName) + std::string(LastGoodSuffix);
    if (!_folder.Exists(lastGood)) {
        return GlobalSave{};
    }
    // Clears whatever the failed attempt may have put into save, so it cannot mix with the older
    // records.
    save = GlobalSave{};
    if (TryLoad(lastGood, save, error)) {
        Log::Warning(std::string(LastGoodLoadedMessage));
        return save;
    }
    Log::Error(fmt::format("[Save Controller]: The last good save '{}' is unreadable too: {}", lastGood, error));
    return GlobalSave{};
}

void BaseSaveWrapper::Save(std::shared_ptr<const GlobalSave> globalSave, std::string_view fileName) {
    if (globalSave) {
        Write(*globalSave, fileName);
    }
}

void BaseSaveWrapper::Write(const GlobalSave& globalSave, std::string_view fileName) {
    const std::string bytes = SaveFile::Encode(globalSave);
    std::string error;
    const std::string lastGood = std::string(fileName) + std::string(LastGoodSuffix);
    if (!_folder.WriteFileAtomicKeepingPrevious(fileName, lastGood, bytes, &error)) {
        // Atomic, since a derived wrapper may call Write on a worker while another thread takes
        // the flag.
        _failed = true;
        Log::Error(std::string(WriteFailedMessage) + (error.empty() ? "unknown error" : error));
    }
}

}  // namespace simmer
