/*
 * Gives a test its own directory, with helpers to build paths in it, list it, and write or read
 * raw files. Declare it before whatever keeps files open there, so that it is destroyed last.
 */
#pragma once
// A fresh folder under the system temp folder for one test, removed with everything in it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace simmer::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "simmer-test-XXXXXX").string();
        // mkdtemp replaces the X's in place, so afterwards pattern holds the real path.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        _path = pattern;
    }
    ~TempDir() {
        // With an error code remove_all does not throw, which from a destructor would end the
        // program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    // Two copies would both remove the same folder.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

    // Names of the entries directly inside the folder, sorted.
    std::vector<std::string> List() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_path)) {
            names.push_back(entry.path().filename().string());
        }
        // Directory iteration has no defined order.
        std::sort(names.begin(), names.end());
        return names;
    }

    static void WriteFile(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string.
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string _path;
};

}  // namespace simmer::test
