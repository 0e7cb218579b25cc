/*
 * Keeps assets in a map from relative path to bytes. Add applies the same path rule as
 * AssetFolder, so a lookup of an unsafe path simply finds nothing and needs no check of its own.
 */
#include "platform/storage/MemoryAssets.h"

#include "platform/storage/AssetFolder.h"

namespace simmer {

bool MemoryAssets::Add(std::string relativePath, std::string bytes) {
    if (!AssetFolder::IsSafeRelativePath(relativePath)) {
        return false;
    }
    _files[std::move(relativePath)] = std::move(bytes);
    return true;
}

void MemoryAssets::Remove(std::string_view relativePath) {
    if (const auto it = _files.find(relativePath); it != _files.end()) {
        _files.erase(it);
    }
}

// Returns a copy, which stays valid after the entry is replaced or removed.
std::optional<std::string> MemoryAssets::ReadText(std::string_view relativePath) const {
    const auto it = _files.find(relativePath);
    return it == _files.end() ? std::nullopt : std::optional<std::string>(it->second);
}

bool MemoryAssets::Exists(std::string_view relativePath) const {
    return _files.find(relativePath) != _files.end();
}

}  // namespace simmer
