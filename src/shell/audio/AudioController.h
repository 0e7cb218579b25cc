#pragma once
// Sound and music playback over the audio device's pooled sources, with the player's sound, music
// and vibration settings applied at once. One instance lives for the whole run (made by
// AudioControllerInitModule); the static operations reach it from anywhere and do nothing before
// it exists.
//
//   AudioController::PlaySound(AudioController::GetSounds().mergeSound, 0.5f);
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "shell/audio/AudioSettings.h"
#include "utilities/Routine.h"

namespace simmer {

class AudioController {
public:
    static constexpr std::string_view ClipIsNullMessage = "[AudioController]: Audio clip is null";
    static constexpr float DelaySweepSeconds = 0.1f;

    // Reads the three settings (PrefsSettings must be initialised) and starts the sweep of the
    // minimum-delay list.
    explicit AudioController(AudioSettings settings);
    ~AudioController();
    AudioController(const AudioController&) = delete;
    AudioController& operator=(const AudioController&) = delete;

    static AudioController* instance();

    // The clip vocabulary; empty clips before the controller exists.
    static const Sounds& GetSounds();
    static const Music& GetMusic();

    // Plays the clip once at the sound volume times `volume`. With a minimum delay above 0 the
    // clip is not played again until that many seconds of game time have passed.
    static void PlaySound(const AudioClipPtr& clip, float volume = 1.0f, float pitch = 1.0f, float minimumDelay = 0.0f);
    // The click of any button or toggle: the button sound, once per click. It waits for the end of
    // the click, so a handler that plays the button sound itself (after changing the sound volume,
    // say) is the one heard and the click adds no second one.
    static void PlayClickSound();
    // A press the game refused is not heard as a click: drops the click waiting for the end of
    // this press.
    static void DropClickSound();
    // Loops the clip as the music track at the music volume.
    static void PlayMusic(const AudioClipPtr& clip);
    static void PlayRandomMusic();

    // Each stores the value in the settings and applies it to what is playing now.
    static void SetSoundVolume(float volume);
    static void SetMusicVolume(float volume);
    static void SetVibrationState(bool state);
    static float GetSoundVolume();
    static float GetMusicVolume();
    static bool IsVibrationEnabled();

    // A clip by asset path through the device, loaded once per run (flying-icon sounds and other
    // authored extras).
    static AudioClipPtr LoadClip(std::string_view assetPath);

    // Number of clips waiting out their minimum delay (tests read it).
    std::size_t DelayedClipCount() const { return _minimumDelay.size(); }

private:
    struct DelayedClip {
        std::size_t clipHash;
        double playableFrom;
    };

    AudioSettings _settings;
    float _soundVolume = 1.0f;
    float _musicVolume = 1.0f;
    bool _vibration = true;
    std::vector<int> _activeSounds;
    std::vector<DelayedClip> _minimumDelay;
    std::map<std::string, AudioClipPtr, std::less<>> _extraClips;
    RoutineOwner _routines;
    bool _clickPending = false;
    // Without a routine runner a click plays at once.
    bool _clickCanWait = false;

    Routine SweepMinimumDelay();
    Routine FinishClick();
    void PruneFinishedSources();
    double Now() const;
};

// The start-up module that makes the controller (display name "Audio Controller").
class AudioControllerInitModule {
public:
    static constexpr std::string_view moduleName = "Audio Controller";
    static constexpr std::string_view SettingsMissingMessage =
        "[AudioController]: Audio Settings is NULL! Please assign audio settings scriptable on Audio Controller "
        "script.";
    static constexpr std::string_view AlreadyExistsMessage = "[Audio Controller]: Module already exists!";

    // Loads the authored settings (assets/audio.json) through the running services.
    AudioControllerInitModule();
    explicit AudioControllerInitModule(std::unique_ptr<AudioSettings> settings) : audioSettings(std::move(settings)) {}

    std::unique_ptr<AudioSettings> audioSettings;
    bool playRandomMusic = true;

    // The controller, started and playing music when asked; null (with the error logged) when the
    // settings are missing or a controller already exists. The caller keeps it for the run.
    std::unique_ptr<AudioController> CreateComponent();
};

}  // namespace simmer
