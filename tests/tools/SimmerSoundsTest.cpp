/*
 * Runs the simmer-sounds tool twice into separate temporary folders and compares the results with
 * each other and with the checked-in assets. The list of clips comes from audio.json, so the test
 * follows what the settings name and not what the tool happens to write. Each clip is read as raw
 * bytes, its header is parsed by ReadWavInfo, and its samples are decoded by SampleAt for the
 * level and drift checks. The two runs must match byte for byte, while the checked-in copy may
 * differ slightly in sample values.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/WavInfo.h"

namespace simmer {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the generator into a fresh folder; empty path on failure.
fs::path Generate(const std::string& name) {
    // The process id keeps concurrent test runs apart, and the name keeps the two folders of one
    // run apart. Clearing the folder first means a file left from an earlier run can't pass as
    // fresh output.
    const fs::path out = fs::temp_directory_path() / ("simmer-sounds-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(out);
    fs::create_directories(out);
    const std::string tool = std::string(SIMMER_TEST_BINARY_DIR) + "/simmer-sounds";
    const std::string command = "\"" + tool + "\" --out \"" + out.string() + "\" > /dev/null";
    if (std::system(command.c_str()) != 0) {
        return {};
    }
    return out;
}

// Expects sample data to start at byte 44 and does no bounds check, so callers must limit the
// index. The low byte goes through unsigned char because a negative value would set all the upper
// bits in the OR; the final cast restores the sign, so bytes 00 80 give -32768.
std::int16_t SampleAt(const std::string& wav, std::size_t index) {
    const auto lo = static_cast<unsigned char>(wav[44 + 2 * index]);
    const auto hi = static_cast<unsigned char>(wav[44 + 2 * index + 1]);
    return static_cast<std::int16_t>(lo | (hi << 8));
}

TEST(SimmerSoundsTest, WritesTheSameWellFormedFilesAsTheCheckedInAssets) {
    const fs::path first = Generate("a");
    const fs::path second = Generate("b");
    ASSERT_FALSE(first.empty()) << "simmer-sounds did not run; build it with the tests";
    ASSERT_FALSE(second.empty());

    // Every clip the game plays must be one the generator writes.
    const fs::path assets = SIMMER_SOURCE_ASSETS_DIR;
    const auto settings = nlohmann::json::parse(ReadBytes(assets / "audio.json"));
    std::vector<std::string> clips;
    for (const auto& [name, path] : settings["sounds"].items()) {
        clips.push_back(path.get<std::string>());
    }
    for (const auto& path : settings["music"]["gameMusic"]) {
        clips.push_back(path.get<std::string>());
    }
    // Pins the list length: with an empty list the loop below would pass without checking a single
    // file.
    ASSERT_EQ(clips.size(), 11u);

    for (const std::string& clip : clips) {
        // The tool writes into one flat folder, so only the file name is used there; the asset
        // lookup further down keeps the clip's relative path.
        const std::string file = fs::path(clip).filename().string();
        const std::string bytes = ReadBytes(first / file);
        ASSERT_FALSE(bytes.empty()) << file << " was not written";
        EXPECT_EQ(bytes, ReadBytes(second / file)) << file << " differs between two runs";

        const auto info = ReadWavInfo(bytes);
        ASSERT_TRUE(info.has_value()) << file;
        EXPECT_EQ(info->format, 1);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->sampleRate, 22050u);
        EXPECT_EQ(info->bitsPerSample, 16);
        const bool music = clip.find("music") != std::string::npos;
        if (music) {
            EXPECT_GE(info->LengthSeconds(), 20.0f) << file;
            EXPECT_LE(info->LengthSeconds(), 30.0f) << file;
        } else {
            EXPECT_GT(info->LengthSeconds(), 0.03f) << file;
            EXPECT_LT(info->LengthSeconds(), 2.0f) << file;
        }

        // Not silent, not clipped.
        const std::size_t samples = info->dataBytes / 2;
        int peak = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            // Widening to int before abs lets -32768 become 32768, so a sample at negative full
            // scale also fails the upper limit.
            peak = std::max(peak, std::abs(static_cast<int>(SampleAt(bytes, i))));
        }
        EXPECT_GT(peak, 8000) << file;
        EXPECT_LT(peak, 32767) << file;

        // The checked-in asset is what the generator writes now (within rounding of another libm).
        const std::string shipped = ReadBytes(assets / clip);
        ASSERT_EQ(shipped.size(), bytes.size()) << clip << " is stale: run simmer-sounds --out assets/audio";
        int worst = 0;
        for (std::size_t i = 0; i < samples; ++i) {
            worst = std::max(worst, std::abs(SampleAt(shipped, i) - SampleAt(bytes, i)));
        }
        EXPECT_LE(worst, 2) << clip << " is stale: run simmer-sounds --out assets/audio";
    }
    fs::remove_all(first);
    fs::remove_all(second);
}

}  // namespace
}  // namespace simmer
