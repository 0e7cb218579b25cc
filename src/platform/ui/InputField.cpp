/*
 * Holds one line of text as code points, with a UTF-8 copy kept in step for the label and the
 * events. Typed characters pass a filter and the length limit, go in at the caret and end in
 * Changed, which refreshes the copy, toggles the placeholder and tells listeners. Layout measures
 * the text before the caret and slides the label left so that the caret stays inside; drawing
 * reads the label's rect, so the caret follows that slide. Code that edits the characters must
 * settle the caret before it calls Changed, because listeners run there.
 */
#include "platform/ui/InputField.h"

#include "platform/render/Utf8.h"
#include "platform/ui/UIKeys.h"
#include "platform/ui/UIPainter.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITheme.h"

namespace simmer {

InputField::InputField(std::string name, std::string placeholder) : Image(std::move(name)) {
    style = UITheme::CardStyle(28.0f);
    style.shadow = false;
    style.borderWidth = 3.0f;
    SetSizeDelta({640.0f, 110.0f});
    _placeholder = &AddChild<Label>("Placeholder", std::move(placeholder), FontFace::Body, UITheme::BodySize,
                                    UITheme::CocoaSoft.WithAlpha(0.7f));
    _label = &AddChild<Label>("Text", "", FontFace::Body, UITheme::BodySize, UITheme::Cocoa);
    for (Label* l : {_placeholder, _label}) {
        l->SetAlignment(TextAlign::Left, TextVAlign::Middle);
        l->SetWordWrap(false);
        l->SetRichText(false);  // typed "<" must stay text
        l->raycastTarget = false;
    }
}

float InputField::Padding() const {
    return 30.0f;
}

bool InputField::Accepts(char32_t c) const {
    if (c < 0x20 || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
        return false;  // control characters and broken code points never enter a one-line field
    }
    if (content == InputContent::Integer) {
        // A minus passes only at caret 0 and when none stands there yet: "12" with the caret in
        // front becomes "-12", while a second minus is refused.
        return (c >= U'0' && c <= U'9') || (c == U'-' && _caret == 0 && (_chars.empty() || _chars[0] != U'-'));
    }
    return true;
}

// The event comes last, so a listener that reads Text() or the placeholder finds the new state.
void InputField::Changed() {
    _text = EncodeUtf8(_chars);
    _label->SetText(_text);
    _placeholder->SetActive(_chars.empty());
    _blink = 0.0f;
    onValueChanged.Raise(_text);
}

void InputField::SetText(std::string_view text) {
    std::u32string chars;
    for (const char32_t c : DecodeUtf8(text)) {
        // The limit counts kept characters, not dropped control characters: with a limit of 3,
        // "a", a newline and "bcd" give "abc".
        if (_maxLength > 0 && chars.size() >= static_cast<std::size_t>(_maxLength)) {
            break;
        }
        if (c >= 0x20 && c != 0x7F) {
            chars.push_back(c);
        }
    }
    _caret = chars.size();
    // Setting the text the field already holds raises nothing, so a listener that writes the same
    // text back does not loop.
    if (chars != _chars) {
        _chars = std::move(chars);
        Changed();
    }
}

void InputField::SetMaxLength(int maxLength) {
    // A negative limit becomes 0, which means no limit.
    _maxLength = std::max(0, maxLength);
    if (_maxLength > 0 && _chars.size() > static_cast<std::size_t>(_maxLength)) {
        _chars.resize(static_cast<std::size_t>(_maxLength));
        // The cut may leave the caret past the end: at 7 in eight characters, a limit of 5 brings
        // it back to 5.
        _caret = std::min(_caret, _chars.size());
        Changed();
    }
}

void InputField::OnFocus() {
    _focused = true;
    _caret = _chars.size();
    _blink = 0.0f;
    // The scroll depends on the caret, so moving it needs a layout even though the text is the
    // same.
    MarkLayoutDirty();
}

void InputField::OnBlur() {
    if (_focused) {
        // Cleared before the event, so listeners see the field as unfocused, and a second blur
        // raises nothing.
        _focused = false;
        onEndEdit.Raise(_text);
    }
}

void InputField::OnTextInput(unsigned codePoint) {
    const auto c = static_cast<char32_t>(codePoint);
    if (!_interactable || !Accepts(c)) {
        return;
    }
    if (_maxLength > 0 && _chars.size() >= static_cast<std::size_t>(_maxLength)) {
        return;
    }
    _chars.insert(_chars.begin() + static_cast<std::ptrdiff_t>(_caret), c);
    ++_caret;
    Changed();
}

void InputField::OnKey(int keyCode) {
    switch (keyCode) {
        case UIKey::Backspace:
            if (_caret > 0) {
                // The caret steps back first and then names the character to remove: "abc" with
                // the caret at 2 becomes "ac" with the caret at 1. One code point goes per press,
                // so an emoji made of several takes several.
                _chars.erase(--_caret, 1);
                Changed();
            }
            break;
        case UIKey::Delete:
            if (_caret < _chars.size()) {
                _chars.erase(_caret, 1);
                Changed();
            }
            break;
        case UIKey::Left:
            // The caret is unsigned; subtracting at 0 would wrap to a huge index.
            _caret = _caret > 0 ? _caret - 1 : 0;
            _blink = 0.0f;
            MarkLayoutDirty();
            break;
        case UIKey::Right:
            _caret = std::min(_caret + 1, _chars.size());
            _blink = 0.0f;
            MarkLayoutDirty();
            break;
        case UIKey::Home:
            _caret = 0;
            _blink = 0.0f;
            MarkLayoutDirty();
            break;
        case UIKey::End:
            _caret = _chars.size();
            _blink = 0.0f;
            MarkLayoutDirty();
            break;
        case UIKey::Return:
        case UIKey::KeypadEnter: {
            // A submit listener may destroy this field, so no member is touched after the event
            // until the token shows it still lives. The focus test then leaves the focus alone if
            // the listener moved it elsewhere.
            const std::weak_ptr<const char> alive = AliveToken();
            onSubmit.Raise(_text);
            if (!alive.expired()) {
                if (UIRoot* root = GetRoot(); root != nullptr && root->Focused() == this) {
                    root->ClearFocus();
                }
            }
            break;
        }
        case UIKey::Escape:
            // Escape keeps what was typed; nothing is rolled back.
            if (UIRoot* root = GetRoot(); root != nullptr && root->Focused() == this) {
                root->ClearFocus();
            }
            break;
        default:
            break;
    }
}

void InputField::OnUpdate(float deltaTime) {
    if (_focused) {
        _blink += deltaTime;
        // A loop, because one slow frame can span several periods: 2.5 s comes down to 1.44 and
        // then 0.38, which is in the visible half.
        while (_blink >= BlinkPeriod) {
            _blink -= BlinkPeriod;
        }
    }
}

// Lays out the characters before the index as one plain, unwrapped span. The face must match the
// label's, or the caret would drift away from the glyphs.
float InputField::PrefixWidth(std::size_t count) const {
    if (count == 0) {
        return 0.0f;
    }
    const std::string prefix = EncodeUtf8(std::u32string_view(_chars).substr(0, count));
    const std::vector<RichSpan> spans{{prefix, std::nullopt}};
    const int size = std::max(1, static_cast<int>(_label->FontSize()));
    return LayoutText(Measurer(), spans, FontFace::Body, size, 0.0f).width;
}

void InputField::OnLayout() {
    // The text scrolls left when the caret would leave the field.
    const RectF r = Rect();
    const float pad = Padding();
    const float room = std::max(0.0f, r.w - 2 * pad);
    const float caretX = PrefixWidth(_caret);
    // With 580 units of room and the caret at 700, the shift is 120. The label then starts at 30 -
    // 120 = -90, and the caret lands at 610, the right edge of the padding.
    const float shift = std::max(0.0f, caretX - room);
    _placeholder->Stretch(pad, 0, pad, 0);
    _label->SetAnchors({0, 0}, {0, 1});
    // With the pivot on the left edge, the anchored x is where the text starts.
    _label->SetPivot({0, 0.5f});
    _label->SetSizeDelta({std::max(room, PrefixWidth(_chars.size()) + 4.0f), 0.0f});
    _label->SetAnchoredPosition({pad - shift, 0.0f});
}

void InputField::StampDraw(DrawStamp& stamp) const {
    Image::StampDraw(stamp);
    stamp.Add(_focused), stamp.Add(_interactable), stamp.Add(std::string_view(_text));
    // The caret only while it shows, so a blink redraws on its toggles and nowhere between.
    const bool caret = CaretVisible();
    stamp.Add(caret);
    if (caret) {
        stamp.Add(static_cast<int>(_caret));
    }
}

void InputField::OnDraw(UIDrawContext& context) const {
    NoteStampedDraw();
    // A copy, so the state colours never overwrite the field's own style. Focus wins over the
    // disabled look.
    PanelStyle look = style;
    if (_focused) {
        look.borderColor = UITheme::Carrot;  // the field being typed into stands out
    } else if (!_interactable) {
        look.color = UITheme::Track;
    }
    DrawImage(context, look);
}

void InputField::OnDrawOverChildren(UIDrawContext& context) const {
    NoteStampedDraw();
    if (!CaretVisible()) {
        return;
    }
    const RectF r = Rect();
    const RectF text = _label->Rect();
    const float h = _label->FontSize() * 1.15f;
    // The label's rect already includes the scroll shift, so only the width before the caret is
    // added.
    const float x = text.x + PrefixWidth(_caret);
    UIPainter::FillRounded(context, *this, {x, r.y + (r.h - h) * 0.5f, 4.0f, h}, 2.0f, UITheme::Cocoa);
}

}  // namespace simmer
