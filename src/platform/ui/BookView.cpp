#include "platform/ui/BookView.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UITheme.h"

namespace simmer {

// One side of a paper: warm paper with a shaded gutter; while it turns, a curl shade drawn over
// its content darkens it towards the fold and a highlight runs along its lifted edge.
class BookPage final : public UIElement {
public:
    BookPage(std::string name, bool rightSide) : UIElement(std::move(name)), _right(rightSide) {}

    float curl = 0.0f;    // 0 flat .. 1 standing on its edge
    float shadow = 0.0f;  // shadow of a paper turning above this one

protected:
    void StampDraw(DrawStamp& stamp) const override { stamp.Add(_right), stamp.Add(curl), stamp.Add(shadow); }
    void OnDraw(UIDrawContext& ctx) const override {
        NoteStampedDraw();
        const RectF r = Rect();
        UIPainter::FillRect(ctx, *this, r, Color::Hex(0xFFFBF2));
        // Gutter: darker towards the spine.
        const float g = r.w * 0.12f;
        const Color deep = Color::Hex(0xD9C4A5, 0.55f), none = Color::Hex(0xD9C4A5, 0.0f);
        if (_right) {
            UIPainter::FillGradientH(ctx, *this, {r.x, r.y, g, r.h}, deep, none);
        } else {
            UIPainter::FillGradientH(ctx, *this, {r.x + r.w - g, r.y, g, r.h}, none, deep);
        }
    }
    void OnDrawOverChildren(UIDrawContext& ctx) const override {
        NoteStampedDraw();
        const RectF r = Rect();
        const Color dark{0.29f, 0.20f, 0.15f, 0.0f};
        if (curl > 0.0f) {
            // Turning away from the light: darker as it stands up, darkest at the fold.
            const Color fold = dark.WithAlpha(0.45f * curl), edge = dark.WithAlpha(0.12f * curl);
            const Color shine{1, 1, 1, 0.35f * curl}, clear{1, 1, 1, 0};
            const float band = r.w * 0.18f;
            if (_right) {
                UIPainter::FillGradientH(ctx, *this, r, fold, edge);
                UIPainter::FillGradientH(ctx, *this, {r.x + r.w - band, r.y, band, r.h}, clear, shine);
            } else {
                UIPainter::FillGradientH(ctx, *this, r, edge, fold);
                UIPainter::FillGradientH(ctx, *this, {r.x, r.y, band, r.h}, shine, clear);
            }
        }
        if (shadow > 0.0f) {
            // The turning paper's shadow falls from the spine across this page.
            const float w = r.w * (0.25f + 0.75f * shadow);
            const Color s = dark.WithAlpha(0.35f * shadow);
            if (_right) {
                UIPainter::FillGradientH(ctx, *this, {r.x, r.y, w, r.h}, s, dark);
            } else {
                UIPainter::FillGradientH(ctx, *this, {r.x + r.w - w, r.y, w, r.h}, dark, s);
            }
        }
    }

private:
    bool _right;
};

BookView::BookView(std::string name, int paperCount)
    : UIElement(std::move(name)), coverColor(Color::Hex(0xB5653A)), _paperCount(std::max(1, paperCount)) {
    raycastTarget = true;
    SetSizeDelta({1000.0f, 720.0f});
    _spread = &AddChild<UIElement>("Spread");
    _spread->Stretch(28.0f, 24.0f, 28.0f, 34.0f);
    for (int slot = 0; slot < PageCount(); ++slot) {
        const bool right = slot % 2 == 0;
        auto& page = _spread->AddChild<BookPage>(fmt::format("Page {}", slot), right);
        if (right) {
            page.SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
            page.SetPivot({0.0f, 0.5f});
        } else {
            page.SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
            page.SetPivot({1.0f, 0.5f});
        }
        page.SetSizeDelta({0, 0});
        _pages.push_back(&page);
    }
    Refresh();
}

BookView::~BookView() {
    _settle.Stop();
}

UIElement& BookView::Page(int slot) {
    return *_pages[static_cast<std::size_t>(std::clamp(slot, 0, PageCount() - 1))];
}

int BookView::LeftSlot() const {
    return _current >= 1 ? 2 * _current - 1 : -1;
}
int BookView::RightSlot() const {
    return 2 * _current < PageCount() ? 2 * _current : -1;
}

void BookView::SetCurrentPaper(int paper) {
    _settle.Stop();
    _turning = -1;
    _current = std::clamp(paper, 0, _paperCount);
    Refresh();
}

void BookView::Refresh() {
    for (BookPage* p : _pages) {
        p->SetActive(false);
        p->SetLocalScale(1.0f);
        p->curl = 0.0f;
        p->shadow = 0.0f;
    }
    auto show = [&](int slot) -> BookPage* {
        if (slot < 0 || slot >= PageCount()) {
            return nullptr;
        }
        BookPage* p = _pages[static_cast<std::size_t>(slot)];
        p->SetActive(true);
        return p;
    };
    if (_turning < 0) {
        show(LeftSlot());
        show(RightSlot());
        return;
    }
    const int k = _turning;
    const float theta = _angle * Deg2Rad;
    const float c = std::cos(theta);
    // The pages that stay: the back of the paper before and the front of the paper after.
    BookPage* left = show(2 * k - 1);
    BookPage* right = show(2 * k + 2);
    const bool frontUp = _angle < 90.0f;
    BookPage* turning = show(frontUp ? 2 * k : 2 * k + 1);
    // Lifting towards the viewer makes the paper look a little taller at its middle.
    const float lift = 1.0f + 0.05f * std::sin(theta);
    turning->SetLocalScale(Vec2{std::max(std::fabs(c), 0.001f), lift});
    turning->curl = std::sin(theta) * 0.9f + (1.0f - std::fabs(c)) * 0.1f;
    turning->SetAsLastSibling();
    if (frontUp && right != nullptr) {
        right->shadow = 1.0f - c;  // uncovered as the paper rises
    } else if (!frontUp && left != nullptr) {
        left->shadow = 1.0f + c;  // covered as the paper comes down
    }
}

bool BookView::BeginTurn(bool forward) {
    if (_turning >= 0) {
        return false;
    }
    if (forward ? _current >= _paperCount : _current <= 0) {
        return false;
    }
    _turning = forward ? _current : _current - 1;
    _angle = forward ? 0.0f : 180.0f;
    Refresh();
    onFlipStart.Raise();
    return true;
}

void BookView::SettleTo(bool turned) {
    const float target = turned ? 180.0f : 0.0f;
    const float seconds = flipSeconds * std::fabs(target - _angle) / 180.0f;
    UIAnimation::FloatTo(
        *this, _settle, _angle, target, seconds, Ease::SineInOut,
        [this](float a) {
            _angle = a;
            Refresh();
        },
        [this, turned] {
            const int k = _turning;
            _turning = -1;
            _current = turned ? k + 1 : k;
            // Back in slot order, the page names read front to back again.
            for (std::size_t i = 0; i < _pages.size(); ++i) {
                _pages[i]->SetSiblingIndex(i);
            }
            Refresh();
            onFlipped.Raise();
        });
}

bool BookView::FlipForward() {
    if (!BeginTurn(true)) {
        return false;
    }
    SettleTo(true);
    return true;
}

bool BookView::FlipBackward() {
    if (!BeginTurn(false)) {
        return false;
    }
    SettleTo(false);
    return true;
}

bool BookView::OnRightHalf(Vec2 layoutPoint) const {
    const RectF r = Rect();
    return layoutPoint.x >= r.x + r.w * 0.5f;
}

void BookView::OnPointerDown(const UIPointerEvent& event) {
    _dragged = false;
    Vec2 local;
    _pressX = PixelToLayout(event.pixel, local) ? local.x : event.position.x;
}

void BookView::OnPointerUp(const UIPointerEvent& event, bool inside) {
    if (_dragged || !inside) {
        return;
    }
    Vec2 local;
    const Vec2 point = PixelToLayout(event.pixel, local) ? local : event.position;
    if (OnRightHalf(point)) {
        FlipForward();
    } else {
        FlipBackward();
    }
}

void BookView::OnBeginDrag(const UIPointerEvent& /*event*/) {
    _dragged = true;
    _dragForward = OnRightHalf({_pressX, 0.0f});
    BeginTurn(_dragForward);  // nothing to turn that way leaves the drag without effect
}

void BookView::OnDrag(const UIPointerEvent& event) {
    if (_turning < 0 || _settle.IsActive()) {
        return;
    }
    Vec2 local;
    const float x = PixelToLayout(event.pixel, local) ? local.x : event.position.x;
    const float span = std::max(1.0f, Rect().w * 0.9f);
    const float moved = _dragForward ? (_pressX - x) : (x - _pressX);
    const float p = Clamp01(moved / span);
    _angle = _dragForward ? 180.0f * p : 180.0f * (1.0f - p);
    Refresh();
}

void BookView::OnEndDrag(const UIPointerEvent& /*event*/) {
    if (_turning < 0 || _settle.IsActive()) {
        return;
    }
    // Past a third of the way the turn completes; otherwise the paper drops back.
    const float progress = _dragForward ? _angle / 180.0f : 1.0f - _angle / 180.0f;
    const bool complete = progress > 0.33f;
    SettleTo(_dragForward ? complete : !complete);
}

void BookView::StampDraw(DrawStamp& stamp) const {
    // The blocks under the sides follow the spread on view or the paper turning.
    stamp.Add(coverColor), stamp.Add(_turning), stamp.Add(_current), stamp.Add(PageCount());
    stamp.Add(_spread->Rect());
}

void BookView::OnDraw(UIDrawContext& ctx) const {
    NoteStampedDraw();
    const RectF r = Rect();
    PanelStyle cover;
    cover.color = coverColor;
    cover.cornerRadius = 30.0f;
    cover.bottomEdge = 12.0f;
    cover.edgeColor = coverColor * Color(0.75f, 0.75f, 0.75f, 1.0f);
    cover.shadow = true;
    UIPainter::DrawPanel(ctx, *this, r, cover);
    // The block of pages under each side that still holds paper; an empty side shows the inside
    // of the cover.
    const RectF s = _spread->Rect();
    const int leftBelow = _turning >= 0 ? 2 * _turning - 1 : LeftSlot();
    const int rightBelow = _turning >= 0 ? 2 * _turning + 2 : RightSlot();
    const Color block = Color::Hex(0xEADBC4);
    const float half = s.w * 0.5f;
    if (leftBelow >= 0) {
        UIPainter::FillRect(ctx, *this, {s.x - 6, s.y + 4, half + 6, s.h + 6}, block);
    }
    if (rightBelow >= 0 && rightBelow < PageCount()) {
        UIPainter::FillRect(ctx, *this, {s.x + half, s.y + 4, half + 6, s.h + 6}, block);
    }
    UIPainter::FillRect(ctx, *this, {s.x + half - 3, s.y - 6, 6, s.h + 16}, cover.edgeColor);  // the spine
}

}  // namespace simmer
