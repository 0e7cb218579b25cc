#pragma once
// The loading screen: the game's name and picture, a progress bar and the loading message, over
// everything until the loading routine finishes; then it fades away.
#include "utilities/Event.h"
#include "utilities/Tween.h"

namespace simmer {

class Canvas;
class GameLoading;
class Label;
class PageRoot;
class ProgressBar;
class UIRoot;

class LoadingScreen {
public:
    static constexpr int SortOrder = 1000;
    static constexpr float FadeSeconds = 0.35f;

    LoadingScreen(UIRoot& ui, GameLoading& loading);
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    bool IsVisible() const;
    Label& MessageLabel() const { return *_message; }
    ProgressBar& Bar() const { return *_bar; }

private:
    Canvas* _canvas = nullptr;
    PageRoot* _root = nullptr;
    ProgressBar* _bar = nullptr;
    Label* _message = nullptr;
    SubscriptionBag _subscriptions;
    TweenHandle _fade;
    TweenHandle _bob;
};

}  // namespace simmer
