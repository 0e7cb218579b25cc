#pragma once
// A one-line text field. A tap focuses it (the application then starts text input); typed text
// arrives through the UI root, goes in at the caret and is cut at `maxLength` code points.
// Backspace and Delete remove around the caret, the arrow keys, Home and End move it, Return
// submits and Escape ends the edit. The caret blinks while focused; grey placeholder text shows
// while the field is empty.
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "utilities/Event.h"

namespace simmer {

enum class InputContent {
    Standard,
    Integer,  // digits, with one leading minus
};

class InputField : public Image {
public:
    explicit InputField(std::string name, std::string placeholder = {});

    Event<const std::string&> onValueChanged;
    // Return pressed: the text as it stands (focus then ends).
    Event<const std::string&> onSubmit;
    Event<const std::string&> onEndEdit;

    const std::string& Text() const { return _text; }
    // Replaces the text (cut to the limit), caret at the end; raises onValueChanged if it changed.
    void SetText(std::string_view text);
    // 0 = no limit. Shortening the limit cuts the current text.
    int MaxLength() const { return _maxLength; }
    void SetMaxLength(int maxLength);
    InputContent content = InputContent::Standard;

    // Code points before the caret.
    std::size_t CaretIndex() const { return _caret; }
    bool IsFocused() const { return _focused; }
    // Whether the blinking caret is drawn at this moment.
    bool CaretVisible() const { return _focused && _blink < BlinkPeriod * 0.5f; }

    Label& TextLabel() { return *_label; }
    Label& Placeholder() { return *_placeholder; }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }

    static constexpr float BlinkPeriod = 1.06f;

    bool WantsPress() const override { return true; }
    bool WantsFocus() const override { return true; }
    bool IsInteractableSelf() const override { return _interactable; }
    bool ClipsChildren() const override { return true; }
    void OnFocus() override;
    void OnBlur() override;
    void OnTextInput(unsigned codePoint) override;
    void OnKey(int keyCode) override;

protected:
    void OnUpdate(float deltaTime) override;
    void OnLayout() override;
    void OnDraw(UIDrawContext& context) const override;
    void OnDrawOverChildren(UIDrawContext& context) const override;
    void StampDraw(DrawStamp& stamp) const override;

private:
    std::u32string _chars;
    std::string _text;
    std::size_t _caret = 0;
    int _maxLength = 0;
    bool _focused = false;
    bool _interactable = true;
    float _blink = 0.0f;
    Label* _label = nullptr;
    Label* _placeholder = nullptr;

    bool Accepts(char32_t c) const;
    void Changed();
    float PrefixWidth(std::size_t count) const;
    float Padding() const;
};

}  // namespace simmer
