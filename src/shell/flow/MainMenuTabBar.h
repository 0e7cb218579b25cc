#pragma once
// The main-menu tab bar as the game flow sees it: hidden while a level is played, shown on the way
// back. The tab bar itself plugs in here when it exists.
namespace simmer {

class MainMenuTabBar {
public:
    virtual ~MainMenuTabBar() = default;
    virtual void Hide() = 0;
    virtual void Show() = 0;
};

}  // namespace simmer
