#include "core/DataDump.h"

#include <cstdio>

#include "platform/app/DesktopServices.h"
#include "platform/core/Settings.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/SqlitePreferences.h"
#include "save/SaveDump.h"

namespace simmer {

int RunDataDump(const AppConfig& config, bool decrypt) {
    std::string error;
    const std::string path = DataFolder::ResolvePath(config.dataDir.value_or(""));
    auto folder = DataFolder::Open(path, error);
    if (!folder) {
        std::fprintf(stderr, "simmer: %s\n", error.c_str());
        return 1;
    }
    std::string assetsRoot = config.assetsDir;
    if (assetsRoot.empty()) {
        assetsRoot = AssetFolder::FindDefaultAssetRoot().value_or("");
    }
    Settings settings;
    if (!LoadSettings(assetsRoot, config, settings, error)) {
        std::fprintf(stderr, "simmer: %s\n", error.c_str());
        return 1;
    }
    SqlitePreferences prefs(folder->PathOf(SqlitePreferences::FileName));
    const auto dump = DumpSaveData(*folder, prefs, settings, decrypt);
    std::printf("%s\n", dump.dump(2).c_str());
    return 0;
}

}  // namespace simmer
