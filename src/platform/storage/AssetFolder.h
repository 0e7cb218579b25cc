#pragma once
// Authored content read from a folder on disk. Paths are relative to the root and may not leave it.
#include <optional>
#include <string>

#include "platform/storage/IDataFolder.h"

namespace simmer {

class AssetFolder final : public IAssets {
public:
    // Where to look for the default root, in order of preference.
    struct RootCandidates {
        std::optional<std::string> environment;  // $SIMMER_ASSETS
        std::string executableDir;               // tried as <dir>/assets, then <dir>/../assets
        std::string sourceDir;                   // the source tree's assets, known at build time
    };

    explicit AssetFolder(std::string root);

    // The first existing folder of: $SIMMER_ASSETS, <exe dir>/assets, <exe dir>/../assets, the
    // source tree's assets; nullopt when none exists.
    static std::optional<std::string> FindDefaultAssetRoot();
    static std::optional<std::string> FindDefaultAssetRoot(const RootCandidates& candidates);
    // Folder of the running program, empty when it cannot be found.
    static std::string ExecutableDir();
    // A relative path that stays inside the root: not empty, not absolute, no ".." component,
    // no NUL and no backslash.
    static bool IsSafeRelativePath(std::string_view relativePath);

    const std::string& Root() const override { return _root; }
    // The file's bytes; nullopt when missing or when the path would leave the root (logged).
    std::optional<std::string> ReadText(std::string_view relativePath) const override;
    bool Exists(std::string_view relativePath) const override;
    // Absolute path of an asset for libraries that open files themselves; empty for unsafe paths.
    std::string FullPath(std::string_view relativePath) const;

private:
    bool Check(std::string_view relativePath) const;
    std::string _root;
};

}  // namespace simmer
