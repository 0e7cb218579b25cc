#pragma once
// What the power-ups need from the game around them: coins to pay with, rewarded ads, sounds and
// the screen manager's popup notice. The puzzle sits below the shell, so the shell fills these in;
// an empty hook answers as a game without that service would (no coins, no ad loaded, silence).
#include <cstdint>
#include <functional>
#include <string_view>

namespace simmer {

struct PowerUpsBridge {
    // CurrenciesController.HasAmount / Substract / Get of the shell, by CurrencyType value.
    std::function<bool(std::int32_t currency, std::int32_t amount)> hasAmount;
    std::function<void(std::int32_t currency, std::int32_t amount)> substract;
    std::function<std::int32_t(std::int32_t currency)> currencyAmount;
    // The currency's picture for the price (an emoji); empty uses the built-in one.
    std::function<std::string_view(std::int32_t currency)> currencyIcon;
    // ApplovinController.IsRewardedLoaded.
    std::function<bool()> isRewardedLoaded;
    // AdsManager.ShowRewardBasedVideo with the error message on; done(watched) exactly once.
    std::function<void(std::function<void(bool watched)> done)> showRewarded;
    // AudioController.PlaySound by clip name of the game's sound set.
    std::function<void(std::string_view sound, float volume, float pitch)> playSound;
    // The screen manager hears that a popup opened (true) or closed (false).
    std::function<void(bool opened)> popupStateChanged;
    // A press refused: the game's click for it is not played.
    std::function<void()> refusePress;

    bool HasAmount(std::int32_t currency, std::int32_t amount) const {
        return hasAmount && hasAmount(currency, amount);
    }
    void Substract(std::int32_t currency, std::int32_t amount) const {
        if (substract) {
            substract(currency, amount);
        }
    }
    std::int32_t CurrencyAmount(std::int32_t currency) const { return currencyAmount ? currencyAmount(currency) : 0; }
    bool IsRewardedLoaded() const { return isRewardedLoaded && isRewardedLoaded(); }
    void ShowRewarded(std::function<void(bool)> done) const {
        if (showRewarded) {
            showRewarded(std::move(done));
        } else if (done) {
            done(false);
        }
    }
    void PlaySound(std::string_view sound, float volume, float pitch) const {
        if (playSound) {
            playSound(sound, volume, pitch);
        }
    }
    void RefusePress() const {
        if (refusePress) {
            refusePress();
        }
    }
    void PopupStateChanged(bool opened) const {
        if (popupStateChanged) {
            popupStateChanged(opened);
        }
    }
};

}  // namespace simmer
