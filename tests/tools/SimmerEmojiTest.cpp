#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <unistd.h>

namespace simmer {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Width and height from a PNG's header; zeros when the file is no PNG.
std::pair<std::uint32_t, std::uint32_t> PngSize(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    if (!in || header[1] != 'P' || header[2] != 'N' || header[3] != 'G') {
        return {0, 0};
    }
    auto at = [&](int i) {
        return std::uint32_t(header[i]) << 24 | std::uint32_t(header[i + 1]) << 16 | std::uint32_t(header[i + 2]) << 8 |
               header[i + 3];
    };
    return {at(16), at(20)};
}

// Emoji inside texts, a picture name standing alone in a C++ literal, a joined sequence, and text
// with none: one picture each for the three, named as the renderer looks them up, and app icons.
TEST(SimmerEmojiTest, RendersEveryPictureTheFilesNameAndTheIcons) {
    const fs::path root = fs::temp_directory_path() / ("simmer-emoji-" + std::to_string(::getpid()));
    fs::remove_all(root);
    Write(root / "in/levels/a.json", "{\"icon\": \"\xF0\x9F\x8D\x85\", \"text\": \"Cook \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x8D\xB3 now\"}");
    Write(root / "in/Undo.cpp", "const char* undo = \"\xE2\x86\xA9\xEF\xB8\x8F\";\nconst char* plain = \"caf\xC3\xA9 ok\";\n");
    Write(root / "in/notes.txt", "\xF0\x9F\x8D\x8E is not searched");
    const std::string tool = std::string(SIMMER_TEST_BINARY_DIR) + "/simmer-emoji";
    const std::string command = "\"" + tool + "\" --out \"" + (root / "out").string() + "\" --icon \xF0\x9F\x8D\xB2" +
                                " --icon-out \"" + (root / "icons").string() + "\" \"" + (root / "in").string() +
                                "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    std::set<std::string> made;
    for (const auto& entry : fs::directory_iterator(root / "out")) {
        made.insert(entry.path().filename().string());
        const auto [width, height] = PngSize(entry.path());
        EXPECT_NEAR(width, 136, 8) << entry.path();
        EXPECT_NEAR(height, 128, 8) << entry.path();
    }
    EXPECT_EQ(made, (std::set<std::string>{"1f345.png", "1f468-200d-1f373.png", "21a9-fe0f.png"}));
    EXPECT_EQ(PngSize(root / "icons/icon-192.png"), std::make_pair(192u, 192u));
    EXPECT_EQ(PngSize(root / "icons/icon-512.png"), std::make_pair(512u, 512u));
    fs::remove_all(root);
}

}  // namespace
}  // namespace simmer
