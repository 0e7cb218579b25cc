/*
 * Checks UTF-8 decoding and encoding against hand-written byte sequences, valid and malformed, and
 * that counting code points agrees with decoding them.
 */
#include "platform/render/Utf8.h"

#include <gtest/gtest.h>

namespace simmer {
namespace {

TEST(Utf8Test, DecodesValidTextAndReplacesEachBadByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::u32string codePoints;
    };
    const Case cases[] = {
        {"ascii", "Play", U"Play"},
        {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8D\x85", U"\u00E9\u20AC\U0001F345"},
        {"stray continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"truncated sequence at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"overlong slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"surrogate half", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFF", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeUtf8(c.bytes), c.codePoints);
        // The count must match the decoded length on bad input too: "a\xE2\x82" counts as 3, one
        // for the letter and one for each byte of the cut-off sequence.
        EXPECT_EQ(CountCodePoints(c.bytes), c.codePoints.size());
    }
}

TEST(Utf8Test, EncodeRoundTripsEveryLength) {
    const std::u32string text = U"A\u00E9\u20AC\U0001FA99";
    EXPECT_EQ(EncodeUtf8(text), "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\xAA\x99");
    EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
    // A lone surrogate has no UTF-8 form, so the encoder writes U+FFFD in its place, the bytes EF
    // BF BD.
    EXPECT_EQ(EncodeUtf8(std::u32string(1, char32_t{0xD800})), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace simmer
