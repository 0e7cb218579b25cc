/*
 * Checks which asset paths are accepted, how files under a root folder are read, how the default
 * root is picked from several candidates, and that the in-memory store refuses unsafe paths too.
 * The disk tests build small trees in a temporary folder, one of them with a file outside the root
 * that must stay out of reach. Log captures confirm that refusals and a stale setting are
 * reported.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "platform/storage/AssetFolder.h"
#include "platform/storage/MemoryAssets.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

using test::TempDir;

TEST(AssetPaths, OnlyRelativePathsInsideTheRootAreSafe) {
    // Two dots count only as a whole path component, so "..hidden" and "a/..b/c" pass, while
    // "a/.." is refused although it would not leave the root.
    for (const std::string& ok :
         std::vector<std::string>{"levels.json", "audio/click.wav", "a/./b", "..hidden", "a/..b/c", "dots.../x"}) {
        EXPECT_TRUE(AssetFolder::IsSafeRelativePath(ok)) << ok;
    }
    for (const std::string& bad : std::vector<std::string>{"", "/etc/passwd", "..", "../x", "a/../../x", "a/..",
                                                           "a\\..\\x", std::string("a\0b", 3)}) {
        EXPECT_FALSE(AssetFolder::IsSafeRelativePath(bad)) << bad;
    }
}

TEST(AssetFolder, ReadsFilesUnderTheRootAndRefusesEscapes) {
    TempDir dir;
    std::filesystem::create_directories(dir / "assets/audio");
    TempDir::WriteFile(dir / "assets/audio/click.wav", "RIFF");
    TempDir::WriteFile(dir / "secret.txt", "do not read");
    AssetFolder assets(dir / "assets/");
    // The root was given with a trailing slash, which must be dropped here.
    EXPECT_EQ(assets.Root(), dir / "assets");

    EXPECT_EQ(assets.ReadText("audio/click.wav"), "RIFF");
    EXPECT_TRUE(assets.Exists("audio/click.wav"));
    EXPECT_FALSE(assets.Exists("audio"));  // folders are not assets
    EXPECT_EQ(assets.ReadText("audio/missing.wav"), std::nullopt);

    ScopedLogCapture capture;
    EXPECT_EQ(assets.ReadText("../secret.txt"), std::nullopt);
    EXPECT_EQ(assets.ReadText(dir / "secret.txt"), std::nullopt);
    EXPECT_FALSE(assets.Exists("audio/../../secret.txt"));
    EXPECT_EQ(assets.FullPath("../secret.txt"), "");
    EXPECT_EQ(capture.Count("refused a path outside the asset folder"), 3);
}

TEST(AssetFolder, DefaultRootIsTheFirstExistingCandidateInOrder) {
    TempDir dir;
    const std::string env = dir / "env-assets";
    const std::string exe = dir / "prefix/bin";
    const std::string besideExe = exe + "/assets";
    const std::string aboveExe = dir / "prefix/assets";
    const std::string source = dir / "src-assets";
    for (const auto& p : {env, besideExe, aboveExe, source}) {
        std::filesystem::create_directories(p);
    }
    // Each removal below takes away the current winner, so the next answer shows who follows: the
    // environment, assets beside the executable, assets one level above it, then the source
    // folder.
    AssetFolder::RootCandidates all{env, exe, source};
    EXPECT_EQ(AssetFolder::FindDefaultAssetRoot(all), env);

    all.environment.reset();
    EXPECT_EQ(AssetFolder::FindDefaultAssetRoot(all), besideExe);
    std::filesystem::remove(besideExe);
    EXPECT_EQ(AssetFolder::FindDefaultAssetRoot(all), aboveExe);
    std::filesystem::remove(aboveExe);
    EXPECT_EQ(AssetFolder::FindDefaultAssetRoot(all), source);
    std::filesystem::remove(source);
    EXPECT_EQ(AssetFolder::FindDefaultAssetRoot(all), std::nullopt);

    // A stale SIMMER_ASSETS is reported and skipped.
    std::filesystem::create_directories(source);
    ScopedLogCapture capture;
    // Of the candidates passed here only the source folder exists, so the search has to get past
    // the missing environment folder and both places near the executable.
    EXPECT_EQ(AssetFolder::FindDefaultAssetRoot({dir / "nowhere", exe, source}), source);
    EXPECT_TRUE(capture.Contains("SIMMER_ASSETS"));
}

TEST(MemoryAssets, ServesAddedFilesAndRefusesUnsafePaths) {
    MemoryAssets assets;
    EXPECT_TRUE(assets.Add("audio/a.wav", "bytes"));
    EXPECT_FALSE(assets.Add("../a.wav", "bytes"));
    EXPECT_EQ(assets.ReadText("audio/a.wav"), "bytes");
    EXPECT_FALSE(assets.Exists("../a.wav"));
    assets.Remove("audio/a.wav");
    EXPECT_FALSE(assets.Exists("audio/a.wav"));
}

}  // namespace
}  // namespace simmer
