/*
 * Mirrors the list of visible floating messages onto a pool of pill widgets. Each frame OnUpdate
 * ages the messages first and then calls Sync, so the pills show the state just computed. The view
 * keeps only a reference to the messages, which must outlive it.
 */
#include "shell/flow/FloatingMessagesView.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UITheme.h"

namespace simmer {

FloatingMessagesView& FloatingMessagesView::Create(UIRoot& ui, FloatingMessages& messages) {
    Canvas& canvas = ui.AddPortraitCanvas("Floating Messages", SortOrder);
    auto& view = canvas.AddChild<FloatingMessagesView>(messages);
    view.Stretch();
    return view;
}

FloatingMessagesView::FloatingMessagesView(FloatingMessages& messages)
    : UIElement("FloatingMessages"), _messages(messages) {}

void FloatingMessagesView::OnUpdate(float deltaTime) {
    _messages.Update(deltaTime);
    Sync();
}

void FloatingMessagesView::Sync() {
    const auto& visible = _messages.Visible();
    // The pool only grows, up to the largest number of messages seen at once; spare pills are
    // switched off below and used again later.
    while (_pills.size() < visible.size()) {
        Image& panel = AddChild<Image>("Message");
        panel.style = UITheme::CardStyle(40.0f);
        panel.style.color = UITheme::Cocoa;
        panel.style.borderColor = UITheme::Cocoa;
        Label& text = panel.AddChild<Label>("Text", "", FontFace::BodyBold, UITheme::BodySize, Color::White());
        text.Stretch(30.0f, 10.0f, 30.0f, 10.0f);
        _pills.push_back({&panel, &text});
    }
    for (std::size_t i = 0; i < _pills.size(); ++i) {
        Pill& pill = _pills[i];
        const bool shown = i < visible.size();
        pill.panel->SetActive(shown);
        if (!shown) {
            continue;
        }
        // Pills are matched by index, not by message, so text, place and alpha are all set again
        // each frame.
        const auto& message = visible[i];
        pill.text->SetText(message.text);
        pill.panel->Place({0.5f, 0.72f}, {900.0f, 110.0f}, {0.0f, -message.offsetY});
        // At message alpha 0.5 the panel gets 0.46 and the text 0.5, and the shadow is already
        // off.
        pill.panel->style.color.a = 0.92f * message.alpha;
        pill.text->color.a = message.alpha;
        pill.panel->style.shadow = message.alpha > 0.5f;
    }
}

}  // namespace simmer
