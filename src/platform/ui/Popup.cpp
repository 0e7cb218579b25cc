#include "platform/ui/Popup.h"

#include <algorithm>

#include "platform/ui/UIAnimation.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UITheme.h"

namespace simmer {

namespace {

// The dimmed area: it stops every tap from reaching what lies under the popup, and reports them.
class PopupBackdrop final : public Image {
public:
    explicit PopupBackdrop(std::string name) : Image(std::move(name), UITheme::Backdrop) {}
    Event<> onTap;
    bool WantsPress() const override { return true; }
    void OnPointerUp(const UIPointerEvent&, bool inside) override {
        if (inside) {
            onTap.Raise();
        }
    }
};

// A round button with a drawn cross, so it needs no glyph from any font.
class CloseCross final : public Button {
public:
    CloseCross() : Button("Close", {}, ButtonLook::Danger) {
        style.cornerRadius = 60.0f;
        style.bottomEdge = 8.0f;
        style.borderWidth = 6.0f;
        style.borderColor = Color::White();
        SetSizeDelta({120.0f, 120.0f});
    }

protected:
    void OnDraw(UIDrawContext& ctx) const override {
        Button::OnDraw(ctx);
        const RectF r = Rect();
        const Vec2 c{r.x + r.w * 0.5f, r.y + (r.h - style.bottomEdge) * 0.5f};
        const float arm = r.w * 0.2f, half = 5.0f;
        // Two rounded bars as quads turned by 45 degrees about the centre.
        for (const float sign : {1.0f, -1.0f}) {
            const Vec2 along = Vec2{1.0f, sign} * (arm * 0.7071f);
            const Vec2 across = Vec2{-sign, 1.0f} * (half * 0.7071f);
            const Quad q{c - along - across, c + along - across, c + along + across, c - along + across};
            UIPainter::FillQuad(ctx, *this, q, Color::White());
        }
    }
};

}  // namespace

Popup::Popup(std::string name, Vec2 cardSize, bool closeButton) : CanvasGroup(std::move(name)) {
    auto& backdrop = AddChild<PopupBackdrop>("Backdrop");
    backdrop.Stretch(-40, -40, -40, -40);  // past the edges so a shaken card never shows a seam
    _backdrop = &backdrop;
    _card = &AddChild<Image>("Card");
    _card->style = UITheme::CardStyle();
    _card->Place({0.5f, 0.5f}, cardSize);
    if (closeButton) {
        _close = &_card->AddChild<CloseCross>();
        _close->Place({1.0f, 0.0f}, _close->SizeDelta(), {30.0f, -30.0f});
    }
    // The subscriptions live as long as the popup, which owns both sources.
    _subscriptions += backdrop.onTap.Subscribe([this] {
        if (closeOnBackdrop) {
            Close();
        }
    });
    if (_close != nullptr) {
        _subscriptions += _close->onClick.Subscribe([this] { Close(); });
    }
    SetActive(false);
    alpha = 0.0f;
    interactable = false;
    blocksRaycasts = false;
}

Popup::~Popup() {
    _cardTween.Stop();
    std::erase(_opened, this);
}

int Popup::ShownCount() {
    return static_cast<int>(
        std::count_if(_opened.begin(), _opened.end(), [](const Popup* p) { return p->IsActiveInHierarchy(); }));
}

void Popup::Open() {
    if (_open) {
        return;
    }
    _open = true;
    _opened.push_back(this);
    SetActive(true);
    SetAsLastSibling();
    Show(0.2f);
    _card->SetLocalScale(0.7f);
    UIAnimation::ScaleTo(*_card, _cardTween, {1.0f, 1.0f}, OpenSeconds, Ease::BackOut);
    onOpened.Raise();
}

void Popup::Close() {
    if (!_open) {
        return;
    }
    _open = false;
    std::erase(_opened, this);
    Hide(CloseSeconds);
    UIAnimation::ScaleTo(*_card, _cardTween, {0.85f, 0.85f}, CloseSeconds, Ease::SineIn, [this] {
        if (!_open) {
            SetActive(false);
        }
    });
    onClosed.Raise();
}

}  // namespace simmer
