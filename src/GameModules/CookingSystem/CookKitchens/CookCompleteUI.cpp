/*
 * Lays out the result card of a cooking attempt once, then refills it on each Display call. A
 * recipe means success: power-up bonuses are rolled, credited and shown next to the dish. A null
 * recipe means a failed dish, and the reward parts are hidden. Because Display hands out the
 * bonuses itself, it must run once per cooked meal and not merely to redraw the card.
 */
#include "GameModules/CookingSystem/CookKitchens/CookCompleteUI.h"

#include <fmt/format.h>

#include "GameModules/CookingSystem/CookRecipes/RecipeSO.h"
#include "platform/core/Services.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UITheme.h"
#include "puzzle/powerups/PuController.h"
#include "utilities/Log.h"

namespace simmer {

namespace {
const char* PowerupEmoji(PUType type) {
    switch (type) {
        case PUType::Undo:
            return "↩️";
        case PUType::Shuffle:
            return "🔀";
        case PUType::Hint:
            return "💡";
        default:
            return "➕";
    }
}
}  // namespace

CookCompleteUI::CookCompleteUI() : PopupUI("CookComplete", {900.0f, 1200.0f}) {
    Image& card = Card();
    glow = &card.AddChild<Image>("Glow", Color(0.96f, 0.76f, 0.26f, 0.35f));
    // Half of the 340 side, which turns the square into a circle.
    glow->style.cornerRadius = 170.0f;
    // Centred on the picture and ending above the name.
    glow->Place({0.5f, 0.0f}, {340.0f, 340.0f}, {0.0f, 90.0f});
    confetti = &card.AddChild<Image>("Confetti");
    confetti->emoji = "🎉";
    confetti->Place({0.0f, 0.0f}, {150.0f, 150.0f}, {60.0f, 60.0f});
    // The picture spans 110 to 410 and the glow 90 to 430, so both centre on 260, and the name
    // starts at 430. Move the three together.
    icon = &card.AddChild<Image>("Icon");
    icon->Place({0.5f, 0.0f}, {300.0f, 300.0f}, {0.0f, 110.0f});
    recipeName = &card.AddChild<Label>("RecipeName", std::string(), FontFace::Title, 64.0f, UITheme::Cocoa);
    recipeName->Place({0.5f, 0.0f}, {820.0f, 100.0f}, {0.0f, 430.0f});
    label = &card.AddChild<Label>("Label", std::string(), FontFace::Body, UITheme::BodySize, UITheme::Cocoa);
    label->Place({0.5f, 0.0f}, {820.0f, 130.0f}, {0.0f, 540.0f});
    battlePassExpReward =
        &card.AddChild<Label>("ExpReward", std::string(), FontFace::Body, UITheme::SmallSize, UITheme::CocoaSoft);
    battlePassExpReward->Place({0.5f, 0.0f}, {820.0f, 100.0f}, {0.0f, 680.0f});

    auto& row = card.AddChild<HorizontalLayoutGroup>("Powerups");
    row.spacing = 24.0f;
    row.childAlignment = {0.5f, 0.5f};
    row.expandCross = true;
    row.Place({0.5f, 1.0f}, {820.0f, 200.0f}, {0.0f, -90.0f});
    // Kept so that Display can hide the whole row at once for a failed dish.
    powerupsPanel = &row;
    for (PUType type : {PUType::Undo, PUType::Shuffle, PUType::Hint, PUType::ExtraSlot}) {
        Image& slot = row.AddChild<Image>(std::string("Powerup ") + std::to_string(static_cast<int>(type)));
        slot.style = UITheme::CardStyle(30.0f);
        slot.SetSizeDelta({170.0f, 190.0f});
        Image& picture = slot.AddChild<Image>("Picture");
        picture.emoji = PowerupEmoji(type);
        picture.Place({0.5f, 0.0f}, {100.0f, 100.0f}, {0.0f, 20.0f});
        Label& amount = slot.AddChild<Label>("Amount", std::string(), FontFace::Title, 44.0f, UITheme::Cocoa);
        amount.Place({0.5f, 1.0f}, {150.0f, 60.0f}, {0.0f, -12.0f});
        // The largest bonus of a slot is one below its amount: an extra slot is rarer than the rest.
        powerups.push_back(PowerupData{type, type == PUType::ExtraSlot ? 2 : 3, &amount, &slot});
    }
    // Both decorations go off whenever the popup hides; the success path of Display turns them on
    // again.
    _subscriptions += OnHide.Subscribe([this] {
        confetti->SetActive(false);
        glow->SetActive(false);
    });
}

void CookCompleteUI::Display(const RecipeSO* recipe, const std::vector<PowerupData>& rewards) {
    _granted = 0;
    if (recipe != nullptr) {
        powerupsPanel->SetActive(true);
        // The upper bound of Range is exclusive, so a maximum of 3 gives 1 or 2 bonuses. With a
        // maximum of 1 or less the range would be empty, hence the 0.
        const int wanted = maxPowerupRewards > 1 ? Services().random->Range(1, maxPowerupRewards) : 0;
        // The slots outlive each display, so those lit for the last meal are cleared before new
        // ones are chosen.
        for (PowerupData& slot : powerups) {
            slot.container->SetActive(false);
        }
        // Only the type of a reward is read; the size of the bonus comes from the slot of that
        // type. Earlier rewards are tried first, so their order decides who gets a chance before
        // the limit is reached.
        for (const PowerupData& reward : rewards) {
            PowerupData* slot = nullptr;
            for (PowerupData& candidate : powerups) {
                if (candidate.type == reward.type) {
                    slot = &candidate;
                }
            }
            if (slot == nullptr) {
                continue;
            }
            if (_granted >= wanted || slot->amount <= 0) {
                continue;
            }
            // A slot amount of 3 rolls 0, 1 or 2, and the extra slot's 2 rolls 0 or 1. A roll of 0
            // shows nothing and does not count as granted, so `wanted` is a ceiling: a meal can
            // end with fewer bonuses, or none.
            const int amount = Services().random->Range(0, slot->amount);
            if (amount > 0) {
                slot->container->SetActive(true);
                slot->amountTxt->SetText("+" + std::to_string(amount));
                if (PuController::instance != nullptr) {
                    PuController::instance->AddPowerUp(reward.type, amount);
                }
                ++_granted;
            }
        }
        label->SetText(std::string(CompleteText));
        recipeName->SetActive(true);
        recipeName->SetText(recipe->naming);
        icon->emoji = recipe->icon;
        confetti->SetActive(true);
        glow->SetActive(true);
        // The callback is optional; when it is unset or returns 0, the line is hidden instead of
        // announcing nothing.
        const int exp = creditedExp ? creditedExp() : 0;
        battlePassExpReward->SetActive(exp > 0);
        if (exp > 0) {
            // fmt::runtime moves the check of the format string to run time, so a placeholder in
            // ExpText that does not fit these two arguments throws here instead of failing the
            // build.
            battlePassExpReward->SetText(fmt::format(fmt::runtime(ExpText), exp, recipe->ingredients.size()));
        }
    } else {
        // Everything the success path may have switched on is switched off here, since the same
        // card is reused. The rewards argument is ignored and nothing is granted.
        recipeName->SetActive(false);
        icon->emoji = "🤢";
        label->SetText(std::string(WrongText));
        powerupsPanel->SetActive(false);
        battlePassExpReward->SetActive(false);
        confetti->SetActive(false);
        glow->SetActive(false);
        Log::Warning(NullRecipeMessage);
    }
    // Shown last in both cases, so the popup opens with its contents already in place.
    Show();
}

}  // namespace simmer
