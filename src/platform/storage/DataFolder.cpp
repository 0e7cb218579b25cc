/*
 * Keeps an application's files in one flat folder: finds the folder's path, creates and probes it,
 * then reads, replaces, appends to, renames and removes files by plain name. ResolvePath comes
 * first and its result goes to Open, which turns an empty path into an error and otherwise hands
 * out the object. Whole-file writes meet in Replace, which fills a temporary file beside the
 * target and renames it over, so a reader sees either the old bytes or the new ones. Failures come
 * back as return values, with a text where the method takes an error argument.
 */
#include "platform/storage/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "utilities/Log.h"

namespace simmer {

namespace {

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

void SetError(std::string* error, std::string text) {
    if (error) {
        *error = std::move(text);
    }
}

// Closes the descriptor and removes the temporary file unless released.
class TempFileGuard {
public:
    // Takes ownership of both the descriptor and the name: an early return in the caller closes
    // the one and unlinks the other.
    TempFileGuard(int fd, std::string path) : _fd(fd), _path(std::move(path)) {}
    ~TempFileGuard() {
        if (_fd >= 0) {
            ::close(_fd);
        }
        if (!_path.empty()) {
            ::unlink(_path.c_str());
        }
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;

    int Fd() const { return _fd; }
    // Closes the file, reporting whether the last buffered data reached the kernel.
    bool Close() {
        const int rc = ::close(_fd);
        // Cleared even when close fails, so the destructor does not close the same number again;
        // by then another thread may have been given it for a different file.
        _fd = -1;
        return rc == 0;
    }
    // Called once a rename has moved the file to its final name; an empty path tells the
    // destructor that nothing is left to unlink.
    void Keep() { _path.clear(); }

private:
    int _fd;
    std::string _path;
};

// Loops because write may take fewer bytes than asked: of 10 bytes it may take 4, then `p` moves
// on by 4 and `left` is 6 for the next round. A call interrupted by a signal is repeated; any
// other error returns false with errno still set for the caller. Empty input succeeds without a
// write.
bool WriteAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// Puts a whole copy of `target` under `previous`, made under the fresh temporary name `temp` and
// renamed over, so both names are whole at every moment. A hard link costs nothing; a folder
// without hard links (the browser's file system) gets the bytes copied.
bool KeepPrevious(const std::string& target, const std::string& previous, std::string temp, int& error) {
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return false;
    }
    TempFileGuard guard(fd, temp);
    guard.Close();
    // mkostemp was needed only to find an unused name. The file itself has to go, because link
    // refuses a name that exists, and so does the O_EXCL open of the copying path.
    if (::unlink(temp.c_str()) != 0) {
        error = errno;
        return false;
    }
    if (::link(target.c_str(), temp.c_str()) != 0) {
        std::ifstream in(target, std::ios::binary);
        std::ostringstream bytes;
        if (in) {
            bytes << in.rdbuf();
        }
        if (!in || in.bad()) {
            error = EIO;
            return false;
        }
        const int copy = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (copy < 0) {
            error = errno;
            return false;
        }
        TempFileGuard copied(copy, temp);
        // The copy must be on disk before the rename below lets it take the place of the older
        // previous file.
        if (!WriteAll(copy, bytes.str()) || ::fsync(copy) != 0 || !copied.Close()) {
            error = errno;
            return false;
        }
        copied.Keep();
    }
    if (::rename(temp.c_str(), previous.c_str()) != 0) {
        error = errno;
        return false;
    }
    guard.Keep();
    return true;
}

std::string HomeFolder(const DataFolder::EnvLookup& env) {
    // A HOME that is set but empty counts as unset, and the user database is asked instead. The
    // `pw_dir` found there points into `buffer`, so it is returned as a string of its own.
    if (const char* home = env("HOME"); home && *home) {
        return home;
    }
    std::vector<char> buffer(16384);
    passwd pw{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &pw, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
        return found->pw_dir;
    }
    return {};
}

}  // namespace

DataFolder::EnvLookup DataFolder::DefaultEnv() {
    return [](const char* name) -> const char* { return std::getenv(name); };
}

// The first usable choice wins: the explicit folder as given, then XDG_DATA_HOME, then the home
// folder. With no explicit folder and XDG_DATA_HOME=/data the result is /data/ plus AppFolderName;
// with a HOME of /home/me and no XDG_DATA_HOME it is /home/me/.local/share/ plus AppFolderName.
// Empty when no home is found either.
std::string DataFolder::ResolvePath(const std::string& dataDir, const EnvLookup& env) {
    if (!dataDir.empty()) {
        return dataDir;
    }
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* xdg = env("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        return (std::filesystem::path(xdg) / AppFolderName).string();
    }
    const std::string home = HomeFolder(env);
    if (home.empty()) {
        return {};
    }
    return (std::filesystem::path(home) / ".local" / "share" / AppFolderName).string();
}

namespace {
// A write killed between creating its temporary file and the rename leaves ".NAME.tmp-XXXXXX" (or
// ".write-test-XXXXXX") behind, and they would pile up after every crash. Only ones untouched for a
// minute go, so a tool opening the folder of a running game never pulls a file from under a write.
bool IsLeftoverTemporary(const std::string& name) {
    constexpr std::size_t suffix = 6;  // mkstemp's XXXXXX
    if (name.size() < 2 + suffix || name[0] != '.') {
        return false;
    }
    // For ".save.json.tmp-Ab12Cd" the stem is ".save.json.tmp-", whose last five characters match.
    // The stem must be longer than those five, so a bare ".tmp-Ab12Cd" is left alone.
    const std::string stem = name.substr(0, name.size() - suffix);
    return stem == ".write-test-" || (stem.size() > 5 && stem.compare(stem.size() - 5, 5, ".tmp-") == 0);
}

void RemoveLeftoverTemporaries(const std::string& folder) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::error_code entryError;
        if (!IsLeftoverTemporary(entry.path().filename().string()) || !entry.is_regular_file(entryError)) {
            continue;
        }
        const auto age = std::filesystem::file_time_type::clock::now() - entry.last_write_time(entryError);
        if (!entryError && age > std::chrono::minutes(1)) {
            std::filesystem::remove(entry.path(), entryError);
        }
    }
}
}  // namespace

std::unique_ptr<DataFolder> DataFolder::Open(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no data folder: give --data-dir, or set XDG_DATA_HOME or HOME";
        return nullptr;
    }
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::absolute(path, ec).lexically_normal();
    if (ec) {
        error = "cannot resolve the data folder '" + path + "': " + ec.message();
        return nullptr;
    }
    std::string text = folder.string();
    // Normalising keeps a final slash, so "/data/game/" is cut to "/data/game" and PathOf can add
    // its own separator. The root "/" stays, as the size check stops at one character.
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    std::filesystem::create_directories(text, ec);
    if (ec || !std::filesystem::is_directory(text, ec)) {
        error = "cannot create the data folder '" + text + "': " + (ec ? ec.message() : "not a folder");
        return nullptr;
    }
    // Creating a real file finds a read-only folder now, at start-up, rather than at the first
    // save.
    std::string probe = text + "/.write-test-XXXXXX";
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd < 0) {
        error = "the data folder '" + text + "' is not writable: " + ErrnoText(errno);
        return nullptr;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    RemoveLeftoverTemporaries(text);
    return std::unique_ptr<DataFolder>(new DataFolder(std::move(text)));
}

bool DataFolder::IsPlainFileName(std::string_view fileName) {
    // The length 2 is given because the set holds a NUL, at which a plain literal would end.
    // Refusing "/", "." and ".." keeps names inside the folder; a NUL would cut the path short
    // once it is passed on as a C string.
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Does not check the name; callers pass it through IsPlainFileName first.
std::string DataFolder::PathOf(std::string_view fileName) const {
    return _path + "/" + std::string(fileName);
}

bool DataFolder::Exists(std::string_view fileName) const {
    struct stat st {};
    // Only a regular file counts, so a subfolder of that name gives false.
    return IsPlainFileName(fileName) && ::stat(PathOf(fileName).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> DataFolder::ReadFile(std::string_view fileName) const {
    if (!IsPlainFileName(fileName)) {
        return std::nullopt;
    }
    std::ifstream in(PathOf(fileName), std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        Log::Warning("[Data Folder] could not read '" + PathOf(fileName) + "'");
        return std::nullopt;
    }
    // An existing empty file gives an empty string, which callers can tell from the nullopt of a
    // file that cannot be opened.
    return std::move(content).str();
}

bool DataFolder::WriteFileAtomic(std::string_view fileName, std::string_view bytes, std::string* error) {
    return Replace(fileName, {}, bytes, error);
}

bool DataFolder::WriteFileAtomicKeepingPrevious(std::string_view fileName, std::string_view previousName,
                                                std::string_view bytes, std::string* error) {
    // An empty `previousName` is refused here because Replace takes it to mean that no copy is
    // wanted. The same name twice is refused too, since the new bytes would then overwrite the
    // copy just kept.
    if (!IsPlainFileName(previousName) || previousName == fileName) {
        SetError(error, "not a plain file name for the previous copy: '" + std::string(previousName) + "'");
        return false;
    }
    return Replace(fileName, previousName, bytes, error);
}

// An existing `to` is replaced; a missing `from` gives false.
bool DataFolder::Rename(std::string_view from, std::string_view to) {
    return IsPlainFileName(from) && IsPlainFileName(to) && ::rename(PathOf(from).c_str(), PathOf(to).c_str()) == 0;
}

bool DataFolder::Replace(std::string_view fileName, std::string_view previousName, std::string_view bytes,
                         std::string* error) {
    if (!IsPlainFileName(fileName)) {
        SetError(error, "not a plain file name: '" + std::string(fileName) + "'");
        return false;
    }
    const std::string target = PathOf(fileName);
    // mkstemp gives every writer, on any thread, its own temporary file.
    std::string tempPath = _path + "/." + std::string(fileName) + ".tmp-XXXXXX";
    const int fd = ::mkostemp(tempPath.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, "cannot create a temporary file for '" + target + "': " + ErrnoText(errno));
        return false;
    }
    // From here each early return removes the temporary file. mkostemp creates it readable by its
    // owner only, so the mode is set to 0644, the same as AppendFile asks for.
    TempFileGuard temp(fd, tempPath);
    ::fchmod(fd, 0644);
    // The bytes are flushed before the rename; otherwise a power cut could leave the final name on
    // a file whose contents never reached the disk.
    if (!WriteAll(fd, bytes) || ::fsync(fd) != 0 || !temp.Close()) {
        SetError(error, "cannot write '" + tempPath + "': " + ErrnoText(errno));
        return false;
    }
    // Runs only after the new bytes are on disk, so a write that fails, on a full disk for
    // instance, leaves the older previous copy as it was. On the first write there is no file to
    // keep.
    if (!previousName.empty() && Exists(fileName)) {
        // The copy is a second line of defence, the write itself is not: a folder that cannot
        // keep it still gets the new file.
        int keepError = 0;
        if (!KeepPrevious(target, PathOf(previousName), _path + "/." + std::string(previousName) + ".tmp-XXXXXX",
                          keepError)) {
            Log::Warning("[Data Folder] could not keep the previous '" + target + "' as '" + PathOf(previousName) +
                         "': " + ErrnoText(keepError));
        }
    }
    // Both names are in the same folder, and so on one file system, which rename needs in order to
    // swap the file in a single step.
    if (::rename(tempPath.c_str(), target.c_str()) != 0) {
        SetError(error, "cannot replace '" + target + "': " + ErrnoText(errno));
        return false;
    }
    temp.Keep();
    // The rename is durable only once the folder's entry reaches the disk.
    const int dirFd = ::open(_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool DataFolder::AppendFile(std::string_view fileName, std::string_view bytes, std::string* error) {
    if (!IsPlainFileName(fileName)) {
        SetError(error, "not a plain file name: '" + std::string(fileName) + "'");
        return false;
    }
    const std::string target = PathOf(fileName);
    // O_APPEND puts each write at the current end of the file, and a missing file is created.
    // Unlike Replace this changes the file in place, so a failure part way can leave some of the
    // bytes there.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, "cannot open '" + target + "': " + ErrnoText(errno));
        return false;
    }
    const bool written = WriteAll(fd, bytes) && ::fdatasync(fd) == 0;
    // Saved before close, which may set errno itself; it is read only when the write or the flush
    // failed.
    const int writeErrno = errno;
    ::close(fd);
    if (!written) {
        SetError(error, "cannot append to '" + target + "': " + ErrnoText(writeErrno));
        return false;
    }
    return true;
}

bool DataFolder::Remove(std::string_view fileName) {
    if (!IsPlainFileName(fileName)) {
        return false;
    }
    // A file that is already gone counts as removed, so calling this twice gives true both times.
    return ::unlink(PathOf(fileName).c_str()) == 0 || errno == ENOENT;
}

}  // namespace simmer
