/*
 * Opens an existing data folder, loads the settings and the preferences, and prints what
 * DumpSaveData makes of them as JSON on standard output. Complaints go to standard error, so the
 * output can be piped. A missing folder or unusable settings end it with 1; unreadable preferences
 * do not.
 */
#include "core/DataDump.h"

#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "platform/app/DesktopServices.h"
#include "platform/core/Settings.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/MemoryPreferences.h"
#include "platform/storage/SqlitePreferences.h"
#include "save/SaveDump.h"

namespace simmer {

namespace {
// stat follows symbolic links, so a link to a folder counts; any stat failure reads as no folder.
bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
}  // namespace

int RunDataDump(const AppConfig& config, bool decrypt) {
    std::string error;
    const std::string path = DataFolder::ResolvePath(config.dataDir.value_or(""));
    // Looking must not create anything: a folder that is not there is reported, not made.
    if (path.empty() || !IsFolder(path)) {
        std::fprintf(stderr, "simmer: no data folder at '%s'\n", path.c_str());
        return 1;
    }
    auto folder = DataFolder::Open(path, error);
    if (!folder) {
        std::fprintf(stderr, "simmer: %s\n", error.c_str());
        return 1;
    }
    // A folder given in the config wins over the search. If the search finds none, the root stays
    // empty and LoadSettings decides whether that is an error.
    std::string assetsRoot = config.assetsDir;
    if (assetsRoot.empty()) {
        assetsRoot = AssetFolder::FindDefaultAssetRoot().value_or("");
    }
    Settings settings;
    if (!LoadSettings(assetsRoot, config, settings, error)) {
        std::fprintf(stderr, "simmer: %s\n", error.c_str());
        return 1;
    }
    std::unique_ptr<IPreferences> prefs;
    // Each branch leaves prefs set, since it is dereferenced below; the in-memory store stands in
    // when the file is absent or won't open.
    if (folder->Exists(SqlitePreferences::FileName)) {
        auto sqlite = std::make_unique<SqlitePreferences>(folder->PathOf(SqlitePreferences::FileName));
        if (sqlite->Open()) {
            prefs = std::move(sqlite);
        } else {
            // The save records are still worth showing; the game itself would set this file aside.
            std::fprintf(stderr, "simmer: the preferences in '%s' could not be read: %s\n", path.c_str(),
                         sqlite->LastOpenError().c_str());
            prefs = std::make_unique<MemoryPreferences>();
        }
    } else {
        prefs = std::make_unique<MemoryPreferences>();
    }
    const auto dump = DumpSaveData(*folder, *prefs, settings, decrypt);
    // Indents by two and leaves non-ASCII text as it is. With replace, bytes that are not valid
    // UTF-8 become the replacement character; the default handler would throw and lose the whole
    // dump.
    std::printf("%s\n", dump.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace).c_str());
    return 0;
}

}  // namespace simmer
