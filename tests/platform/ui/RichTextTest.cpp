// Colour tags in label text, and the line breaking that carries their colours.
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"
#include "platform/ui/TextLayout.h"

namespace simmer {
namespace {

// The hex tag, the three-digit form and the colour name in the table below must all come out equal
// to this one value.
constexpr Color Red = Color::Hex(0xFF0000);
constexpr Color Basil = Color::Hex(0x5BB85D);

// One row of the parser table. The name becomes the suffix of the generated test, so it must be
// unique and made of letters, digits and underscores. An empty list of spans means that no visible
// text is left.
struct TagCase {
    const char* name;
    const char* text;
    std::vector<RichSpan> spans;
};

class RichTextTable : public ::testing::TestWithParam<TagCase> {};

// The comparison covers the number and order of spans as well as their contents. Neighbours of
// equal colour must therefore be merged: two separate red tags around x and y have to give the one
// span "xy".
TEST_P(RichTextTable, Parses) {
    EXPECT_EQ(ParseRichText(GetParam().text), GetParam().spans);
}

// Tags nest like a stack: in the nested row the inner close returns to red, not to the default
// colour, so c is red again. In the alpha row the last two hex digits, 80, are 128 of 255.
// Rejecting an opening tag leaves its closing tag with nothing to close, which is why both stay
// visible in the bad_hex row.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTable,
    ::testing::Values(
        TagCase{"plain", "Play lv. 3", {{"Play lv. 3", std::nullopt}}},
        TagCase{"hex", "a<color=#5BB85D>b</color>c", {{"a", std::nullopt}, {"b", Basil}, {"c", std::nullopt}}},
        TagCase{"short_hex_and_name", "<color=#f00>x</color><color=red>y</color>", {{"xy", Red}}},
        TagCase{"quoted_and_alpha", "<color=\"#FF000080\">h</color>", {{"h", Color::Hex(0xFF0000, 128 / 255.0f)}}},
        TagCase{"upper_case_tag", "<COLOR=Red>x</Color>", {{"x", Red}}},
        TagCase{"nested", "<color=red>a<color=#5BB85D>b</color>c</color>", {{"a", Red}, {"b", Basil}, {"c", Red}}},
        TagCase{"left_open_colours_the_rest", "a<color=red>bc", {{"a", std::nullopt}, {"bc", Red}}},
        // Anything malformed stays in the text as written.
        TagCase{"stray_close", "a</color>b", {{"a</color>b", std::nullopt}}},
        TagCase{"bad_hex", "<color=#12345>x</color>", {{"<color=#12345>x</color>", std::nullopt}}},
        TagCase{"unknown_name", "<color=plaid>x", {{"<color=plaid>x", std::nullopt}}},
        TagCase{"empty_value", "<color=>x", {{"<color=>x", std::nullopt}}},
        TagCase{"other_tag", "<b>bold</b>", {{"<b>bold</b>", std::nullopt}}},
        TagCase{"unclosed_bracket", "3 < 4 <color=red", {{"3 < 4 <color=red", std::nullopt}}},
        // A lone "<" before a real tag does not swallow it.
        TagCase{"less_than_before_tag", "1 <<color=red>2</color>", {{"1 <", std::nullopt}, {"2", Red}}},
        TagCase{"only_tags", "<color=red></color>", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// Stripping follows the parser's rules: a tag left open is removed too, while a close without an
// opening is ordinary text and stays.
TEST(RichText, StripKeepsTheVisibleText) {
    EXPECT_EQ(StripRichText("Meals cooked: <color=#3E8E41>3</color>/<color=red>5"), "Meals cooked: 3/5");
    EXPECT_EQ(StripRichText("a</color>"), "a</color>");
}

// Without a renderer every character is half the font size wide, so widths are exact here.
TEST(TextLayout, WrapsAtSpacesAndKeepsColoursAcrossLines) {
    // At 10 units a character "one two" takes 70, and adding " three" would make 130, over the
    // limit of 90. "three four" would take 100, so it breaks as well, which gives three lines.
    const auto spans = ParseRichText("one <color=red>two three</color> four");
    const TextLayout l = LayoutText(nullptr, spans, FontFace::Body, 20, 90.0f);  // 9 characters a line
    ASSERT_EQ(l.lines.size(), 3u);
    EXPECT_EQ(l.lines[0].runs[0].text, "one ");
    EXPECT_EQ(l.lines[0].runs[1].text, "two");
    EXPECT_EQ(l.lines[0].runs[1].color, Red);
    EXPECT_EQ(l.lines[1].runs[0].text, "three");  // the space at the wrap is dropped
    EXPECT_EQ(l.lines[1].runs[0].color, Red);
    EXPECT_EQ(l.lines[2].runs[0].text, "four");
    EXPECT_FALSE(l.brokeWord);
    // A line is 25 high for a font size of 20, so the height is 1.25 times the size for each line.
    EXPECT_FLOAT_EQ(l.height, 3 * 25.0f);
}

TEST(TextLayout, SplitsAWordWiderThanTheLineAndHonoursNewlines) {
    // A width of 40 holds four characters, so the word becomes abcd, efgh and ij. The newline then
    // starts a fourth line, although xy would still have fitted behind ij.
    const TextLayout l = LayoutText(nullptr, {{"abcdefghij\nxy", std::nullopt}}, FontFace::Body, 20, 40.0f);
    ASSERT_EQ(l.lines.size(), 4u);
    EXPECT_EQ(l.lines[0].runs[0].text, "abcd");
    EXPECT_EQ(l.lines[2].runs[0].text, "ij");
    EXPECT_EQ(l.lines[3].runs[0].text, "xy");
    EXPECT_TRUE(l.brokeWord);
    // Multi-byte characters are never cut in half.
    const TextLayout e = LayoutText(nullptr, {{"ééé", std::nullopt}}, FontFace::Body, 20, 20.0f);
    // Each é is two bytes in UTF-8 but one character of 10 units, so two fit into 20 and the third
    // moves on.
    ASSERT_EQ(e.lines.size(), 2u);
    EXPECT_EQ(e.lines[0].runs[0].text, "éé");
}

TEST(TextLayout, EmojiBecomeTheirOwnSquareRunsWithTheirJoinedParts) {
    // 20 px text: 10 per character, emoji 22 wide.
    const TextLayout l =
        LayoutText(nullptr, ParseRichText("Get <color=red>5 \xF0\x9F\xAA\x99</color>\xE2\x9D\xA4\xEF\xB8\x8F!"),
                   FontFace::Body, 20, 0.0f);
    // A width of 0 means no wrapping: text 114 wide stays on one line.
    ASSERT_EQ(l.lines.size(), 1u);
    const auto& runs = l.lines[0].runs;
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Get ");
    EXPECT_EQ(runs[1].text, "5 ");
    EXPECT_TRUE(runs[2].emoji);
    EXPECT_EQ(runs[2].text, "\xF0\x9F\xAA\x99");  // coin
    EXPECT_EQ(runs[2].color, Red);
    EXPECT_TRUE(runs[3].emoji);
    EXPECT_EQ(runs[3].text, "\xE2\x9D\xA4\xEF\xB8\x8F") << "the variation selector stays with its heart";
    EXPECT_FALSE(runs[4].emoji);
    // "Get " takes 40 and "5 " takes 20, so the coin starts at 60. The heart follows at 82 and
    // ends at 104, where the last character adds 10 to make 114.
    EXPECT_FLOAT_EQ(runs[2].x, 60.0f);
    EXPECT_FLOAT_EQ(runs[2].width, 22.0f);
    EXPECT_FLOAT_EQ(runs[4].x, 104.0f);
    EXPECT_FLOAT_EQ(l.width, 114.0f);

    // A joined sequence (woman + ZWJ + cook) is one picture; plain symbols are not emoji.
    EXPECT_EQ(EmojiSequenceLength("\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x8D\xB3x", 0), 11u);
    // The sequence above counts 4 + 3 + 4 = 11 bytes and stops before the x. A result of 0 means
    // that no emoji starts at that position, which also covers the empty string.
    EXPECT_EQ(EmojiSequenceLength("\xC3\xA9", 0), 0u);
    EXPECT_EQ(EmojiSequenceLength("a", 0), 0u);
    EXPECT_EQ(EmojiSequenceLength("", 0), 0u);
}

}  // namespace
}  // namespace simmer
