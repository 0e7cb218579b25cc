#pragma once
// A text element: UTF-8 text with colour tags, a font face and size in canvas units, alignment in
// both directions, word wrapping inside the rect, an optional best-fit shrink, and an optional
// fitted height (the label sets its own height to its wrapped text, like a content size fitter).
#include <string>

#include "platform/ui/TextLayout.h"
#include "platform/ui/UIElement.h"

namespace simmer {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

class Label : public UIElement {
public:
    explicit Label(std::string name = {}, std::string text = {}, FontFace face = FontFace::Body, float fontSize = 40.0f,
                   Color color = Color::Hex(0x4A3426));

    const std::string& Text() const { return _text; }
    void SetText(std::string text);
    FontFace Face() const { return _face; }
    void SetFace(FontFace face);
    float FontSize() const { return _fontSize; }
    void SetFontSize(float size);
    // Colour of text outside colour tags; changing it needs no layout.
    Color color;

    TextAlign Align() const { return _align; }
    TextVAlign VAlign() const { return _valign; }
    void SetAlignment(TextAlign align, TextVAlign valign = TextVAlign::Middle);
    bool WordWrap() const { return _wordWrap; }
    void SetWordWrap(bool wrap);
    // Colour tags are read (on by default); off shows them as written.
    void SetRichText(bool rich);
    // Line height as a multiple of the font's.
    void SetLineSpacing(float spacing);
    // Shrinks the font (down to `minSize`) until the text fits the rect without splitting words.
    void SetBestFit(bool bestFit, float minSize = 30.0f);
    // The label keeps its height equal to its wrapped text (best fit is then off).
    void SetFitHeight(bool fit);
    bool FitHeight() const { return _fitHeight; }

    // The text laid out in the current rect (font size after best fit).
    const TextLayout& CurrentLayout() const;
    int LineCount() const { return static_cast<int>(CurrentLayout().lines.size()); }
    // The font size actually drawn (smaller than FontSize() after a best-fit shrink).
    int FontSizeUsed() const { return CurrentLayout().fontSize; }
    // Height of the text wrapped at this width.
    float HeightForWidth(float width) const;

    // Natural width (capped at what is offered) and the wrapped height at that width.
    Vec2 PreferredSize(float availableWidth) const override;

protected:
    void OnLayout() override;
    void OnDraw(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;

private:
    std::string _text;
    FontFace _face;
    float _fontSize;
    TextAlign _align = TextAlign::Center;
    TextVAlign _valign = TextVAlign::Middle;
    bool _wordWrap = true;
    bool _rich = true;
    float _lineSpacing = 1.0f;
    bool _bestFit = false;
    float _minFontSize = 30.0f;
    bool _fitHeight = false;

    // Parsed text and the last layouts, rebuilt only when what they depend on changes.
    mutable std::vector<RichSpan> _spans;
    mutable bool _spansValid = false;
    struct CachedLayout {
        bool valid = false;
        float width = 0, height = 0;
        int size = 0;
        bool fit = false;
        const IRenderer* measurer = nullptr;
        TextLayout layout;
    };
    mutable CachedLayout _current;
    mutable CachedLayout _probe;

    const std::vector<RichSpan>& Spans() const;
    void Invalidate();
    int BaseSize() const;
    TextLayout Build(int size, float width) const;
    const TextLayout& LayoutFor(CachedLayout& cache, float width, float height, bool fit) const;
};

}  // namespace simmer
