#pragma once
// The fortune wheel popup: the wheel of sectors under a pointer, the spin button with the spins
// left, and the views that stand in for it (waiting for an ad, out of spins with the hint about
// the next refill, the spin under way), the live preview and the result panel.
#include <string_view>
#include <vector>

#include "GameModules/CookingSystem/Panels/PopupUI.h"

namespace simmer {

class Button;
class FortuneRewardUI;
class FortuneWheelSave;
class FortuneWheelSector;
class Label;
class PossibleReward;

class FortuneWheelUI : public PopupUI {
public:
    static constexpr std::string_view ObjectName = "FortuneWheel";
    static constexpr std::string_view TitleText = "Fortune Wheel";
    static constexpr std::string_view SpinButtonName = "FortuneWheelSpin";
    static constexpr std::string_view SpinText = "Spin ";
    static constexpr std::string_view LoadingText = "Waiting for an ad...";
    static constexpr std::string_view OutOfSpinsText = "No spins left";
    static constexpr std::string_view TomorrowText = "New spins come every 12 hours";
    static constexpr std::string_view SpinningText = "Good luck!";
    static constexpr float WheelDiameter = 760.0f;

    FortuneWheelUI();

    // Every frame while the popup is up, with the frame's game time.
    Event<float> OnFrame;

    // Popup initialisation: the stock it reports.
    void Init(FortuneWheelSave& save);
    // Makes one sector per reward, turned so sector i comes under the pointer at (360 div n) x (i+1).
    std::vector<FortuneWheelSector*> MakeSectors(int count);

    // Active only when `isActive` and spins are left.
    void State(bool isActive);
    void RefreshSpinLabel();
    void SetWheelAngle(float degrees);
    float WheelAngle() const;
    void StartSpinEffects();
    void StopSpinEffects();
    void SetTomorrowHint(bool shown);
    void HideSpinAndLoading();

    Button& SpinButton() const { return *_spin; }
    Label& SpinLabel() const;
    UIElement& SpinContainer() const { return *_spinContainer; }
    UIElement& LoadingContainer() const { return *_loading; }
    UIElement& OutOfSpins() const { return *_outOfSpins; }
    UIElement& TomorrowHint() const { return *_tomorrow; }
    UIElement& SpinInProcess() const { return *_spinning; }
    UIElement& Content() const { return *_content; }
    PossibleReward& Preview() const { return *_preview; }
    FortuneRewardUI& Result() const { return *_result; }

protected:
    void OnUpdate(float deltaTime) override;

private:
    FortuneWheelSave* _save = nullptr;
    UIElement* _content;
    Image* _pointer;
    UIElement* _spinContainer;
    Button* _spin;
    UIElement* _loading;
    UIElement* _outOfSpins;
    UIElement* _tomorrow;
    UIElement* _spinning;
    PossibleReward* _preview;
    FortuneRewardUI* _result;
    bool _wobbling = false;
    float _wobblePhase = 0.0f;
};

}  // namespace simmer
