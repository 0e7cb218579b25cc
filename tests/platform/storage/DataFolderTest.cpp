/*
 * These tests cover the folder that holds the program's data: choosing its path, opening it, and
 * reading, replacing and removing files in it. Most work on a real temporary folder and list it
 * afterwards, so that a forgotten temporary file shows up. Path resolution gets its environment
 * through a lookup function and leaves the process environment alone. The C function link() is
 * replaced for the whole test program, with a shared flag deciding whether it refuses, so that
 * keeping a previous file can be tested with and without hard links.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "TempDir.h"
#include "platform/storage/DataFolder.h"

namespace {
// Set by a test to play a file system without hard links (the browser's).
std::atomic<bool> hardLinksRefused{false};
}  // namespace

// Stands in for the C library's link(), which the data folder calls.
extern "C" int link(const char* from, const char* to) noexcept {
    // A refusal looks like that of the real call, with -1 returned and the reason in errno, so the
    // caller takes its ordinary failure path.
    if (hardLinksRefused) {
        errno = EMLINK;
        return -1;
    }
    // Goes straight to the kernel, since calling link() by name would end up in this function
    // again. AT_FDCWD resolves relative paths against the current folder, as link() does.
    return static_cast<int>(::syscall(SYS_linkat, AT_FDCWD, from, AT_FDCWD, to, 0));
}

namespace simmer {
namespace {

using test::TempDir;

// Answers like getenv: null for a name that is not set, and an empty string for one set to
// nothing. The map is moved into the lambda, so the returned pointers stay valid as long as that
// lambda lives.
DataFolder::EnvLookup FakeEnv(std::map<std::string, std::string> vars) {
    return [vars = std::move(vars)](const char* name) -> const char* {
        const auto it = vars.find(name);
        return it == vars.end() ? nullptr : it->second.c_str();
    };
}

TEST(DataFolderResolve, FlagThenXdgDataHomeThenHome) {
    struct Case {
        const char* what;
        std::string flag;
        std::map<std::string, std::string> env;
        // The flag is taken as it stands, XDG_DATA_HOME gets /simmer added, and HOME gets
        // /.local/share/simmer. A relative or empty XDG_DATA_HOME falls through to HOME.
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"flag wins", "/tmp/mine", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/tmp/mine"},
        {"xdg data home", "", {{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/a"}}, "/xdg/simmer"},
        {"relative xdg is ignored", "", {{"XDG_DATA_HOME", "rel"}, {"HOME", "/home/a"}}, "/home/a/.local/share/simmer"},
        {"empty xdg is ignored", "", {{"XDG_DATA_HOME", ""}, {"HOME", "/home/a"}}, "/home/a/.local/share/simmer"},
        {"home", "", {{"HOME", "/home/b"}}, "/home/b/.local/share/simmer"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataFolder::ResolvePath(c.flag, FakeEnv(c.env)), c.expected) << c.what;
    }
    // With no HOME the account's home folder from the user database is used.
    EXPECT_NE(DataFolder::ResolvePath("", FakeEnv({})), "");
}

TEST(DataFolderOpen, CreatesNestedFoldersAndAnswersAnAbsolutePath) {
    TempDir dir;
    std::string error;
    auto folder = DataFolder::Open(dir / "a/b/c/", error);
    ASSERT_NE(folder, nullptr) << error;
    // The trailing slash of the request is dropped, so PathOf can add a name without doubling it.
    EXPECT_EQ(folder->Path(), dir / "a/b/c");
    EXPECT_EQ(folder->PathOf("save"), dir / "a/b/c/save");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "a/b/c"));  // the write probe is gone
}

TEST(DataFolderOpen, FailsWithAMessageNamingTheFolder) {
    std::string error;
    // /dev/null is a device, so no folder can be made below it. This fails even for root, unlike
    // the permission case further down.
    EXPECT_EQ(DataFolder::Open("/dev/null/x", error), nullptr);
    EXPECT_NE(error.find("/dev/null/x"), std::string::npos) << error;

    // Emptied so that the check below can't pass on the message of the previous failure.
    error.clear();
    EXPECT_EQ(DataFolder::Open("", error), nullptr);
    EXPECT_FALSE(error.empty());

    // Permission bits do not stop root, so the read-only case runs only for other users.
    if (::geteuid() != 0) {
        TempDir dir;
        std::filesystem::create_directory(dir / "ro");
        std::filesystem::permissions(dir / "ro",
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        error.clear();
        EXPECT_EQ(DataFolder::Open(dir / "ro", error), nullptr);
        EXPECT_NE(error.find("not writable"), std::string::npos) << error;
        std::filesystem::permissions(dir / "ro", std::filesystem::perms::owner_all);
    }
}

// Gives each test an open data folder on its own temporary folder. The DataFolder is declared
// after the TempDir and is therefore destroyed before the directory it works in.
class DataFolderFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        folder = DataFolder::Open(dir.Path(), error);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use the
        // folder without checking it for null.
        ASSERT_NE(folder, nullptr) << error;
    }
    TempDir dir;
    std::unique_ptr<DataFolder> folder;
};

TEST_F(DataFolderFiles, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    EXPECT_FALSE(folder->Exists("save"));
    EXPECT_EQ(folder->ReadFile("save"), std::nullopt);

    // The length of 12 counts five letters, the NUL and six letters. Built from the bare literal,
    // the string would end after "first" and the test would not cover binary content.
    ASSERT_TRUE(folder->WriteFileAtomic("save", std::string("first\0binary", 12)));
    EXPECT_EQ(folder->ReadFile("save"), std::string("first\0binary", 12));
    ASSERT_TRUE(folder->WriteFileAtomic("save", "second"));
    EXPECT_EQ(folder->ReadFile("save"), "second");
    ASSERT_TRUE(folder->WriteFileAtomic("save", ""));
    // An empty file reads as an empty string, while a missing one gives nullopt. Callers can rely
    // on that difference.
    EXPECT_EQ(folder->ReadFile("save"), "");
    EXPECT_TRUE(folder->Exists("save"));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"save"});

    EXPECT_TRUE(folder->Remove("save"));
    EXPECT_FALSE(folder->Exists("save"));
    // Remove answers whether the file is gone, not whether this call deleted it, so a second call
    // succeeds as well.
    EXPECT_TRUE(folder->Remove("save"));  // already gone
}

TEST_F(DataFolderFiles, ThePreviousFileIsKeptWholeWithOrWithoutHardLinks) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "no hard links" : "hard links");
        hardLinksRefused = refused;
        // The second round starts without the files of the first. On the very first pass neither
        // exists, and Remove still answers true.
        ASSERT_TRUE(folder->Remove("save") && folder->Remove("save.last-good"));
        ASSERT_TRUE(folder->WriteFileAtomicKeepingPrevious("save", "save.last-good", "one"));
        EXPECT_FALSE(folder->Exists("save.last-good"));  // nothing to keep yet
        ASSERT_TRUE(folder->WriteFileAtomicKeepingPrevious("save", "save.last-good", "two"));
        // Each write moves the kept copy one step on: after "two" it holds "one", and after
        // "three" it holds "two". Only one earlier version is kept.
        ASSERT_TRUE(folder->WriteFileAtomicKeepingPrevious("save", "save.last-good", "three"));
        EXPECT_EQ(folder->ReadFile("save"), "three");
        EXPECT_EQ(folder->ReadFile("save.last-good"), "two");
        EXPECT_EQ(dir.List(), (std::vector<std::string>{"save", "save.last-good"}));
    }
    // The flag is shared by the whole test program, so later tests would otherwise run without
    // hard links.
    hardLinksRefused = false;
}

TEST_F(DataFolderFiles, FailedWriteKeepsTheTargetAndRemovesTheTemporaryFile) {
    // A folder where the file should be: the rename fails after the data was written.
    std::filesystem::create_directory(dir / "save");
    // The folder has something in it, so the check at the end can show that a failed write leaves
    // the target's content alone.
    TempDir::WriteFile(dir / "save/inner", "kept");
    std::string error;
    EXPECT_FALSE(folder->WriteFileAtomic("save", "new content", &error));
    EXPECT_NE(error.find(dir / "save"), std::string::npos) << error;
    EXPECT_EQ(dir.List(), std::vector<std::string>{"save"});
    EXPECT_EQ(TempDir::ReadFile(dir / "save/inner"), "kept");
}

TEST_F(DataFolderFiles, NamesThatAreNotPlainFileNamesAreRefused) {
    // The last name has a length of 3 with a NUL in the middle. Handled as a C string it would
    // shrink to "a" and pass for a plain name.
    for (const std::string& name :
         std::vector<std::string>{"", ".", "..", "../escape", "sub/file", std::string("a\0b", 3)}) {
        std::string error;
        EXPECT_FALSE(folder->WriteFileAtomic(name, "x", &error)) << name;
        EXPECT_FALSE(error.empty());
        EXPECT_FALSE(folder->Exists(name));
        EXPECT_EQ(folder->ReadFile(name), std::nullopt);
        EXPECT_FALSE(folder->Remove(name));
    }
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.Path()).parent_path() / "escape"));
}

TEST_F(DataFolderFiles, ConcurrentWritersEachLandWholeWithNoTemporaryFilesLeft) {
    constexpr int kThreads = 8;
    constexpr int kWrites = 25;
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([this, t] {
            // Length and letter both identify the writer: thread 2 writes 1002 times 'c'. A file
            // put together from two writers can't satisfy both.
            const std::string content(1000 + t, static_cast<char>('a' + t));
            for (int i = 0; i < kWrites; ++i) {
                // All threads compete for one name here, while the next line writes a file of the
                // thread's own. This covers collisions on the target and simultaneous writes
                // within the folder.
                EXPECT_TRUE(folder->WriteFileAtomic("shared", content));
                EXPECT_TRUE(folder->WriteFileAtomic("own" + std::to_string(t), content));
            }
        });
    }
    for (auto& w : writers) {
        w.join();
    }
    // Read only after all threads have joined, so the content is final. Which thread wrote last is
    // left open.
    const std::string shared = *folder->ReadFile("shared");
    ASSERT_GE(shared.size(), 1000u);
    const int writer = shared[0] - 'a';
    EXPECT_EQ(shared, std::string(1000 + writer, shared[0]));  // one writer's bytes, never a mix
    // Eight files of the threads' own and the shared one make nine, so a temporary file left
    // behind would raise the count.
    EXPECT_EQ(dir.List().size(), static_cast<std::size_t>(kThreads + 1));
}

}  // namespace
}  // namespace simmer

namespace simmer {
namespace {

// Opening a folder also clears out leftovers, and a file must meet two conditions to be removed: a
// name of the temporary or write-test pattern, and sufficient age. Each file that stays fails at
// least one of them.
TEST(DataFolderOpen, RemovesStaleTemporariesOfKilledWritesButKeepsFreshOnesAndOtherFiles) {
    test::TempDir dir;
    const auto write = [&](const std::string& name) { std::ofstream(dir.Path() + "/" + name) << "x"; };
    // Sets the modification time back by an hour, so the test needs no waiting for files to become
    // stale.
    const auto age = [&](const std::string& name) {
        std::filesystem::last_write_time(dir.Path() + "/" + name,
                                         std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    };
    for (const char* name :
         {".save.tmp-a1B2c3", ".write-test-Zz9yX8", ".save.tmp-fresh1", "save", ".hidden", "notes.tmp-abcdef"}) {
        write(name);
    }
    age(".save.tmp-a1B2c3");
    age(".write-test-Zz9yX8");
    // These two are as old as the stale files and stay because of their names: one has only the
    // leading dot, the other only the .tmp- part.
    age(".hidden");
    age("notes.tmp-abcdef");

    std::string error;
    ASSERT_TRUE(DataFolder::Open(dir.Path(), error)) << error;
    const auto exists = [&](const std::string& name) { return std::filesystem::exists(dir.Path() + "/" + name); };
    EXPECT_FALSE(exists(".save.tmp-a1B2c3"));
    EXPECT_FALSE(exists(".write-test-Zz9yX8"));
    EXPECT_TRUE(exists(".save.tmp-fresh1")) << "a write in progress elsewhere keeps its file";
    EXPECT_TRUE(exists("save"));
    EXPECT_TRUE(exists(".hidden"));
    EXPECT_TRUE(exists("notes.tmp-abcdef"));
}

}  // namespace
}  // namespace simmer
