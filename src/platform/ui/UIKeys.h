#pragma once
// The key codes text fields react to. The values are SDL's key codes, which the application
// passes through unchanged; the UI keeps its own names so it needs no SDL header.
namespace simmer::UIKey {

inline constexpr int Backspace = 8;
inline constexpr int Tab = 9;
inline constexpr int Return = 13;
inline constexpr int Escape = 27;
inline constexpr int Delete = 127;
inline constexpr int Right = 0x4000004F;
inline constexpr int Left = 0x40000050;
inline constexpr int Home = 0x4000004A;
inline constexpr int End = 0x4000004D;
inline constexpr int KeypadEnter = 0x40000058;

}  // namespace simmer::UIKey
