/*
 * Builds a counter pill and keeps its number in step with one currency. The constructor lays out
 * the children and, if asked, queues Initialise until the store is ready. Initialise sets the
 * icon, draws the current amount and subscribes to changes; a gain then counts up through a tween,
 * while other changes are shown at once.
 */
#include "shell/currencies/CurrencyUIPanelSimple.h"

#include <cmath>

#include "shell/currencies/CurrenciesController.h"
#include "shell/currencies/CurrenciesHelper.h"

namespace simmer {

CurrencyUIPanelSimple::CurrencyUIPanelSimple(std::string name, CurrencyType type, bool initialiseOnStart,
                                             bool formatted, bool onChange)
    : UIElement(std::move(name)), currencyType(type), useFormattedAmount(formatted), updateOnChange(onChange) {
    SetSizeDelta({300.0f, 100.0f});
    auto& pill = AddChild<Image>("Background", Color::Hex(0xFFFDF7));
    pill.Stretch();
    pill.style.cornerRadius = 50.0f;
    pill.style.borderWidth = 2.0f;
    pill.style.borderColor = Color::Hex(type == CurrencyType::Coins ? 0xF5C242 : 0x4FB0E0);
    _icon = &AddChild<Image>("Icon");
    _icon->Place({0.0f, 0.5f}, {100.0f, 100.0f}, {-10.0f, 0.0f});
    _amount = &AddChild<Label>("Amount", "", FontFace::BodyBold, 44.0f);
    _amount->Stretch(95.0f, 0.0f, 20.0f, 0.0f);
    if (initialiseOnStart) {
        // The callback may wait in the store for longer than the panel lives, so it checks the
        // token before touching this.
        const std::weak_ptr<const char> alive = AliveToken();
        CurrenciesController::InvokeOrSubcrtibe([this, alive] {
            if (!alive.expired()) {
                Initialise();
            }
        });
    }
}

CurrencyUIPanelSimple::~CurrencyUIPanelSimple() {
    _countUp.Stop();
}

void CurrencyUIPanelSimple::Initialise() {
    Currency* currency = CurrenciesController::GetCurrency(currencyType);
    // Leaving the flag unset when the currency is not found lets a later call try again; after
    // success, further calls do nothing.
    if (currency == nullptr || _initialised) {
        return;
    }
    _initialised = true;
    _icon->emoji = currency->icon;
    Redraw();
    if (updateOnChange) {
        const std::weak_ptr<const char> alive = AliveToken();
        _changed = currency->OnCurrencyChanged.Subscribe([this, alive](const Currency& c, std::int32_t difference) {
            if (alive.expired()) {
                return;
            }
            TweenEngine* tweens = Tweens();
            // A count still running is stopped first, otherwise it would go on overwriting the
            // newer amount.
            _countUp.Stop();
            if (difference <= 0 || tweens == nullptr) {
                Show(c.Amount());
                return;
            }
            // The amount has already changed here, so the start is worked back from the
            // difference: a gain of 50 that ends at 150 counts from 100 to 150.
            _countUp = tweens->Float(static_cast<float>(c.Amount() - difference), static_cast<float>(c.Amount()),
                                     CountUpSeconds, [this, alive](float value) {
                                         if (!alive.expired()) {
                                             Show(std::llround(value));
                                         }
                                     });
        });
    }
}

void CurrencyUIPanelSimple::Redraw() {
    Show(CurrenciesController::Get(currencyType));
}

void CurrencyUIPanelSimple::Show(std::int64_t amount) {
    _amount->SetText(useFormattedAmount ? CurrenciesHelper::Format(amount) : std::to_string(amount));
}

}  // namespace simmer
