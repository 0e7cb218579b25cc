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

}  // namespace
}  // namespace simmer
