/*
 * Builds the add-lives card and runs its opening, closing and two ways of gaining a life. A
 * purchase or a watched ad goes through Success, which adds the life and answers the close
 * callback with true; Hide then finds no callback left. Closing without a gain lets Hide answer
 * false. Animations and delayed calls hold a weak alive token, because they can fire after the
 * panel is destroyed. The count of open panels is shared by all instances.
 */
#include "shell/lives/AddLivesPanel.h"

#include "platform/core/Services.h"
#include "shell/audio/AudioController.h"
#include "shell/currencies/CurrenciesController.h"
#include "shell/flow/AdsManager.h"
#include "shell/lives/LivesManager.h"

namespace simmer {

namespace {

// Each panel adds at most one to this count, guarded by its `_opened` flag.
int& OpenedCount() {
    static int opened = 0;
    return opened;
}

}  // namespace

int AddLivesPanel::OpenedStack() {
    return OpenedCount();
}

// `_backgroundColor` keeps the fully dimmed look; Animate derives the transparent end of the fade
// from it.
AddLivesPanel::AddLivesPanel(std::string name, AdsManager* ads, std::int32_t cost)
    : UIElement(std::move(name)), liveCost(cost), _ads(ads), _backgroundColor(Color::Hex(0x4A3426, 0.55f)) {
    Stretch();
    _backgroundImage = &AddChild<Image>("Background", _backgroundColor);
    _backgroundImage->Stretch();
    _backgroundImage->raycastTarget = true;  // the dimmed screen keeps taps off what lies below

    _panel = &AddChild<Image>("Panel", Color::Hex(0xFFFDF7));
    _panel->Place({0.5f, 0.5f}, {860.0f, 900.0f});
    _panel->raycastTarget = true;
    _panel->style.cornerRadius = 48.0f;
    _panel->style.borderWidth = 2.0f;
    _panel->style.borderColor = Color::Hex(0xE8D5B5);
    _panel->style.shadow = true;

    auto& title = _panel->AddChild<Label>("Title", "More lives", FontFace::Title, 80.0f);
    title.Place({0.5f, 0.0f}, {700.0f, 110.0f}, {0.0f, 50.0f});
    auto& heart = _panel->AddChild<Image>("Heart");
    heart.emoji = "❤️";
    heart.Place({0.5f, 0.0f}, {220.0f, 220.0f}, {0.0f, 170.0f});
    _livesAmountText = &heart.AddChild<Label>("LivesAmount", "", FontFace::Title, 90.0f, Color::White());
    _livesAmountText->Stretch();
    _timeText = &_panel->AddChild<Label>("Time", "", FontFace::BodyBold, 48.0f);
    _timeText->Place({0.5f, 0.0f}, {600.0f, 80.0f}, {0.0f, 400.0f});

    _purchaseButton = &_panel->AddChild<Button>("Purchase", "", ButtonLook::Secondary);
    _purchaseButton->Place({0.5f, 0.0f}, {620.0f, 140.0f}, {0.0f, 520.0f});
    _priceTxt = &_purchaseButton->Caption();
    _priceTxt->SetText("+1 ❤️  " + std::to_string(liveCost) + " 🪙");
    _adsButton = &_panel->AddChild<Button>("WatchAd", "+1 ❤️  ▶ Ad", ButtonLook::Primary);
    _adsButton->Place({0.5f, 0.0f}, {620.0f, 140.0f}, {0.0f, 690.0f});
    _closeButton = &_panel->AddChild<Button>("Close", "✕", ButtonLook::Danger);
    _closeButton->Place({1.0f, 0.0f}, {100.0f, 100.0f}, {30.0f, -30.0f});
    _closeButton->style.cornerRadius = 50.0f;

    _clicks += _adsButton->onClick.Subscribe([this] { OnShowAds(); });
    _clicks += _closeButton->onClick.Subscribe([this] { Hide(); });
    _clicks += _purchaseButton->onClick.Subscribe([this] { Purchase(); });
    lifeRecievedAudio = AudioController::GetSounds().coinSound;

    SetActive(false);
    // Comes last because a registered panel can be sent lives and time texts, which are written to
    // the labels created above.
    TryRegister();
}

AddLivesPanel::~AddLivesPanel() {
    _fade.Stop();
    _slide.Stop();
    // A panel destroyed while open never passes through Hide, so its share of the count is given
    // back here.
    if (_opened) {
        --OpenedCount();
    }
    if (_registered) {
        LivesManager::RemovePanel(this);
    }
}

// Tries again on the next frame for as long as the lives manager refuses the panel. Without a
// tween engine there is nothing to schedule on, and the panel stays unregistered.
void AddLivesPanel::TryRegister() {
    _registered = LivesManager::AddPanel(this);
    if (!_registered && HasServices() && Services().tweens != nullptr) {
        const std::weak_ptr<const char> alive = AliveToken();
        Services().tweens->NextFrame([this, alive] {
            if (!alive.expired()) {
                TryRegister();
            }
        });
    }
}

void AddLivesPanel::Animate(bool show) {
    _fade.Stop();
    _slide.Stop();
    TweenEngine* tweens = Tweens();
    // Opening starts from the transparent, off-screen state, while closing starts from wherever
    // the panel is now. A close at y 600 during the opening slide runs from 600 to 1400 and does
    // not jump to 0 first.
    const Color from = show ? _backgroundColor.WithAlpha(0.0f) : _backgroundImage->GetColor();
    const Color to = show ? _backgroundColor : _backgroundColor.WithAlpha(0.0f);
    const Vec2 start = show ? _hiddenPosition : _panel->AnchoredPosition();
    const Vec2 end = show ? _shownPosition : _hiddenPosition;
    // With no engine the end state is applied at once, including the deactivation that otherwise
    // follows the slide.
    if (tweens == nullptr) {
        _backgroundImage->SetColor(to);
        _panel->SetAnchoredPosition(end);
        if (!show) {
            SetActive(false);
        }
        return;
    }
    const std::weak_ptr<const char> alive = AliveToken();
    _fade = tweens->ColorTo(from, to, AnimationSeconds, [this, alive](Color c) {
        if (!alive.expired()) {
            _backgroundImage->SetColor(c);
        }
    });
    _slide = tweens
                 ->Vector2(start, end, AnimationSeconds,
                           [this, alive](Vec2 p) {
                               if (!alive.expired()) {
                                   _panel->SetAnchoredPosition(p);
                               }
                           })
                 .SetEase(show ? Ease::SineOut : Ease::SineIn);
    if (!show) {
        // Deactivating any earlier would make the card vanish before it has slid out.
        _slide.OnComplete([this, alive] {
            if (!alive.expired()) {
                SetActive(false);
            }
        });
    }
}

void AddLivesPanel::Show(std::function<void(bool)> onPanelClosed) {
    SetActive(true);
    SetAsLastSibling();
    Animate(true);
    // Calling Show on an open panel restarts the animation but must not count it twice.
    if (!_opened) {
        ++OpenedCount();
    }
    _opened = true;
    _onPanelClosed = std::move(onPanelClosed);
    SetLivesCount(LivesManager::Lives());
}

void AddLivesPanel::Hide() {
    if (!_opened) {
        return;
    }
    Animate(false);
    --OpenedCount();
    // Cleared before the callback runs, so the callback sees a closed panel and may open it again.
    _opened = false;
    // Moved out before the call, so a callback that reopens the panel can store a new one without
    // it being overwritten.
    if (auto callback = std::move(_onPanelClosed)) {
        _onPanelClosed = {};
        callback(false);
    }
}

void AddLivesPanel::Purchase() {
    // Checked before anything is taken; when coins are short the panel stays open.
    if (!CurrenciesController::HasAmount(CurrencyType::Coins, liveCost)) {
        return;
    }
    CurrenciesController::Substract(CurrencyType::Coins, liveCost);
    // Must precede Hide, which would otherwise answer the callback with false although a life was
    // bought.
    Success();
    Hide();
}

void AddLivesPanel::OnShowAds() {
    // The waiting callback hears false through Hide, as with an ad that was not watched.
    if (_ads == nullptr) {
        Hide();
        return;
    }
    const std::weak_ptr<const char> alive = AliveToken();
    _ads->ShowRewardBasedVideo(
        [this, alive](bool watched) {
            if (alive.expired()) {
                return;
            }
            // Either way the panel closes: a granted life has already been handed on (it may
            // have started a level that the panel would otherwise cover).
            if (watched) {
                Success();
            }
            Hide();
        },
        true);
}

void AddLivesPanel::Success() {
    // The life is added before the callback runs, so a callback that starts a level already has it
    // to spend.
    LivesManager::AddLife();
    if (lifeRecievedAudio) {
        AudioController::PlaySound(lifeRecievedAudio);
    }
    if (auto callback = std::move(_onPanelClosed)) {
        _onPanelClosed = {};
        callback(true);
    }
    OnReffil.Raise();
}

void AddLivesPanel::SetLivesCount(int count) {
    _livesAmountText->SetText(std::to_string(count));
}

void AddLivesPanel::SetTime(const std::string& text) {
    _timeText->SetText(text);
}

}  // namespace simmer
