#pragma once
// The selection animation of one tab: what a tab looks like when it is chosen and when it is not.
namespace simmer::CoreGame::Tabs {

class TabStateAnim {
public:
    virtual ~TabStateAnim() = default;
    virtual void Active() = 0;
    virtual void Inactive() = 0;
};

}  // namespace simmer::CoreGame::Tabs
