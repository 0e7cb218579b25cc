/*
 * Drives the static AudioController calls against the test audio device, preferences and vibrator
 * of a ShellWorld. The fixture builds the controller through its init module, as one live instance
 * that the static calls act on. Tests then read back what the device played, what was stored in
 * the preferences and what was logged. A new controller can be created only after the previous one
 * is gone, which fixes the order of steps in Restart.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ShellFixture.h"
#include "save/PrefsSettings.h"
#include "shell/audio/AudioController.h"
#include "shell/audio/Vibration.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

class AudioControllerTest : public ::testing::Test {
protected:
    test::ShellWorld world;
    // Declared after `world`, so it is destroyed first, while the world it was created in still
    // exists.
    std::unique_ptr<AudioController> audio;

    void SetUp() override { Create(); }
    // The ASSERT macros return from the enclosing function, which is why this returns void. A
    // fatal failure here during SetUp keeps the test body from running.
    void Create() {
        AudioControllerInitModule module;
        ASSERT_TRUE(module.audioSettings != nullptr);
        audio = module.CreateComponent();
        ASSERT_TRUE(audio != nullptr);
    }
    // The controller goes before the run ends, since a module refuses to create a second one while
    // the first lives. Clearing the played list makes later counts cover the new run alone.
    void Restart() {
        audio.reset();
        world.EndRun();
        world.BeginRun();
        world.audio->ClearPlayed();
        Create();
    }
    int Plays(const AudioClipPtr& clip) const { return world.audio->PlayCount(clip->Name()); }
};

TEST_F(AudioControllerTest, StartsTheAuthoredClipsAndTheMusic) {
    const Sounds& sounds = AudioController::GetSounds();
    for (const AudioClipPtr* clip : {&sounds.tileClick, &sounds.tileClickBlocked, &sounds.mergeSound,
                                     &sounds.iceCrackSound, &sounds.crateCrackSound, &sounds.rubberSound,
                                     &sounds.levelComplete, &sounds.levelFailed, &sounds.buttonSound}) {
        EXPECT_TRUE(*clip != nullptr);
    }
    EXPECT_TRUE(world.audio->IsMusicPlaying());
    EXPECT_EQ(world.audio->MusicClip(), AudioController::GetMusic().gameMusic.at(0)->Name());
    EXPECT_FLOAT_EQ(world.audio->MusicVolume(), 1.0f);
}

TEST_F(AudioControllerTest, MinimumDelayHoldsBackRepeatsOfTheSameClip) {
    const AudioClipPtr& merge = AudioController::GetSounds().mergeSound;
    const AudioClipPtr& click = AudioController::GetSounds().tileClick;
    // With a 0.5 s minimum delay, the first call plays at 0.0 s, the repeat at 0.2 s is dropped,
    // and the call at 0.7 s plays again.
    AudioController::PlaySound(merge, 1.0f, 1.0f, 0.5f);
    world.Step(0.2);
    AudioController::PlaySound(merge, 1.0f, 1.0f, 0.5f);
    AudioController::PlaySound(click, 1.0f, 1.0f, 0.5f);  // another clip is not held back
    EXPECT_EQ(Plays(merge), 1);
    EXPECT_EQ(Plays(click), 1);
    world.Step(0.5);
    AudioController::PlaySound(merge, 1.0f, 1.0f, 0.5f);
    EXPECT_EQ(Plays(merge), 2);
    // Without a delay every call plays.
    AudioController::PlaySound(click);
    AudioController::PlaySound(click);
    EXPECT_EQ(Plays(click), 3);
    // The last delayed merge sound started at 0.7 s, so by 1.7 s its delay has run out and the
    // controller must have forgotten the clip.
    world.Step(1.0);
    EXPECT_EQ(audio->DelayedClipCount(), 0u);
}

TEST_F(AudioControllerTest, VolumeFactorAndPitchReachTheSource) {
    AudioController::PlaySound(AudioController::GetSounds().mergeSound, 0.5f, 1.25f);
    const auto& played = world.audio->Played().back();
    EXPECT_FLOAT_EQ(played.volume, 0.5f);
    EXPECT_FLOAT_EQ(played.pitch, 1.25f);
}

TEST_F(AudioControllerTest, VolumesApplyAtOnceToWhatIsPlayingAndAreStored) {
    AudioController::PlaySound(AudioController::GetSounds().levelComplete);
    const int source = world.audio->Played().back().source;
    // The source index is used to look up the volume below, so a negative one has to stop the test
    // here.
    ASSERT_GE(source, 0);
    AudioController::SetSoundVolume(0.0f);
    EXPECT_FLOAT_EQ(world.audio->SourceVolume(source), 0.0f);
    AudioController::SetMusicVolume(0.0f);
    EXPECT_FLOAT_EQ(world.audio->MusicVolume(), 0.0f);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_FLOAT_EQ(world.prefs.GetFloat("settings_SoundVolume", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(world.prefs.GetFloat("settings_MusicVolume", -1.0f), 0.0f);

    // Sound off: new sounds are silent too; on again: they are heard.
    AudioController::PlaySound(AudioController::GetSounds().buttonSound);
    // A muted sound is still handed to the device, at volume 0, so it appears in the played list.
    EXPECT_FLOAT_EQ(world.audio->Played().back().volume, 0.0f);
    AudioController::SetSoundVolume(1.0f);
    AudioController::PlaySound(AudioController::GetSounds().buttonSound);
    EXPECT_FLOAT_EQ(world.audio->Played().back().volume, 1.0f);

    // The music stays silent after a restart.
    Restart();
    EXPECT_FLOAT_EQ(AudioController::GetMusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(world.audio->MusicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(AudioController::GetSoundVolume(), 1.0f);
}

TEST_F(AudioControllerTest, MissingClipsAndSecondModulesAreReported) {
    ScopedLogCapture logs;
    AudioController::PlaySound(nullptr);
    AudioController::PlayMusic(nullptr);
    EXPECT_EQ(logs.Count("[AudioController]: Audio clip is null"), 2);
    // Both calls log the same text, but just one of them logs it as a warning.
    EXPECT_EQ(logs.CountAtLevel(LogLevel::Warning), 1);

    AudioControllerInitModule again;
    EXPECT_EQ(again.CreateComponent(), nullptr);
    EXPECT_TRUE(logs.Contains("[Audio Controller]: Module already exists!"));

    // Without a live controller the "already exists" case no longer applies, so creation gets as
    // far as the missing settings.
    audio.reset();
    AudioControllerInitModule empty(nullptr);
    EXPECT_EQ(empty.CreateComponent(), nullptr);
    EXPECT_TRUE(logs.Contains("[AudioController]: Audio Settings is NULL!"));
}

TEST_F(AudioControllerTest, VibrationPulsesLastFifteenMillisecondsAndFollowTheSetting) {
    Vibration::Vibrate(VibrationIntensity::Light);
    Vibration::Vibrate(VibrationIntensity::Medium);
    Vibration::Vibrate(VibrationIntensity::Hard);
    // All three intensities give the same 15 ms pulse.
    EXPECT_EQ(world.vibrator.pulses, (std::vector<int>{15, 15, 15}));

    AudioController::SetVibrationState(false);
    Vibration::Vibrate(VibrationIntensity::Hard);
    EXPECT_EQ(world.vibrator.pulses.size(), 3u);
    EXPECT_EQ(world.prefs.GetString("settings_Vibration"), "False");

    // A computer has no vibrator.
    AudioController::SetVibrationState(true);
    world.vibrator.hasVibrator = false;
    Vibration::Vibrate(VibrationIntensity::Light);
    EXPECT_EQ(world.vibrator.pulses.size(), 3u);
}

}  // namespace
}  // namespace simmer
