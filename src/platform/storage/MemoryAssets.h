#pragma once
// Authored content held in memory: tests and tools that build their assets in code.
#include <map>
#include <string>

#include "platform/storage/IDataFolder.h"

namespace simmer {

class MemoryAssets final : public IAssets {
public:
    // Adds or replaces a file; unsafe paths (see AssetFolder::IsSafeRelativePath) are refused.
    bool Add(std::string relativePath, std::string bytes);
    void Remove(std::string_view relativePath);

    const std::string& Root() const override { return _root; }
    std::optional<std::string> ReadText(std::string_view relativePath) const override;
    bool Exists(std::string_view relativePath) const override;

private:
    std::string _root = "memory:";
    std::map<std::string, std::string, std::less<>> _files;
};

}  // namespace simmer
