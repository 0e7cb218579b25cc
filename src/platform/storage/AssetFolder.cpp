/*
 * Serves authored files from one root folder on disk. A caller can let the static search pick a
 * root, then constructs the object with it, and the constructor stores it absolute and without a
 * trailing slash. ReadText and Exists pass each relative path through Check, which logs a refusal,
 * before FullPath joins it to the root. FullPath makes the same test itself but refuses silently,
 * with an empty string.
 */
#include "platform/storage/AssetFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "utilities/Log.h"

namespace simmer {

namespace {

bool IsFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// The trailing slash goes so that FullPath can add its own: "/data/assets/" becomes
// "/data/assets". A lone "/" keeps its one character, and a path that cannot be made absolute
// comes back unchanged.
std::string Normal(const std::string& path) {
    std::error_code ec;
    std::string text = std::filesystem::absolute(path, ec).lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return ec ? path : text;
}

}  // namespace

AssetFolder::AssetFolder(std::string root) : _root(Normal(root)) {}

std::string AssetFolder::ExecutableDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::optional<std::string> AssetFolder::FindDefaultAssetRoot() {
    RootCandidates candidates;
    if (const char* env = std::getenv("SIMMER_ASSETS")) {
        candidates.environment = env;
    }
    candidates.executableDir = ExecutableDir();
#ifdef SIMMER_SOURCE_ASSETS_DIR
    candidates.sourceDir = SIMMER_SOURCE_ASSETS_DIR;
#endif
    return FindDefaultAssetRoot(candidates);
}

std::optional<std::string> AssetFolder::FindDefaultAssetRoot(const RootCandidates& candidates) {
    // A set but unusable variable is logged and the search goes on, so a stale setting does not
    // stop the program from finding its assets.
    if (candidates.environment) {
        if (IsFolder(*candidates.environment)) {
            return Normal(*candidates.environment);
        }
        Log::Warning("[Assets] SIMMER_ASSETS='" + *candidates.environment + "' is not a folder; ignored");
    }
    if (!candidates.executableDir.empty()) {
        for (const char* relative : {"assets", "../assets"}) {
            const std::string path = candidates.executableDir + "/" + relative;
            if (IsFolder(path)) {
                return Normal(path);
            }
        }
    }
    if (IsFolder(candidates.sourceDir)) {
        return Normal(candidates.sourceDir);
    }
    return std::nullopt;
}

bool AssetFolder::IsSafeRelativePath(std::string_view relativePath) {
    // The explicit length 2 keeps the NUL in the search set; a plain literal would end at it and
    // look for the backslash alone.
    if (relativePath.empty() || relativePath.front() == '/' ||
        relativePath.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // Whole components are compared, so "a..b" passes while "a/../b" is refused at its second
    // piece, from 2 to 4. With a trailing slash, start equals the size once, which substr still
    // accepts as an empty piece.
    while (start <= relativePath.size()) {
        const std::size_t end = std::min(relativePath.find('/', start), relativePath.size());
        if (relativePath.substr(start, end - start) == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool AssetFolder::Check(std::string_view relativePath) const {
    if (IsSafeRelativePath(relativePath)) {
        return true;
    }
    Log::Warning("[Assets] refused a path outside the asset folder: '" + std::string(relativePath) + "'");
    return false;
}

std::string AssetFolder::FullPath(std::string_view relativePath) const {
    return IsSafeRelativePath(relativePath) ? _root + "/" + std::string(relativePath) : std::string();
}

std::optional<std::string> AssetFolder::ReadText(std::string_view relativePath) const {
    if (!Check(relativePath)) {
        return std::nullopt;
    }
    const std::string path = FullPath(relativePath);
    std::error_code ec;
    // A folder can be opened as a stream on Linux, so anything but a regular file is turned away
    // first.
    if (!std::filesystem::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

bool AssetFolder::Exists(std::string_view relativePath) const {
    if (!Check(relativePath)) {
        return false;
    }
    std::error_code ec;
    return std::filesystem::is_regular_file(FullPath(relativePath), ec);
}

}  // namespace simmer
