#pragma once
// Breaks rich text into lines that fit a width: words wrap at spaces, explicit newlines break, a
// word wider than the whole line is split between characters. Widths come from the renderer's
// text measurement at the font size in canvas units; without a renderer a fixed estimate is used
// (half the size per character, lines of 1.25 times the size), so layout never needs a window.
#include <optional>
#include <string>
#include <vector>

#include "platform/render/IRenderer.h"
#include "platform/ui/RichText.h"

namespace simmer {

struct TextRun {
    std::string text;
    std::optional<Color> color;  // none: the label's colour
    float x = 0.0f;              // from the line's left edge
    float width = 0.0f;
    bool emoji = false;  // one colour picture from the emoji font, drawn untinted
};

struct TextLine {
    std::vector<TextRun> runs;
    float width = 0.0f;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float lineHeight = 0.0f;
    float width = 0.0f;   // of the widest line
    float height = 0.0f;  // lines times line height
    int fontSize = 0;
    bool brokeWord = false;  // some word did not fit a line and was split
};

// `maxWidth` <= 0 means no wrapping (only explicit newlines break).
TextLayout LayoutText(IRenderer* measurer, const std::vector<RichSpan>& spans, FontFace face, int fontSize,
                      float maxWidth, float lineSpacing = 1.0f);

// The UI fonts have no colour pictures, so emoji inside a label are laid out as squares of this
// many font sizes and drawn from the emoji font.
inline constexpr float EmojiWidthPerFontSize = 1.1f;

// Bytes of the emoji sequence (with its variation selector, skin tone and joined parts) that
// starts at `text[i]`, or 0 when no emoji starts there. With `fonts`, a character is a picture
// when the fonts say the emoji font draws it in text of `face`; without, when it lies in the
// pictograph blocks.
std::size_t EmojiSequenceLength(std::string_view text, std::size_t i, IRenderer* fonts = nullptr,
                                FontFace face = FontFace::Body);

// Bytes of the UTF-8 sequence starting at `text[i]` (1 for a stray continuation byte).
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);
// Number of code points.
std::size_t Utf8Length(std::string_view text);

}  // namespace simmer
