#include "platform/render/TextureCache.h"

#include <gtest/gtest.h>

#include "platform/render/NullRenderer.h"

namespace simmer {
namespace {

class TextureCacheTest : public ::testing::Test {
protected:
    // A w x h texture is w * h * 4 bytes.
    TexturePtr Texture(int w, int h) { return renderer.CreateTexture(w, h, std::vector<std::uint32_t>(w * h)); }
    NullRenderer renderer;
};

TEST_F(TextureCacheTest, EvictsTheLeastRecentlyUsedEntry) {
    TextureCache cache(2, 1 << 20);
    cache.Insert("a", Texture(1, 1));
    cache.Insert("b", Texture(1, 1));
    ASSERT_TRUE(cache.Find("a"));  // "a" is now newer than "b"
    cache.Insert("c", Texture(1, 1));
    EXPECT_EQ(cache.Entries(), 2u);
    EXPECT_TRUE(cache.Find("a"));
    EXPECT_FALSE(cache.Find("b"));
    EXPECT_TRUE(cache.Find("c"));
}

TEST_F(TextureCacheTest, ByteBoundKeepsTheNewestEvenWhenItAloneIsTooLarge) {
    TextureCache cache(100, 4 * 100);
    cache.Insert("small", Texture(10, 5));  // 200 bytes
    cache.Insert("other", Texture(10, 5));  // 400 in total: still within
    EXPECT_EQ(cache.Entries(), 2u);
    cache.Insert("third", Texture(10, 5));
    EXPECT_EQ(cache.Entries(), 2u);
    EXPECT_EQ(cache.Bytes(), 400u);
    cache.Insert("huge", Texture(20, 20));  // 1600 bytes
    EXPECT_EQ(cache.Entries(), 1u);
    EXPECT_TRUE(cache.Find("huge"));
    EXPECT_EQ(cache.Bytes(), 1600u);
}

TEST_F(TextureCacheTest, ReplacingAKeyUpdatesItsBytesAndFailuresAreRemembered) {
    TextureCache cache(10, 1 << 20);
    cache.Insert("label", Texture(10, 10));
    cache.Insert("label", Texture(2, 2));
    EXPECT_EQ(cache.Entries(), 1u);
    EXPECT_EQ(cache.Bytes(), 16u);

    cache.Insert("broken", nullptr);
    const TexturePtr* remembered = cache.Find("broken");
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(*remembered, nullptr);
    EXPECT_EQ(cache.Find("never made"), nullptr);

    cache.Clear();
    EXPECT_EQ(cache.Entries(), 0u);
    EXPECT_EQ(cache.Bytes(), 0u);
}

// Entries not asked for within the idle ticks go at the next sweep, unless a caller still holds
// the texture; entries in use every tick stay however long the run.
TEST_F(TextureCacheTest, IdleEntriesNobodyHoldsGoAtTheSweep) {
    constexpr std::uint64_t Idle = 100;
    TextureCache cache(100, 1 << 20, Idle);
    cache.Insert("shown", Texture(2, 2));
    cache.Insert("old level", Texture(2, 2));
    cache.Insert("held", Texture(2, 2));
    const TexturePtr held = *cache.Find("held");
    const auto ticks = [&](std::uint64_t n) {
        for (std::uint64_t i = 0; i < n; ++i) {
            ASSERT_TRUE(cache.Find("shown"));
            cache.Tick();
        }
    };
    ticks(TextureCache::SweepTicks);  // swept at 60: not idle long enough yet
    EXPECT_EQ(cache.Entries(), 3u);
    ticks(TextureCache::SweepTicks - 1);  // idle past 100, but the next sweep is at 120
    EXPECT_EQ(cache.Entries(), 3u);
    ticks(1);
    EXPECT_EQ(cache.Entries(), 2u);
    EXPECT_FALSE(cache.Find("old level"));
    EXPECT_TRUE(cache.Find("held"));
    EXPECT_EQ(cache.Bytes(), 32u);

    // Without an idle bound nothing goes by age.
    TextureCache forever(100, 1 << 20);
    forever.Insert("a", Texture(1, 1));
    for (int i = 0; i < 1000; ++i) {
        forever.Tick();
    }
    EXPECT_TRUE(forever.Find("a"));
}

}  // namespace
}  // namespace simmer
