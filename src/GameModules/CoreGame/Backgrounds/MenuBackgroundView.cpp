/*
 * Shows a background picture in two ways: OnDraw paints the gradient and the dots, stripes or
 * checks directly, while the emoji pattern is built from Image children. Those children depend on
 * the view's size, so SetSprite only clears the old ones and marks the layout dirty, and the next
 * OnLayout builds the new set.
 */
#include "GameModules/CoreGame/Backgrounds/MenuBackgroundView.h"

#include <cmath>

#include "platform/ui/Image.h"
#include "platform/ui/UIDrawContext.h"
#include "platform/ui/UIPainter.h"

namespace simmer::CoreGame::Backgrounds {

namespace {
constexpr int GradientBands = 24;
}  // namespace

MenuBackgroundView::MenuBackgroundView(std::string name, float cell) : UIElement(std::move(name)), _cell(cell) {
    raycastTarget = true;
}

void MenuBackgroundView::SetSprite(const BackgroundSprite& sprite) {
    _sprite = sprite;
    // No real size equals -1, so the next OnLayout sees a change and rebuilds even if the view
    // kept its size. Until then RebuildEmoji only removes the old pictures.
    _laidOutFor = {-1.0f, -1.0f};
    RebuildEmoji();
    MarkLayoutDirty();
}

void MenuBackgroundView::OnLayout() {
    const RectF r = Rect();
    // Rebuilding destroys and recreates every picture, so a layout pass at an unchanged size skips
    // it.
    if (r.w != _laidOutFor.x || r.h != _laidOutFor.y) {
        _laidOutFor = {r.w, r.h};
        RebuildEmoji();
    }
}

void MenuBackgroundView::RebuildEmoji() {
    DestroyChildren();
    if (_sprite.pattern != BackgroundPattern::Emoji || _laidOutFor.x <= 0.0f) {
        return;
    }
    // Staggered rows of small, faded pictures.
    const int columns = static_cast<int>(std::ceil(_laidOutFor.x / _cell)) + 1;
    // One more than fits, so the far edges stay covered: a height of 1080 with a cell of 100 gives
    // 11 + 1 = 12 rows.
    const int rows = static_cast<int>(std::ceil(_laidOutFor.y / _cell)) + 1;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            Image& picture = AddChild<Image>("Pattern", _sprite.patternColor);
            picture.emoji = _sprite.emoji;
            picture.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
            // With a cell of 100, even rows sit at 0, 100, 200 and odd rows at 50, 150, 250.
            const float shift = (row % 2 == 1) ? _cell * 0.5f : 0.0f;
            picture.SetSizeDelta({_cell * 0.42f, _cell * 0.42f});
            picture.SetAnchoredPosition({column * _cell + shift, row * _cell + _cell * 0.5f});
            picture.SetRotation(row % 2 == 0 ? -12.0f : 10.0f);
        }
    }
}

// Covers what OnDraw reads from the view besides its rectangle; a new field used there belongs
// here too.
void MenuBackgroundView::StampDraw(DrawStamp& stamp) const {
    stamp.Add(_sprite.top), stamp.Add(_sprite.bottom), stamp.Add(static_cast<int>(_sprite.pattern));
    stamp.Add(_sprite.patternColor), stamp.Add(_cell), stamp.Add(cornerRadius);
}

void MenuBackgroundView::OnDraw(UIDrawContext& ctx) const {
    NoteStampedDraw();
    const RectF r = Rect();
    if (r.w <= 0.0f || r.h <= 0.0f) {
        return;
    }
    if (cornerRadius > 0.0f) {
        // Cards: the two colours meet in a rounded face with a band of the bottom colour.
        UIPainter::FillRounded(ctx, *this, r, cornerRadius, _sprite.top);
        const RectF lower{r.x, r.y + r.h * 0.5f, r.w, r.h * 0.5f};
        UIPainter::FillRounded(ctx, *this, lower, cornerRadius, _sprite.bottom);
        // The lower face is rounded at its top as well, which would leave notches at the middle of
        // the card. This square strip, in the halfway colour, covers them.
        UIPainter::FillRect(ctx, *this, {lower.x, lower.y, lower.w, std::min(cornerRadius, lower.h)},
                            Color::Lerp(_sprite.top, _sprite.bottom, 0.5f));
    } else {
        // The gradient as thin bands, each a horizontal strip of one colour step.
        for (int i = 0; i < GradientBands; ++i) {
            const float t0 = static_cast<float>(i) / GradientBands;
            // The colour is taken at the band's middle, so the first of 24 bands is about 2% of
            // the way down the gradient. The extra 0.5 of height below overlaps the next band and
            // hides seams.
            const Color c = Color::Lerp(_sprite.top, _sprite.bottom, (static_cast<float>(i) + 0.5f) / GradientBands);
            UIPainter::FillRect(ctx, *this, {r.x, r.y + r.h * t0, r.w, r.h / GradientBands + 0.5f}, c);
        }
    }
    const Color p = _sprite.patternColor;
    // Keeps the pattern off rounded corners: a radius of 40 insets it by 24 on each side, a radius
    // of 0 not at all.
    const float inset = cornerRadius * 0.6f;
    const RectF area{r.x + inset, r.y + inset, r.w - 2 * inset, r.h - 2 * inset};
    switch (_sprite.pattern) {
        case BackgroundPattern::None:
        case BackgroundPattern::Emoji:
            break;
        case BackgroundPattern::Dots:
            for (float y = area.y + _cell * 0.5f; y < area.y + area.h; y += _cell) {
                // y sits half a cell into its row, so the division gives 0.5, 1.5, 2.5 and
                // truncates to the row number despite small rounding errors.
                const bool odd = static_cast<int>((y - area.y) / _cell) % 2 == 1;
                for (float x = area.x + (odd ? _cell : _cell * 0.5f); x < area.x + area.w; x += _cell) {
                    UIPainter::FillCircle(ctx, *this, {x, y}, _cell * 0.14f, p);
                }
            }
            break;
        case BackgroundPattern::Stripes:
            // Upright ribbons, like a striped tablecloth.
            for (float x = area.x + _cell * 0.3f; x < area.x + area.w; x += _cell) {
                // The last ribbon is cut at the area's right edge, as are the checks below at the
                // right and bottom.
                UIPainter::FillRect(ctx, *this, {x, area.y, std::min(_cell * 0.4f, area.x + area.w - x), area.h}, p);
            }
            break;
        case BackgroundPattern::Checks:
            for (int row = 0; area.y + row * _cell < area.y + area.h; ++row) {
                for (int col = 0; area.x + col * _cell < area.x + area.w; ++col) {
                    if ((row + col) % 2 == 0) {
                        const float x = area.x + col * _cell, y = area.y + row * _cell;
                        UIPainter::FillRect(
                            ctx, *this,
                            {x, y, std::min(_cell, area.x + area.w - x), std::min(_cell, area.y + area.h - y)}, p);
                    }
                }
            }
            break;
    }
}

}  // namespace simmer::CoreGame::Backgrounds
