// Characters the UI fonts lack come from the symbol font, then the emoji font: the crosses, play
// marks, stars and ticks of the screens draw, pictures stay colour pictures, and every character
// that any asset or any text literal of the game's code can put on screen has a font.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "../render/RenderTestSupport.h"
#include "platform/render/Utf8.h"
#include "platform/ui/TextLayout.h"

namespace simmer::test {
namespace {

// The directory comes from the build as a macro. It must not end in a slash, or parent_path()
// would give the assets directory itself and src would be looked for inside it.
const std::filesystem::path AssetsDir = SIMMER_SOURCE_ASSETS_DIR;
const std::filesystem::path SourceDir = AssetsDir.parent_path() / "src";

// Draws the texture at the top left of a cleared frame, reads the frame back and counts the pixels
// more than half opaque, from column fromX on. Whatever reaches past the frame is not counted, so
// the offscreen must be large enough for the texture under test.
int Ink(const TexturePtr& texture, IRenderer& renderer, int fromX = 0) {
    // The clear is fully transparent, so only the texture's own pixels can pass the alpha test.
    renderer.BeginFrame(Color(0, 0, 0, 0));
    renderer.DrawTexture(texture, QuadFromRect({0, 0, float(texture->Width()), float(texture->Height())}),
                         Color::White());
    renderer.EndFrame();
    const Frame frame = Frame::Read(renderer);
    int ink = 0;
    for (int y = 0; y < std::min(frame.height, texture->Height()); ++y) {
        for (int x = fromX; x < std::min(frame.width, texture->Width()); ++x) {
            ink += frame.At(x, y).a > 128 ? 1 : 0;
        }
    }
    return ink;
}

TEST(GlyphChainTest, SymbolsTheUiFontsLackDrawFromTheSymbolFontInEveryFace) {
    auto renderer = MakeOffscreen(300, 120);
    ASSERT_TRUE(renderer);
    for (const char* symbol : {"✕", "▶", "☆", "✓", "◀"}) {
        const char32_t c = DecodeUtf8(symbol)[0];
        for (const FontFace face : {FontFace::Title, FontFace::Body, FontFace::BodyBold}) {
            SCOPED_TRACE(std::string(symbol) + " in face " + std::to_string(static_cast<int>(face)));
            EXPECT_EQ(renderer->FontFor(c, face, false), GlyphFont::Symbol);
            // The symbol sits on the line after the face's letter, measured as drawn.
            const std::string text = std::string("A") + symbol;
            const TexturePtr line = renderer->Text(text, face, 48);
            const TexturePtr letter = renderer->Text("A", face, 48);
            ASSERT_TRUE(line && letter);
            EXPECT_NEAR(line->Width(), renderer->MeasureText(text, face, 48).x, 1.0f);
            // A symbol borrowed from another font must not make the line taller than the face's
            // own letters.
            EXPECT_EQ(line->Height(), letter->Height());
            // Counting starts just past the width of the lone letter; otherwise the ink of the A
            // could satisfy the check with the symbol missing.
            EXPECT_GT(Ink(line, *renderer, letter->Width() + 1), 40) << "the symbol left no ink";
        }
    }
    // A picture request the emoji font cannot meet still draws, in the text colour.
    const TexturePtr star = renderer->Emoji("☆");
    ASSERT_TRUE(star);
    EXPECT_GT(Ink(star, *renderer), 200);
}

TEST(GlyphChainTest, PicturesStayColourPicturesAndSymbolsJoinTheText) {
    auto renderer = MakeOffscreen(64, 64);
    ASSERT_TRUE(renderer);
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, bool>> runs;  // text, is a picture
    };
    const std::vector<Case> cases = {
        {"+1 ❤️  ▶ Ad", {{"+1 ", false}, {"❤️", true}, {"  ▶ Ad", false}}},
        {"Tap ☆ 🍎", {{"Tap ☆ ", false}, {"🍎", true}}},
        {"✕", {{"✕", false}}},
        {"⭐✅", {{"⭐", true}, {"✅", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = LayoutText(renderer.get(), {{c.text, std::nullopt}}, FontFace::Body, 40, 0.0f);
        // An assertion rather than an expectation, because lines[0] is read next.
        ASSERT_EQ(layout.lines.size(), 1u);
        std::vector<std::pair<std::string, bool>> runs;
        for (const TextRun& run : layout.lines[0].runs) {
            runs.emplace_back(run.text, run.emoji);
        }
        EXPECT_EQ(runs, c.runs);
    }
}

// ---- Every character the game can show

// The characters of JSON string values and keys, with \u escapes decoded.
void JsonStrings(const std::string& text, std::u32string& out) {
    // Everything outside quotes is skipped, so this relies on well-formed JSON. The inner loop
    // stops on the closing quote and the outer ++i steps over it, so it is not taken for the next
    // opening one.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '"') {
            continue;
        }
        std::string value;
        for (++i; i < text.size() && text[i] != '"'; ++i) {
            // Stepping over the backslash keeps an escaped quote from ending the string. Short
            // escapes such as \n leave just their letter, which does no harm because the caller
            // drops ASCII.
            if (text[i] == '\\' && i + 1 < text.size()) {
                ++i;
                if (text[i] == 'u' && i + 4 < text.size()) {
                    char32_t unit = static_cast<char32_t>(std::stoul(text.substr(i + 1, 4), nullptr, 16));
                    i += 4;
                    if (unit >= 0xD800 && unit < 0xDC00 && i + 6 < text.size() && text[i + 1] == '\\') {
                        const auto low = static_cast<char32_t>(std::stoul(text.substr(i + 3, 4), nullptr, 16));
                        unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                        i += 6;
                    }
                    value += EncodeUtf8(std::u32string(1, unit));
                    continue;
                }
            }
            value += text[i];
        }
        // Decoding waits for the whole string, since the loop adds single bytes and a character
        // may span several.
        out += DecodeUtf8(value);
    }
}

// The characters inside C++ string literals, comments left out.
void CppLiterals(const std::string& text, std::u32string& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        // Comments are tested before quotes, so an apostrophe in a comment opens no literal. With
        // no newline left, find gives npos, which ends the loop.
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i);
            // Adding 2 to npos would wrap round to 1 and scan the file again without end.
            i = i == std::string::npos ? i : i + 2;
        } else if (text.compare(i, 3, "R\"(") == 0) {
            // A raw string needs its own branch because quotes and backslashes inside it are plain
            // text. If it is never closed, substr takes the rest of the file and the scan ends.
            const std::size_t end = text.find(")\"", i + 3);
            out += DecodeUtf8(text.substr(i + 3, end - i - 3));
            i = end == std::string::npos ? end : end + 2;
        } else if (text[i] == '"' || text[i] == '\'') {
            const char quote = text[i];
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != quote && text[j] != '\n') {
                // An escape counts as two characters, so \" does not close the literal. This can
                // carry j past the end of the text, which substr and the outer loop both tolerate.
                j += text[j] == '\\' ? 2 : 1;
            }
            out += DecodeUtf8(text.substr(i + 1, j - i - 1));
            i = j + 1;
        } else {
            ++i;
        }
    }
}

TEST(GlyphCoverageTest, EveryCharacterOfTheAssetsAndTheUiTextsHasAFontOfTheChain) {
    auto renderer = MakeOffscreen(16, 16);
    ASSERT_TRUE(renderer);
    // Maps each character to the files that use it, so that a failure can name one of them.
    std::map<char32_t, std::set<std::string>> where;
    auto collect = [&](const std::filesystem::path& root, const std::set<std::string>& extensions, auto&& scan) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file() || !extensions.contains(entry.path().extension().string())) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            std::u32string characters;
            scan(text.str(), characters);
            for (const char32_t c : characters) {
                // ASCII is left out, and with it the letters that the scanners keep from escapes.
                if (c >= 0x80) {
                    where[c].insert(std::filesystem::relative(entry.path(), AssetsDir.parent_path()).string());
                }
            }
        }
    };
    collect(AssetsDir, {".json"}, JsonStrings);
    collect(SourceDir, {".cpp", ".h"}, CppLiterals);
    // The scan found the game's pictures and the symbols that once drew as boxes.
    for (const char32_t known : {U'🍎', U'🪙', U'✕', U'▶', U'☆', U'✓'}) {
        // Guards the loop below, which would pass without checking anything if the scanners found
        // no characters.
        EXPECT_TRUE(where.contains(known)) << EncodeUtf8(std::u32string(1, known));
    }
    for (const auto& [c, files] : where) {
        // Skin tones, selectors and joiners shape pictures and draw nothing alone.
        if (IsInvisibleFormat(c) || (c >= 0x1F3FB && c <= 0x1F3FF)) {
            continue;
        }
        for (const FontFace face : {FontFace::Title, FontFace::Body, FontFace::BodyBold}) {
            // Any font of the chain will do here; which one serves a symbol is checked in the
            // first test.
            EXPECT_NE(renderer->FontFor(c, face, false), GlyphFont::None)
                << "U+" << std::hex << static_cast<std::uint32_t>(c) << " " << EncodeUtf8(std::u32string(1, c))
                << " in face " << static_cast<int>(face) << " has no font; used in " << *files.begin();
        }
    }
}

}  // namespace
}  // namespace simmer::test
