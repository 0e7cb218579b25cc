/*
 * Turns a string into text quads in three steps: spans parsed from the text, a layout of lines and
 * runs, and a texture for each run. Spans and layouts are cached in mutable members, so const
 * queries may fill them. One cached layout belongs to the label's own rect and the other answers
 * questions about other widths, so measuring does not throw away the layout being drawn. Setters
 * that affect measuring drop both; alignment and colour are read while drawing and leave them
 * alone.
 */
#include "platform/ui/Label.h"

#include <cmath>

#include "platform/ui/Canvas.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UIPainter.h"

namespace simmer {

Label::Label(std::string name, std::string text, FontFace face, float fontSize, Color color_)
    : UIElement(std::move(name)), color(color_), _text(std::move(text)), _face(face), _fontSize(fontSize) {}

// Parsed spans survive this. The setters for the text and the rich flag mark them stale
// themselves, since only those two change the parse.
void Label::Invalidate() {
    _current.valid = false;
    _probe.valid = false;
    MarkLayoutDirty();
}

void Label::SetText(std::string text) {
    if (text != _text) {
        _text = std::move(text);
        _spansValid = false;
        Invalidate();
    }
}
void Label::SetFace(FontFace face) {
    if (face != _face) {
        _face = face;
        Invalidate();
    }
}
void Label::SetFontSize(float size) {
    if (size != _fontSize) {
        _fontSize = size;
        Invalidate();
    }
}
void Label::SetAlignment(TextAlign align, TextVAlign valign) {
    _align = align;
    _valign = valign;
}
void Label::SetWordWrap(bool wrap) {
    if (wrap != _wordWrap) {
        _wordWrap = wrap;
        Invalidate();
    }
}
void Label::SetRichText(bool rich) {
    if (rich != _rich) {
        _rich = rich;
        _spansValid = false;
        Invalidate();
    }
}
void Label::SetLineSpacing(float spacing) {
    if (spacing != _lineSpacing) {
        _lineSpacing = spacing;
        Invalidate();
    }
}
void Label::SetBestFit(bool bestFit, float minSize) {
    _bestFit = bestFit;
    _minFontSize = minSize;
    // The minimum size is not among the keys LayoutFor compares, so without this an old shrink
    // would be returned.
    Invalidate();
}
void Label::SetFitHeight(bool fit) {
    if (fit != _fitHeight) {
        _fitHeight = fit;
        Invalidate();
    }
}

const std::vector<RichSpan>& Label::Spans() const {
    if (!_spansValid) {
        if (_rich) {
            _spans = ParseRichText(_text);
        } else {
            _spans.clear();
            // Empty plain text yields no span at all, not an empty one.
            if (!_text.empty()) {
                _spans.push_back({_text, std::nullopt});
            }
        }
        _spansValid = true;
    }
    return _spans;
}

int Label::BaseSize() const {
    // Rounds to whole sizes and never goes below 1: 39.5 gives 40 and 0.3 gives 1.
    return std::max(1, static_cast<int>(std::lround(_fontSize)));
}

TextLayout Label::Build(int size, float width) const {
    // Width 0 tells the layout not to wrap.
    return LayoutText(Measurer(), Spans(), _face, size, _wordWrap ? width : 0.0f, _lineSpacing);
}

// Returns the cached layout when its keys match, otherwise rebuilds it in place. The reference
// points into the cache, so a later call with other keys overwrites what it refers to. Height
// counts as a key only with fit, because otherwise the layout does not depend on it.
const TextLayout& Label::LayoutFor(CachedLayout& cache, float width, float height, bool fit) const {
    const IRenderer* measurer = Measurer();
    if (cache.valid && cache.width == width && cache.size == BaseSize() && cache.fit == fit &&
        cache.measurer == measurer && (!fit || cache.height == height)) {
        return cache.layout;
    }
    const int base = BaseSize();
    cache.layout = Build(base, width);
    if (fit) {
        auto fits = [&](const TextLayout& l) {
            // The 0.01 absorbs float rounding. Wrapped text is judged by its height and by
            // unbroken words, unwrapped text by its width as well.
            return l.height <= height + 0.01f && !l.brokeWord && (_wordWrap || l.width <= width + 0.01f);
        };
        if (!fits(cache.layout)) {
            // Largest size that fits, by halving the range of whole sizes.
            int lo = std::max(1, static_cast<int>(std::lround(_minFontSize)));
            int hi = base - 1;
            // The minimum size is the fallback: if nothing larger fits, it is used even when the
            // text still overflows.
            TextLayout best = Build(lo, width);
            while (lo < hi) {
                // Rounding up keeps the search moving: with lo 35 and hi 36, rounding down would
                // give 35 again and never end. From base 40 and minimum 30 it tries 35, 37 and 36
                // when 36 is the largest that fits.
                const int mid = (lo + hi + 1) / 2;
                TextLayout l = Build(mid, width);
                if (fits(l)) {
                    lo = mid;
                    best = std::move(l);
                } else {
                    hi = mid - 1;
                }
            }
            cache.layout = std::move(best);
        }
    }
    cache.valid = true;
    cache.width = width;
    cache.height = height;
    // Stores the requested size, not the shrunk one, because the lookup compares against
    // BaseSize(). The shrunk size is in the layout itself.
    cache.size = base;
    cache.fit = fit;
    cache.measurer = measurer;
    return cache.layout;
}

const TextLayout& Label::CurrentLayout() const {
    const RectF r = Rect();
    // A fitted height follows the text, so there is no fixed height to shrink into.
    return LayoutFor(_current, r.w, r.h, _bestFit && !_fitHeight);
}

float Label::HeightForWidth(float width) const {
    return LayoutFor(_probe, width, 0.0f, false).height;
}

Vec2 Label::PreferredSize(float availableWidth) const {
    const TextLayout& natural = LayoutFor(_probe, 0.0f, 0.0f, false);
    if (!_wordWrap || availableWidth <= 0.0f || natural.width <= availableWidth) {
        return {natural.width, natural.height};
    }
    // This call refills the same cache that `natural` refers to, so `natural` must not be read
    // afterwards. Text 900 wide offered 600 reports 600 and its height when wrapped there.
    return {availableWidth, HeightForWidth(availableWidth)};
}

void Label::OnLayout() {
    if (!_fitHeight) {
        return;
    }
    const RectF r = Rect();
    const float height = LayoutFor(_current, r.w, r.h, false).height;
    // The tolerance keeps rounding noise from setting the height again. The layout just built
    // stays valid after the change, since its height is not compared without fit.
    if (std::fabs(height - r.h) > 0.01f) {
        SetHeight(height);
        RefreshRectDuringLayout();
    }
}

void Label::StampDraw(DrawStamp& stamp) const {
    stamp.Add(std::string_view(_text)), stamp.Add(static_cast<int>(_face)), stamp.Add(_fontSize), stamp.Add(color);
    stamp.Add(static_cast<int>(_align)), stamp.Add(static_cast<int>(_valign)), stamp.Add(_wordWrap), stamp.Add(_rich);
    stamp.Add(_lineSpacing), stamp.Add(_bestFit), stamp.Add(_minFontSize), stamp.Add(_fitHeight);
}

void Label::OnDraw(UIDrawContext& ctx) const {
    NoteStampedDraw();
    const TextLayout& layout = CurrentLayout();
    if (layout.lines.empty()) {
        return;
    }
    const RectF r = Rect();
    const float scale = ctx.canvas.ScaleFactor();
    // At layout size 30 and scale 1.25, 37.5 rounds to 38 pixels. Dividing by that rounded size,
    // not by the scale, keeps the drawn text at the size that was laid out.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(static_cast<float>(layout.fontSize) * scale)));
    // Textures are made at the output size for crisp glyphs, then placed in canvas units.
    const float unitsPerTexel = static_cast<float>(layout.fontSize) / static_cast<float>(pixelSize);

    float y = r.y;
    if (_valign == TextVAlign::Middle) {
        // Text taller than the rect makes this negative, so it sticks out equally above and below.
        y += (r.h - layout.height) * 0.5f;
    } else if (_valign == TextVAlign::Bottom) {
        y += r.h - layout.height;
    }
    for (const TextLine& line : layout.lines) {
        float x = r.x;
        // Each line is aligned by its own width, not by that of the whole block.
        if (_align == TextAlign::Center) {
            x += (r.w - line.width) * 0.5f;
        } else if (_align == TextAlign::Right) {
            x += r.w - line.width;
        }
        for (const TextRun& run : line.runs) {
            if (run.emoji) {
                // Pictures keep their own colours; only the label's fade reaches them.
                const TexturePtr picture = ctx.renderer.Emoji(run.text);
                if (picture != nullptr && picture->Height() > 0) {
                    const float h = EmojiWidthPerFontSize * static_cast<float>(layout.fontSize) *
                                    static_cast<float>(picture->Height()) / static_cast<float>(picture->Width());
                    const RectF quad{x + run.x, y + (layout.lineHeight - h) * 0.5f, run.width, h};
                    UIPainter::DrawTexture(ctx, *this, picture, quad, Color::White().WithAlpha(color.a));
                }
                // A missing picture leaves a gap: the following runs keep the positions the layout
                // gave them.
                continue;
            }
            const TexturePtr texture = ctx.renderer.Text(run.text, _face, pixelSize);
            if (texture == nullptr) {
                continue;
            }
            // The quad takes its size from the texture and not from the run's width, so glyphs are
            // not stretched.
            const float w = static_cast<float>(texture->Width()) * unitsPerTexel;
            const float h = static_cast<float>(texture->Height()) * unitsPerTexel;
            const RectF quad{x + run.x, y + (layout.lineHeight - h) * 0.5f, w, h};
            // A tag's colour replaces the label's, but the alphas multiply so that fading the
            // label fades tagged text too: 0.5 and 0.5 give 0.25.
            const Color tint = run.color ? run.color->WithAlpha(run.color->a * color.a) : color;
            UIPainter::DrawTexture(ctx, *this, texture, quad, tint);
        }
        y += layout.lineHeight;
    }
}

}  // namespace simmer
