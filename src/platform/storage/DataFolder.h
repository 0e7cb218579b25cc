#pragma once
// The desktop data folder: the --data-dir flag, else $XDG_DATA_HOME/simmer, else
// ~/.local/share/simmer. Files are addressed by plain names inside it (no separators, no "..").
#include <functional>
#include <memory>
#include <string>

#include "platform/storage/IDataFolder.h"

namespace simmer {

class DataFolder final : public IDataFolder {
public:
    static constexpr const char* AppFolderName = "simmer";

    // Reads an environment variable; null when unset.
    using EnvLookup = std::function<const char*(const char*)>;

    // The folder to use: `dataDir` when given, else the XDG data home, else the home folder's
    // .local/share. Empty when none can be found (no flag, no XDG data home, no home folder).
    static std::string ResolvePath(const std::string& dataDir, const EnvLookup& env = DefaultEnv());
    // Creates the folder (with its parents) and checks that it can be written; null with `error`
    // set (naming the folder) when it cannot.
    static std::unique_ptr<DataFolder> Open(const std::string& path, std::string& error);

    const std::string& Path() const override { return _path; }
    std::string PathOf(std::string_view fileName) const override;
    bool Exists(std::string_view fileName) const override;
    std::optional<std::string> ReadFile(std::string_view fileName) const override;
    // Temporary file with a unique name in this folder, fsync, rename over the target, fsync the
    // folder. On failure the target is untouched and no temporary file stays behind.
    bool WriteFileAtomic(std::string_view fileName, std::string_view bytes, std::string* error = nullptr) override;
    // Appends in place (O_APPEND) and syncs the file's data.
    bool AppendFile(std::string_view fileName, std::string_view bytes, std::string* error = nullptr) override;
    // True when the file is gone afterwards (removed now, or there was none).
    bool Remove(std::string_view fileName) override;

    // A plain file name: not empty, not "." or "..", no '/' and no NUL.
    static bool IsPlainFileName(std::string_view fileName);
    static EnvLookup DefaultEnv();

private:
    explicit DataFolder(std::string path) : _path(std::move(path)) {}
    std::string _path;
};

}  // namespace simmer
