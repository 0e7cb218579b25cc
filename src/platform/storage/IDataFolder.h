#pragma once
// The application's persistent data folder. Game code reaches its files only through this.
#include <optional>
#include <string>
#include <string_view>

namespace simmer {

class IDataFolder {
public:
    virtual ~IDataFolder() = default;

    // Absolute folder path, ending without a separator.
    virtual const std::string& Path() const = 0;
    virtual std::string PathOf(std::string_view fileName) const = 0;

    virtual bool Exists(std::string_view fileName) const = 0;
    virtual std::optional<std::string> ReadFile(std::string_view fileName) const = 0;
    // Writes a temporary file beside the target, flushes it to disk and renames it over the target,
    // so a crash leaves the old or the new content, never a torn file. Safe from a worker thread.
    virtual bool WriteFileAtomic(std::string_view fileName, std::string_view bytes, std::string* error = nullptr) = 0;
    // Adds the bytes at the end of the file (created when missing) and flushes them to disk; a
    // crash can leave a shorter tail, never damage what was there. Safe from a worker thread.
    // This fallback rewrites the whole file; a folder on disk appends in place.
    virtual bool AppendFile(std::string_view fileName, std::string_view bytes, std::string* error = nullptr) {
        return WriteFileAtomic(fileName, ReadFile(fileName).value_or(std::string()) + std::string(bytes), error);
    }
    virtual bool Remove(std::string_view fileName) = 0;
};

// Read-only authored content (assets/).
class IAssets {
public:
    virtual ~IAssets() = default;
    virtual const std::string& Root() const = 0;
    virtual std::optional<std::string> ReadText(std::string_view relativePath) const = 0;
    virtual bool Exists(std::string_view relativePath) const = 0;
};

}  // namespace simmer
