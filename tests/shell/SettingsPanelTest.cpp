/*
 * Tests the settings panel, its gear button and the column of buttons that unfolds from it,
 * together with the sound, music and vibration switches. Panels are placed on a canvas and tapped
 * through the UI root, while the world's fake audio and link opener record what the taps caused.
 * Showing and hiding go through static functions of the panel, so a test must place its panel on
 * the canvas before calling them. The audio controller is rebuilt on a restart, which shows that
 * the switches are read back from saved state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ShellFixture.h"
#include "platform/render/NullRenderer.h"
#include "platform/ui/UIRoot.h"
#include "shell/audio/AudioController.h"
#include "shell/settings/SettingsMenu.h"
#include "shell/settings/SettingsPanel.h"
#include "shell/settings/UIButtonSound.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

class SettingsPanelTest : public ::testing::Test {
protected:
    test::ShellWorld world;
    NullRenderer renderer;
    // Held by pointers so that Restart can destroy and rebuild them while the world stays.
    std::unique_ptr<UIRoot> ui;
    std::unique_ptr<AudioController> audio;

    void SetUp() override { StartRun(); }
    void StartRun() {
        ui = std::make_unique<UIRoot>(&renderer, &world.tweens);
        ui->AddCanvas("Main");
        ui->SetOutputRect({0, 0, 1080, 1920});
        AudioControllerInitModule module;
        audio = module.CreateComponent();
    }
    // The UI and audio are destroyed while the old run still exists, since they were built on it.
    // References to elements from before the call are invalid afterwards.
    void Restart() {
        ui.reset();
        audio.reset();
        world.EndRun();
        world.BeginRun();
        StartRun();
    }
    SettingsPanel& Authored() {
        std::string error;
        auto panel = SettingsPanel::CreateAuthored(error);
        EXPECT_TRUE(panel != nullptr) << error;
        // AdoptChild takes ownership and returns the base type. The cast is valid because the
        // adopted element is the panel made just above.
        auto& placed = static_cast<SettingsPanel&>(ui->Canvases().front()->AdoptChild(std::move(panel)));
        placed.Place({1.0f, 0.0f}, {150.0f, 150.0f}, {-40.0f, 200.0f});
        // Passing true skips the scaling animation, so the gear can be tapped without waiting.
        SettingsPanel::ShowPanel(true);
        return placed;
    }
    void Tap(UIElement& element) {
        std::string reason;
        EXPECT_TRUE(ui->Tap(element, &reason)) << reason;
        world.Step(0.02);
    }
    int ActiveButtons(const SettingsPanel& panel) const {
        int n = 0;
        for (const SettingsButtonBase* b : panel.Buttons()) {
            // The panel keeps a null entry for a missing button, so the pointer is tested before
            // it is used.
            n += b != nullptr && b->IsActiveSelf() ? 1 : 0;
        }
        return n;
    }
};

TEST_F(SettingsPanelTest, InactiveAndMissingButtonsTakeNoPlaceInTheColumn) {
    std::vector<std::unique_ptr<SettingsButtonBase>> buttons;
    buttons.push_back(std::make_unique<SettingsLinkButton>("A", "✉️", "mailto:a@b.c"));
    buttons.push_back(std::make_unique<SettingsLinkButton>("B", "📄", "https://b.c", false));
    buttons.push_back(nullptr);
    buttons.push_back(std::make_unique<SettingsLinkButton>("C", "📄", "https://c.d"));
    buttons.push_back(std::make_unique<SettingsLinkButton>("D", "📄", "https://d.e"));
    ScopedLogCapture logs;
    SettingsPanel panel("Panel", SettingsAnimation::Make(SettingsAnimationKind::Scale, {}), std::move(buttons),
                        {10.0f, 100.0f, 150.0f, 0.0f});
    EXPECT_EQ(logs.Count("[Settings Panel]: Button reference is missing!"), 1);
    // Positions keep the index of their button, even for those that take no place. With an offset
    // of 10, 100 and a spacing of 150, the three usable buttons stand at 100, 250 and 400, with no
    // gaps for the hidden and the missing one.
    ASSERT_EQ(panel.ButtonPositions.size(), 5u);
    EXPECT_EQ(panel.ButtonPositions[0], (Vec2{10.0f, 100.0f}));
    EXPECT_EQ(panel.ButtonPositions[1], (Vec2{0.0f, 0.0f}));
    EXPECT_EQ(panel.ButtonPositions[3], (Vec2{10.0f, 250.0f}));
    EXPECT_EQ(panel.ButtonPositions[4], (Vec2{10.0f, 400.0f}));
    panel.Show();
    world.Step(2.0);
    EXPECT_TRUE(panel.Buttons()[0]->IsActiveSelf());
    EXPECT_FALSE(panel.Buttons()[1]->IsActiveSelf());
    EXPECT_TRUE(panel.Buttons()[4]->IsActiveSelf());
}

TEST_F(SettingsPanelTest, EveryColumnKindUnfoldsOnceAndFoldsBack) {
    for (const auto kind :
         {SettingsAnimationKind::Fade, SettingsAnimationKind::Position, SettingsAnimationKind::Scale}) {
        std::vector<std::unique_ptr<SettingsButtonBase>> buttons;
        for (const char* name : {"A", "B", "C"}) {
            buttons.push_back(std::make_unique<SettingsLinkButton>(name, "📄", "https://x.y"));
        }
        auto& panel = static_cast<SettingsPanel&>(ui->Canvases().front()->AdoptChild(
            std::make_unique<SettingsPanel>("Panel", SettingsAnimation::Make(kind, {}), std::move(buttons))));
        panel.Place({0.5f, 0.0f}, {150.0f, 150.0f}, {0.0f, 100.0f});
        SettingsPanel::ShowPanel(true);
        // Clears the record for each kind, so that the count below starts from zero in every pass.
        world.audio->ClearPlayed();

        Tap(panel.Gear());
        EXPECT_TRUE(panel.IsAnimationActive());
        // This tap must also stay silent: the play count below is 1 for the two taps.
        Tap(panel.Gear());  // ignored while unfolding
        EXPECT_TRUE(panel.IsActiveSettingsButton());
        world.Step(1.0);
        EXPECT_FALSE(panel.IsAnimationActive());
        EXPECT_EQ(ActiveButtons(panel), 3);
        // Whatever property a kind animates, the last button must end at its exact place, fully
        // opaque and at full size.
        EXPECT_EQ(panel.Buttons()[2]->AnchoredPosition(), panel.ButtonPositions[2]);
        EXPECT_FLOAT_EQ(panel.Buttons()[2]->alpha, 1.0f);
        EXPECT_FLOAT_EQ(panel.Buttons()[2]->LocalScale().x, 1.0f);
        EXPECT_EQ(world.audio->PlayCount(AudioController::GetSounds().buttonSound->Name()), 1);

        Tap(panel.Gear());
        world.Step(1.0);
        EXPECT_FALSE(panel.IsActiveSettingsButton());
        EXPECT_EQ(ActiveButtons(panel), 0);
        // Removes the panel before the next kind adds its own at the same spot, where the old gear
        // could otherwise take the taps.
        ui->Canvases().front()->DestroyChild(panel);
    }
}

TEST_F(SettingsPanelTest, SoundToggleSilencesItsOwnClickAndIsHeardWhenSwitchedOn) {
    SettingsPanel& panel = Authored();
    Tap(panel.Gear());
    world.Step(1.0);
    auto* sound = dynamic_cast<SettingsSoundToggleButton*>(panel.Buttons()[0]);
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->IsOn());
    Tap(sound->Face());
    EXPECT_FALSE(sound->IsOn());
    EXPECT_EQ(sound->Face().emoji, "🔇");
    // The switch changes before the click is played, so the tap that turns sound off is recorded
    // at volume 0 and the one that turns it on is heard at full volume.
    EXPECT_FLOAT_EQ(world.audio->Played().back().volume, 0.0f);
    Tap(sound->Face());
    EXPECT_FLOAT_EQ(world.audio->Played().back().volume, 1.0f);
}

TEST_F(SettingsPanelTest, MusicOffSilencesAtOnceAndStaysOffAfterARestart) {
    SettingsPanel& panel = Authored();
    Tap(panel.Gear());
    world.Step(1.0);
    auto* music = dynamic_cast<SettingsSoundToggleButton*>(panel.Buttons()[1]);
    ASSERT_NE(music, nullptr);
    ASSERT_FLOAT_EQ(world.audio->MusicVolume(), 1.0f);
    Tap(music->Face());
    EXPECT_FLOAT_EQ(world.audio->MusicVolume(), 0.0f);

    auto* vibration = dynamic_cast<SettingsVibrationToggleButton*>(panel.Buttons()[2]);
    ASSERT_NE(vibration, nullptr);
    Tap(vibration->Face());
    EXPECT_FALSE(AudioController::IsVibrationEnabled());

    Restart();
    // A new panel is needed because the restart destroyed the old one along with its buttons, and
    // the earlier pointers must not be used again.
    SettingsPanel& again = Authored();
    auto* musicAgain = dynamic_cast<SettingsSoundToggleButton*>(again.Buttons()[1]);
    auto* vibrationAgain = dynamic_cast<SettingsVibrationToggleButton*>(again.Buttons()[2]);
    EXPECT_FALSE(musicAgain->IsOn());
    EXPECT_EQ(musicAgain->Face().emoji, "🔕");
    EXPECT_FALSE(vibrationAgain->IsOn());
    // The new run's music starts silent without anyone touching the switch, so the saved setting
    // reaches the audio as well as the button's face.
    EXPECT_FLOAT_EQ(world.audio->MusicVolume(), 0.0f);
}

TEST_F(SettingsPanelTest, ControlScalesInOnceAndLinksOpenTheirAddress) {
    std::string error;
    auto owned = SettingsPanel::CreateAuthored(error);
    ASSERT_TRUE(owned) << error;
    SettingsPanel& panel = static_cast<SettingsPanel&>(ui->Canvases().front()->AdoptChild(std::move(owned)));
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 0.0f);
    SettingsPanel::ShowPanel(false);
    // Looks at the animation after 0.42 seconds, where the scale overshoots to about 1.1. By 0.72
    // seconds it has settled at 1.
    world.Step(0.1 + 0.5 * 0.64);
    EXPECT_NEAR(panel.LocalScale().x, 1.1f, 0.02f);
    world.Step(0.3);
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);
    SettingsPanel::ShowPanel(false);  // already shown: no second animation
    world.Step(0.05);
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 1.0f);
    EXPECT_TRUE(SettingsPanel::IsPanelActive());

    panel.Place({1.0f, 0.0f}, {150.0f, 150.0f}, {-40.0f, 200.0f});
    Tap(panel.Gear());
    world.Step(1.0);
    auto* privacy = dynamic_cast<SettingsLinkButton*>(panel.Buttons()[4]);
    ASSERT_NE(privacy, nullptr);
    Tap(privacy->Face());
    EXPECT_EQ(world.urlOpener.opened, (std::vector<std::string>{"https://simmer.game/privacy"}));

    // The column is still unfolded from the gear tap. Hiding the panel at once must fold it too,
    // or the buttons would still be active at the next show.
    SettingsPanel::HidePanel(true);
    EXPECT_FLOAT_EQ(panel.LocalScale().x, 0.0f);
    EXPECT_FALSE(SettingsPanel::IsPanelActive());
    EXPECT_FALSE(panel.IsActiveSettingsButton());
    EXPECT_EQ(ActiveButtons(panel), 0);
}

TEST_F(SettingsPanelTest, ButtonSoundAndSettingsMenu) {
    auto& button = ui->Canvases().front()->AddChild<Button>("Any", "Go");
    button.Place({0.5f, 0.5f}, {300.0f, 120.0f});
    UIButtonSound sound(button);
    Tap(button);
    EXPECT_EQ(world.audio->PlayCount(AudioController::GetSounds().buttonSound->Name()), 1);
    // The button still accepts the tap, but the disabled sound adds nothing, so the count stays at
    // 1.
    sound.SetEnabled(false);
    Tap(button);
    EXPECT_EQ(world.audio->PlayCount(AudioController::GetSounds().buttonSound->Name()), 1);

    UIElement target("Settings");
    // Creating the menu hides its target. Each toggle then flips both the flag and the element.
    SettingsMenu menu(target);
    EXPECT_FALSE(target.IsActiveSelf());
    menu.ToggleActive();
    EXPECT_TRUE(target.IsActiveSelf());
    menu.ToggleActive();
    EXPECT_FALSE(menu.showSettings);
}

}  // namespace
}  // namespace simmer
