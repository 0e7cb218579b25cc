#pragma once
// A lives counter: a heart with the count, the infinity mark while lives are infinite, the time to
// the next life (or "FULL!"), and an add button that opens the add-lives panel when one is
// attached. It registers with the lives manager while it exists (trying again each frame until
// the manager is there).
#include <memory>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "shell/lives/ILivesView.h"
#include "shell/lives/LivesData.h"

namespace simmer {

class AddLivesPanel;

class LivesIndicator : public UIElement, public ILivesCounter {
public:
    explicit LivesIndicator(std::string name = "LivesIndicator", AddLivesPanel* addLivesPanel = nullptr);
    ~LivesIndicator() override;

    // First call only: remembers the data and sets up the add button.
    void Init(const LivesData& data);

    void SetLivesCount(int count) override;
    void SetInfinite(bool infinite) override;
    void SetDuration(TimeSpan span) override;
    void FullText() override;

    Label& livesCountText() { return *_livesCountText; }
    Image& infinityImage() { return *_infinityImage; }
    Label& durationText() { return *_durationText; }
    Button& addButton() { return *_addButton; }
    const LivesData& Data() const { return _data; }
    bool IsRegistered() const { return _registered; }

private:
    Image* _heart;
    Label* _livesCountText;
    Image* _infinityImage;
    Label* _durationText;
    Button* _addButton;
    AddLivesPanel* _addLivesPanel;
    LivesData _data;
    bool _initialised = false;
    bool _registered = false;
    int _count = 0;
    Subscription _addClick;

    void TryRegister();
    void UpdateAddButton();
};

}  // namespace simmer
