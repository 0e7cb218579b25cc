#pragma once
// One day cell of the login calendar: day label, reward picture and amount, the collect button,
// a highlight while it can be collected, the collected mark, the tomorrow hint and a dimming
// overlay while its day is still locked.
#include <string>

#include "platform/ui/Image.h"
#include "utilities/Event.h"

namespace simmer {

class Button;
class Label;

class DailyLoginDayUI : public Image {
public:
    static constexpr std::string_view DayText = "Day ";
    static constexpr std::string_view CollectText = "Collect";
    static constexpr std::string_view TomorrowText = "Tomorrow";

    DailyLoginDayUI(std::string name, Vec2 size);

    // 1-based.
    int dayNumber = 0;
    bool IsCollectable() const { return _collectable; }

    // The tap on the collect button, with this cell's day number.
    Event<int> OnCollect;
    // Raised whenever the collectable state is set.
    Event<> OnRefresh;

    void Fill(int day, const std::string& icon, const std::string& amount);
    // Locked: not collectable, no mark or hint, dimmed.
    void ResetState();
    void SetCollectable(bool collectable);
    // The unlocked look: the dimming overlay goes.
    void Unlock();
    void MarkCollected();
    void ShowTomorrowHint();

    Button& CollectButton() const { return *_collect; }
    Label& DayLabel() const { return *_dayLabel; }
    Label& AmountLabel() const { return *_amount; }
    Image& Icon() const { return *_icon; }
    bool IsHighlighted() const { return _highlight->IsActiveSelf(); }
    bool IsMarkedCollected() const { return _mark->IsActiveSelf(); }
    bool ShowsTomorrowHint() const { return _tomorrow->IsActiveSelf(); }
    bool IsDisabled() const { return _disabled->IsActiveSelf(); }

private:
    Image* _highlight;
    Label* _dayLabel;
    Image* _icon;
    Label* _amount;
    Button* _collect;
    Image* _mark;
    Image* _tomorrow;
    Image* _disabled;
    bool _collectable = false;
    SubscriptionBag _subscriptions;
};

}  // namespace simmer
