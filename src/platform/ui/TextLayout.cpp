/*
 * Breaks coloured text into measured lines and runs ready for drawing. LayoutText cuts the spans
 * into words, spaces and newlines with Tokenize, decides for each word whether it fits, and hands
 * pieces to LineBuilder, whose Flush turns them into positioned runs, gives each emoji a run of
 * its own and appends the line to the result. Measure supplies the widths, from the renderer or,
 * without one, from fixed estimates. Tokens and pieces are views into the caller's spans, so the
 * spans must stay unchanged during layout; the finished runs own copies.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace simmer {

// Judges by the lead byte alone and needs i inside the text. A stray continuation byte counts as
// one, and a sequence cut off by the end of the text is shortened to what is left, so callers
// stepping by the result always advance and never pass the end.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t n = 1;
    if (c >= 0xF0) {
        n = 4;
    } else if (c >= 0xE0) {
        n = 3;
    } else if (c >= 0xC0) {
        n = 2;
    }
    return std::min(n, text.size() - i);
}

std::size_t Utf8Length(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); i += Utf8SequenceLength(text, i)) {
        ++count;
    }
    return count;
}

namespace {

// n must come from Utf8SequenceLength, so that the bytes read exist. Continuation bytes are not
// checked, and with n of 1 the raw byte is returned.
char32_t DecodeAt(std::string_view text, std::size_t i, std::size_t n) {
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k])); };
    switch (n) {
        case 4:
            return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
        case 3:
            return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        case 2:
            return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
        default:
            return byte(0);
    }
}

bool IsEmojiJoiner(char32_t c) {
    return c == 0xFE0F || c == 0x20E3 || (c >= 0x1F3FB && c <= 0x1F3FF);
}

}  // namespace

// Returns the byte length of the emoji starting at i, or 0 if none starts there. The base
// character decides; after it, modifiers and joined pictures are taken in. A 4-byte base followed
// by a 4-byte skin tone gives 8; two 4-byte pictures around a 3-byte joiner give 11.
std::size_t EmojiSequenceLength(std::string_view text, std::size_t i, IRenderer* fonts, FontFace face) {
    if (i >= text.size() || static_cast<unsigned char>(text[i]) < 0x80) {
        return 0;
    }
    const std::size_t n = Utf8SequenceLength(text, i);
    const char32_t base = DecodeAt(text, i, n);
    if (fonts == nullptr) {
        if (!IsPictographRange(base)) {
            return 0;
        }
    } else {
        // A following 0xFE0F asks for the picture form of the character, so the font choice is
        // told about it.
        const bool picture = i + n < text.size() && DecodeAt(text, i + n, Utf8SequenceLength(text, i + n)) == 0xFE0F;
        if (fonts->FontFor(base, face, picture) != GlyphFont::Emoji) {
            return 0;
        }
    }
    std::size_t end = i + n;
    while (end < text.size()) {
        const std::size_t m = Utf8SequenceLength(text, end);
        const char32_t c = DecodeAt(text, end, m);
        if (IsEmojiJoiner(c)) {
            end += m;
        } else if (c == 0x200D && end + m < text.size()) {
            // A zero-width joiner glues the next picture into one (family, chef and the like).
            const std::size_t k = Utf8SequenceLength(text, end + m);
            if (!IsPictographRange(DecodeAt(text, end + m, k))) {
                break;
            }
            end += m + k;
        } else {
            break;
        }
    }
    return end - i;
}

namespace {

class Measure {
public:
    Measure(IRenderer* renderer, FontFace face, int size) : _renderer(renderer), _face(face), _size(size) {}
    // Text measured by the font, emoji as squares.
    float Width(std::string_view text) const {
        float width = 0.0f;
        std::size_t start = 0;
        std::size_t i = 0;
        while (i < text.size()) {
            const std::size_t emoji = EmojiSequenceLength(text, i, _renderer, _face);
            if (emoji == 0) {
                i += Utf8SequenceLength(text, i);
                continue;
            }
            width += TextWidth(text.substr(start, i - start)) + EmojiWidth();
            i += emoji;
            start = i;
        }
        return width + TextWidth(text.substr(start));
    }
    float EmojiWidth() const { return EmojiWidthPerFontSize * static_cast<float>(_size); }
    float TextWidth(std::string_view text) const {
        if (text.empty()) {
            return 0.0f;
        }
        if (_renderer != nullptr) {
            return _renderer->MeasureText(text, _face, _size).x;
        }
        // Without a renderer each code point counts half the font size: four letters at size 20
        // make 40.
        return 0.5f * static_cast<float>(_size) * static_cast<float>(Utf8Length(text));
    }
    IRenderer* Fonts() const { return _renderer; }
    FontFace Face() const { return _face; }
    float LineHeight() const {
        return _renderer != nullptr ? _renderer->LineHeight(_face, _size) : 1.25f * static_cast<float>(_size);
    }

private:
    IRenderer* _renderer;
    FontFace _face;
    int _size;
};

struct Piece {
    std::size_t span;
    std::string_view text;
};

class LineBuilder {
public:
    LineBuilder(const Measure& measure, const std::vector<RichSpan>& spans, TextLayout& out)
        : _measure(measure), _spans(spans), _out(out) {}

    void Add(Piece p) { _pieces.push_back(p); }
    bool Empty() const { return _pieces.empty(); }

    // Closes the current line: neighbouring pieces of one span become one measured run.
    void Flush() {
        TextLine line;
        for (const Piece& p : _pieces) {
            // _lastSpan survives from the previous line, so an empty run list has to be ruled out
            // first.
            if (!line.runs.empty() && _lastSpan == p.span) {
                line.runs.back().text.append(p.text);
            } else {
                line.runs.push_back({std::string(p.text), _spans[p.span].color, 0.0f, 0.0f, false});
            }
            _lastSpan = p.span;
        }
        // Split before measuring, so positions add up from the final runs. Wrapping summed the
        // widths of separate pieces, so line.width may differ slightly from the sum used there.
        SplitEmoji(line, _measure);
        float x = 0.0f;
        for (TextRun& run : line.runs) {
            run.x = x;
            run.width = run.emoji ? _measure.EmojiWidth() : _measure.Width(run.text);
            x += run.width;
        }
        line.width = x;
        _out.width = std::max(_out.width, x);
        _out.lines.push_back(std::move(line));
        _pieces.clear();
    }

private:
    // Every emoji sequence becomes a run of its own, drawn from the emoji font.
    static void SplitEmoji(TextLine& line, const Measure& measure) {
        std::vector<TextRun> runs;
        runs.reserve(line.runs.size());
        for (TextRun& run : line.runs) {
            std::size_t start = 0;
            std::size_t i = 0;
            const std::string_view text = run.text;
            while (i < text.size()) {
                const std::size_t emoji = EmojiSequenceLength(text, i, measure.Fonts(), measure.Face());
                if (emoji == 0) {
                    i += Utf8SequenceLength(text, i);
                    continue;
                }
                if (i > start) {
                    runs.push_back({std::string(text.substr(start, i - start)), run.color, 0.0f, 0.0f, false});
                }
                runs.push_back({std::string(text.substr(i, emoji)), run.color, 0.0f, 0.0f, true});
                i += emoji;
                start = i;
            }
            // Still 0 means no emoji was found, because each one moves start forward; the run can
            // then be moved whole. "Hi", an emoji and "!" in one run end up as three.
            if (start == 0) {
                runs.push_back(std::move(run));
            } else if (start < text.size()) {
                runs.push_back({std::string(text.substr(start)), run.color, 0.0f, 0.0f, false});
            }
        }
        line.runs = std::move(runs);
    }

    const Measure& _measure;
    const std::vector<RichSpan>& _spans;
    TextLayout& _out;
    std::vector<Piece> _pieces;
    std::size_t _lastSpan = static_cast<std::size_t>(-1);
};

}  // namespace

namespace {

enum class TokenKind { Word, Space, Newline };

// A word may cross spans (a colour change inside a word), so it holds one piece per span.
struct Token {
    TokenKind kind;
    std::vector<Piece> pieces;
};

// Looks at single bytes, which is enough in UTF-8: the bytes of a longer character never equal a
// space, tab or newline, so they stay together within a word. Spans "re" and "d fox" give the word
// "red" in two pieces, a space and the word "fox".
std::vector<Token> Tokenize(const std::vector<RichSpan>& spans) {
    std::vector<Token> tokens;
    auto kindOf = [](char c) {
        return c == '\n' ? TokenKind::Newline : (c == ' ' || c == '\t') ? TokenKind::Space : TokenKind::Word;
    };
    for (std::size_t s = 0; s < spans.size(); ++s) {
        const std::string_view text = spans[s].text;
        std::size_t i = 0;
        while (i < text.size()) {
            const TokenKind kind = kindOf(text[i]);
            std::size_t j = i + 1;
            while (kind != TokenKind::Newline && j < text.size() && kindOf(text[j]) == kind) {
                ++j;
            }
            const Piece piece{s, text.substr(i, j - i)};
            // Words and spaces continue across a span boundary; newlines stand alone.
            if (kind != TokenKind::Newline && !tokens.empty() && tokens.back().kind == kind && i == 0) {
                tokens.back().pieces.push_back(piece);
            } else {
                tokens.push_back({kind, {piece}});
            }
            i = j;
        }
    }
    return tokens;
}

}  // namespace

TextLayout LayoutText(IRenderer* measurer, const std::vector<RichSpan>& spans, FontFace face, int fontSize,
                      float maxWidth, float lineSpacing) {
    TextLayout out;
    out.fontSize = fontSize;
    const Measure measure(measurer, face, fontSize);
    out.lineHeight = measure.LineHeight() * lineSpacing;
    // No spans means no lines, though the line height is set. Spans with empty text still give one
    // empty line through the last Flush.
    if (spans.empty()) {
        return out;
    }
    const bool wrap = maxWidth > 0.0f;
    // The small margin keeps rounding in the summed widths from wrapping text that just fits.
    const float limit = maxWidth + 0.01f;

    LineBuilder line(measure, spans, out);
    float lineWidth = 0.0f;
    bool wrappedLine = false;        // the line began at a wrap, so spaces at its start are dropped
    const Token* pending = nullptr;  // spaces waiting for the next word on this line
    float pendingWidth = 0.0f;

    auto newLine = [&](bool wrapped) {
        line.Flush();
        lineWidth = 0.0f;
        wrappedLine = wrapped;
        // Spaces still waiting are dropped here, so they neither show nor count at a line's end.
        pending = nullptr;
        pendingWidth = 0.0f;
    };
    auto placePiece = [&](Piece p, float width) {
        if (pending != nullptr) {
            for (const Piece& sp : pending->pieces) {
                line.Add(sp);
            }
            lineWidth += pendingWidth;
            pending = nullptr;
            pendingWidth = 0.0f;
        }
        line.Add(p);
        lineWidth += width;
    };
    // A word wider than a whole line: as many characters per line as fit, the rest stays open.
    auto placeBroken = [&](const Token& word) {
        out.brokeWord = true;
        for (const Piece& p : word.pieces) {
            std::size_t start = 0;
            std::size_t i = 0;
            while (i < p.text.size()) {
                const std::size_t n = Utf8SequenceLength(p.text, i);
                const float w = measure.Width(p.text.substr(start, i + n - start));
                // The second condition lets a character that is too wide stay on an empty line;
                // otherwise a blank line would be put out before it.
                if (lineWidth + w > limit && (i > start || lineWidth > 0.0f)) {
                    if (i > start) {
                        // Width 0 is enough, since newLine resets the sum right after.
                        placePiece({p.span, p.text.substr(start, i - start)}, 0.0f);
                    }
                    newLine(true);
                    start = i;
                }
                i += n;
            }
            const std::string_view rest = p.text.substr(start);
            placePiece({p.span, rest}, measure.Width(rest));
        }
    };

    // pending points into this token list, which lives as long as the loop.
    for (const Token& token : Tokenize(spans)) {
        if (token.kind == TokenKind::Newline) {
            newLine(false);
            continue;
        }
        float width = 0.0f;
        for (const Piece& p : token.pieces) {
            width += measure.Width(p.text);
        }
        if (token.kind == TokenKind::Space) {
            // Spaces at the start of the text or after a newline are kept for the next word as
            // indentation; after a wrap they are dropped.
            if (!(line.Empty() && wrappedLine)) {
                pending = &token;
                pendingWidth = width;
            }
            continue;
        }
        // With a maxWidth of 100, a line at 60, a waiting space of 5 and a word of 40 make 105, so
        // the word wraps and the space disappears.
        if (!wrap || lineWidth + pendingWidth + width <= limit) {
            for (const Piece& p : token.pieces) {
                placePiece(p, measure.Width(p.text));
            }
            continue;
        }
        if (!line.Empty()) {
            newLine(true);
        }
        if (width <= limit) {
            for (const Piece& p : token.pieces) {
                placePiece(p, measure.Width(p.text));
            }
        } else {
            placeBroken(token);
        }
    }
    // The open line is closed even when empty, so text ending in a newline gets an empty last
    // line.
    line.Flush();
    out.height = out.lineHeight * static_cast<float>(out.lines.size());
    return out;
}

}  // namespace simmer
