#pragma once
// The game's one look (warm kitchen palette, rounded display face for titles and buttons, plain
// sans for body text), in one place so widgets built at different times agree.
#include "platform/render/IRenderer.h"
#include "platform/ui/UIPainter.h"

namespace simmer::UITheme {

inline constexpr Color Cream = Color::Hex(0xFFF4E0);
inline constexpr Color CreamDeep = Color::Hex(0xFBE3C0);
inline constexpr Color Card = Color::Hex(0xFFFDF7);
inline constexpr Color CardBorder = Color::Hex(0xE8D5B5);
inline constexpr Color Basil = Color::Hex(0x5BB85D);
inline constexpr Color BasilEdge = Color::Hex(0x3E8E41);
inline constexpr Color Carrot = Color::Hex(0xF39C3D);
inline constexpr Color CarrotEdge = Color::Hex(0xC97A22);
inline constexpr Color Tomato = Color::Hex(0xE25B4B);
inline constexpr Color TomatoEdge = Color::Hex(0xB8443A);
inline constexpr Color Gold = Color::Hex(0xF5C242);
inline constexpr Color Sky = Color::Hex(0x4FB0E0);
inline constexpr Color Cocoa = Color::Hex(0x4A3426);
inline constexpr Color CocoaSoft = Color::Hex(0x8A6F5C);
inline constexpr Color Disabled = Color::Hex(0xC9BBA8);
inline constexpr Color DisabledEdge = Color::Hex(0xA8998A);
inline constexpr Color Track = Color::Hex(0xEADBC4);
inline constexpr Color TrackEdge = Color::Hex(0xD9C4A5);
inline constexpr Color Backdrop = Color(0.16f, 0.10f, 0.06f, 0.55f);

// Sizes at the 1080 x 1920 reference; nothing below 30.
inline constexpr float TitleSize = 84.0f;
inline constexpr float ButtonTextSize = 52.0f;
inline constexpr float BodySize = 40.0f;
inline constexpr float SmallSize = 32.0f;

inline constexpr float ButtonRadius = 34.0f;
inline constexpr float ButtonEdge = 10.0f;
inline constexpr float PanelRadius = 40.0f;

// A card: warm white, thin tan border, soft shadow.
inline PanelStyle CardStyle(float radius = PanelRadius) {
    PanelStyle s;
    s.color = Card;
    s.cornerRadius = radius;
    s.borderWidth = 2.0f;
    s.borderColor = CardBorder;
    s.shadow = true;
    return s;
}

// A raised button face with its darker bottom edge.
inline PanelStyle RaisedStyle(Color face, Color edge, float radius = ButtonRadius) {
    PanelStyle s;
    s.color = face;
    s.cornerRadius = radius;
    s.bottomEdge = ButtonEdge;
    s.edgeColor = edge;
    s.shadow = true;
    s.shadowOffset = {0.0f, 6.0f};
    s.shadowBlur = 14.0f;
    s.shadowColor = Color(0.29f, 0.20f, 0.15f, 0.18f);
    return s;
}

}  // namespace simmer::UITheme
