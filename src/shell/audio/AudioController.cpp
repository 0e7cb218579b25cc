/*
 * Plays one-shot sounds, looped music and button clicks through the audio device, and keeps the
 * player's volume and vibration choices in step with the stored preferences. The static operations
 * reach the live controller through one pointer, which the constructor fills and the destructor
 * clears, and look the device up again on each call. Clicks take a detour: a pending flag is
 * raised, and a routine plays the sound a frame later unless the flag has been lowered by then.
 * The start-up module loads the settings first, then builds the controller from them.
 */
#include "shell/audio/AudioController.h"

#include <algorithm>
#include <functional>

#include "platform/core/Services.h"
#include "save/PrefsSettings.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

AudioController*& Instance() {
    static AudioController* instance = nullptr;
    return instance;
}

IAudioDevice* Device() {
    return HasServices() ? Services().audio : nullptr;
}

// Hashes the clip's name, so two clips with the same name share one minimum delay.
std::size_t HashOf(const AudioClipPtr& clip) {
    return std::hash<std::string>{}(clip->Name());
}

}  // namespace

// Registers itself before anything else, so the static operations work as soon as construction
// ends. Without a routine runner there is no sweep, and clicks skip the one-frame wait.
AudioController::AudioController(AudioSettings settings) : _settings(std::move(settings)) {
    Instance() = this;
    _vibration = PrefsSettings::GetBool(Key::Vibration);
    _soundVolume = PrefsSettings::GetFloat(Key::SoundVolume);
    _musicVolume = PrefsSettings::GetFloat(Key::MusicVolume);
    if (HasServices() && Services().routines != nullptr) {
        _routines.SetRunner(Services().routines);
        _routines.Start(SweepMinimumDelay());
        _clickCanWait = true;
    }
}

AudioController::~AudioController() {
    // Both routines use this object's members, so they have to stop before it goes away.
    _routines.StopAll();
    if (Instance() == this) {
        Instance() = nullptr;
    }
}

AudioController* AudioController::instance() {
    return Instance();
}

// The reference points into the live controller, so it must not be kept past the controller's
// lifetime.
const Sounds& AudioController::GetSounds() {
    static const Sounds none;
    return Instance() != nullptr ? Instance()->_settings.sounds : none;
}

const Music& AudioController::GetMusic() {
    static const Music none;
    return Instance() != nullptr ? Instance()->_settings.music : none;
}

double AudioController::Now() const {
    return HasServices() && Services().time != nullptr ? Services().time->time : 0.0;
}

// Only keeps the list short; PlaySound compares times itself, so a late sweep never holds a clip
// back. The loop has no exit and runs until the destructor stops it.
Routine AudioController::SweepMinimumDelay() {
    while (true) {
        co_await WaitSeconds{DelaySweepSeconds};
        const double now = Now();
        std::erase_if(_minimumDelay, [now](const DelayedClip& d) { return d.playableFrom <= now; });
    }
}

void AudioController::PlayClickSound() {
    AudioController* self = Instance();
    if (self == nullptr) {
        return;
    }
    if (!self->_clickCanWait) {
        PlaySound(self->_settings.sounds.buttonSound);
        return;
    }
    // Further clicks before the routine resumes join the one already pending, so they give a
    // single sound.
    if (!self->_clickPending) {
        self->_clickPending = true;
        self->_routines.Start(self->FinishClick());
    }
}

// The routine already started is left running; it wakes, finds the flag lowered and plays nothing.
void AudioController::DropClickSound() {
    if (AudioController* self = Instance()) {
        self->_clickPending = false;
    }
}

Routine AudioController::FinishClick() {
    // The click's own handlers run after the click is announced, in the same frame.
    co_await WaitFrame{};
    if (_clickPending) {
        PlaySound(_settings.sounds.buttonSound);
        // PlaySound lowers the flag itself for the button sound, but returns before that when the
        // clip is empty; without this line the flag would stay up and block later clicks.
        _clickPending = false;
    }
}

void AudioController::PruneFinishedSources() {
    IAudioDevice* device = Device();
    std::erase_if(_activeSounds,
                  [device](int source) { return device == nullptr || !device->IsSourcePlaying(source); });
}

void AudioController::PlaySound(const AudioClipPtr& clip, float volume, float pitch, float minimumDelay) {
    AudioController* self = Instance();
    if (self == nullptr) {
        return;
    }
    if (!clip) {
        Log::Warning(ClipIsNullMessage);
        return;
    }
    // Any direct play of the button sound replaces the waiting click. This comes before the device
    // check, so the click is dropped even when there is no device.
    if (clip == self->_settings.sounds.buttonSound) {
        self->_clickPending = false;
    }
    IAudioDevice* device = Device();
    if (device == nullptr) {
        return;
    }
    // With a delay of 0.5 at time 10.0 the entry reads 10.5: a call at 10.3 is dropped, one at
    // 10.5 plays and starts a new delay. Calls without a delay neither check nor add entries.
    if (minimumDelay > 0.0f) {
        const std::size_t hash = HashOf(clip);
        const double now = self->Now();
        // An entry whose time has come counts as gone even before the sweep removes it.
        const bool waiting =
            std::any_of(self->_minimumDelay.begin(), self->_minimumDelay.end(),
                        [&](const DelayedClip& d) { return d.clipHash == hash && d.playableFrom > now; });
        if (waiting) {
            return;
        }
        // Removes the clip's expired entry that the sweep has not reached yet, keeping at most one
        // entry per hash.
        std::erase_if(self->_minimumDelay, [hash](const DelayedClip& d) { return d.clipHash == hash; });
        self->_minimumDelay.push_back({hash, now + minimumDelay});
    }
    self->PruneFinishedSources();
    const int source = device->PlayOneShot(clip, self->_soundVolume * volume, pitch);
    // A negative source number is not tracked, as there is nothing to prune or adjust later.
    if (source >= 0) {
        self->_activeSounds.push_back(source);
    }
}

void AudioController::PlayMusic(const AudioClipPtr& clip) {
    AudioController* self = Instance();
    if (self == nullptr) {
        return;
    }
    if (!clip) {
        Log::Error(ClipIsNullMessage);
        return;
    }
    if (IAudioDevice* device = Device()) {
        device->PlayMusic(clip, self->_musicVolume, true);
    }
}

void AudioController::PlayRandomMusic() {
    AudioController* self = Instance();
    if (self == nullptr || self->_settings.music.gameMusic.empty()) {
        return;
    }
    const auto& list = self->_settings.music.gameMusic;
    const int count = static_cast<int>(list.size());
    // Falls back to the first track when there is no random service. The index is used unchecked,
    // so it has to stay below count.
    const int index = HasServices() && Services().random != nullptr ? Services().random->Range(0, count) : 0;
    PlayMusic(list[static_cast<std::size_t>(index)]);
}

void AudioController::SetSoundVolume(float volume) {
    AudioController* self = Instance();
    if (self == nullptr) {
        return;
    }
    self->_soundVolume = volume;
    PrefsSettings::SetFloat(Key::SoundVolume, volume);
    // Finished sources are dropped first, so the new volume goes only to those still playing.
    self->PruneFinishedSources();
    if (IAudioDevice* device = Device()) {
        for (const int source : self->_activeSounds) {
            device->SetSourceVolume(source, volume);
        }
    }
}

void AudioController::SetMusicVolume(float volume) {
    AudioController* self = Instance();
    if (self == nullptr) {
        return;
    }
    self->_musicVolume = volume;
    PrefsSettings::SetFloat(Key::MusicVolume, volume);
    if (IAudioDevice* device = Device()) {
        device->SetMusicVolume(volume);
    }
}

void AudioController::SetVibrationState(bool state) {
    AudioController* self = Instance();
    if (self == nullptr) {
        return;
    }
    self->_vibration = state;
    PrefsSettings::SetBool(Key::Vibration, state);
}

float AudioController::GetSoundVolume() {
    return Instance() != nullptr ? Instance()->_soundVolume : 0.0f;
}
float AudioController::GetMusicVolume() {
    return Instance() != nullptr ? Instance()->_musicVolume : 0.0f;
}
bool AudioController::IsVibrationEnabled() {
    return Instance() != nullptr && Instance()->_vibration;
}

AudioClipPtr AudioController::LoadClip(std::string_view assetPath) {
    AudioController* self = Instance();
    IAudioDevice* device = Device();
    if (assetPath.empty() || device == nullptr) {
        return nullptr;
    }
    if (self == nullptr) {
        return device->LoadClip(assetPath);
    }
    if (const auto it = self->_extraClips.find(assetPath); it != self->_extraClips.end()) {
        return it->second;
    }
    AudioClipPtr clip = device->LoadClip(assetPath);
    // An empty result is cached too, so a path that failed to load is not tried again while this
    // controller lives.
    self->_extraClips.emplace(std::string(assetPath), clip);
    return clip;
}

// On any failure audioSettings stays null, which CreateComponent later reports and refuses.
AudioControllerInitModule::AudioControllerInitModule() {
    if (!HasServices() || Services().assets == nullptr || Services().audio == nullptr) {
        return;
    }
    auto settings = std::make_unique<AudioSettings>();
    std::string error;
    if (AudioSettings::Load(*Services().assets, *Services().audio, AudioSettings::AssetPath, *settings, error)) {
        playRandomMusic = settings->playRandomMusic;
        audioSettings = std::move(settings);
    } else {
        Log::Error(error);
    }
}

std::unique_ptr<AudioController> AudioControllerInitModule::CreateComponent() {
    if (AudioController::instance() != nullptr) {
        Log::Error(AlreadyExistsMessage);
        return nullptr;
    }
    if (!audioSettings) {
        Log::Error(SettingsMissingMessage);
        return nullptr;
    }
    // The controller gets its own copy of the settings; the module keeps the original.
    auto controller = std::make_unique<AudioController>(*audioSettings);
    if (playRandomMusic) {
        // Can go through the static call because the constructor has already registered the new
        // controller.
        AudioController::PlayRandomMusic();
    }
    return controller;
}

}  // namespace simmer
