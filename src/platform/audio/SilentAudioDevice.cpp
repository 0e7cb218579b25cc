/*
 * Works out from game time what would be playing, without making any sound. LoadClip takes only
 * the length from a WAV and caches the clip by path. PlayOneShot stores when a source will end and
 * IsSourcePlaying compares that with Now, so sources become free as time passes, with no update
 * call. Both play methods also log what they start in a bounded list that PlayCount searches.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/audio/WavInfo.h"
#include "platform/storage/IDataFolder.h"
#include "utilities/GameTime.h"
#include "utilities/Log.h"

namespace simmer {

namespace {

class SilentClip final : public AudioClip {
public:
    SilentClip(std::string name, float length) : _name(std::move(name)), _length(length) {}
    const std::string& Name() const override { return _name; }
    float LengthSeconds() const override { return _length; }

private:
    std::string _name;
    float _length;
};

}  // namespace

SilentAudioDevice::SilentAudioDevice(IAssets& assets, const GameTime* time, int sourceCount)
    : _assets(assets), _time(time), _sources(static_cast<std::size_t>(std::max(sourceCount, 1))) {}

// Drops the oldest entry once the list holds PlayedLimit, so PlayCount can fall short of the true
// total in a long run.
void SilentAudioDevice::Remember(PlayedClip played) {
    if (_played.size() >= PlayedLimit) {
        _played.pop_front();
    }
    _played.push_back(std::move(played));
}

double SilentAudioDevice::Now() const {
    return _time ? _time->unscaledTime : 0.0;
}

AudioClipPtr SilentAudioDevice::LoadClip(std::string_view assetPath) {
    if (const auto found = _clips.find(assetPath); found != _clips.end()) {
        return found->second;
    }
    // Failures are not cached, so asking again for a missing clip reads and warns again.
    const auto bytes = _assets.ReadText(assetPath);
    if (!bytes) {
        Log::Warning(fmt::format("[Audio] missing clip '{}'", assetPath));
        return nullptr;
    }
    const auto info = ReadWavInfo(*bytes);
    if (!info) {
        Log::Warning(fmt::format("[Audio] '{}' is not a WAV file", assetPath));
        return nullptr;
    }
    auto clip = std::make_shared<SilentClip>(std::string(assetPath), info->LengthSeconds());
    _clips.emplace(std::string(assetPath), clip);
    return clip;
}

int SilentAudioDevice::PlayOneShot(const AudioClipPtr& clip, float volume, float pitch) {
    if (!clip) {
        return -1;
    }
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        if (IsSourcePlaying(static_cast<int>(i))) {
            continue;
        }
        // A higher pitch plays the samples faster, so the sound is over sooner.
        const double rate = pitch > 0.01f ? pitch : 0.01;
        // A one-second clip at pitch 2 lasts 0.5 seconds; the floor on the rate avoids dividing by
        // zero. Without a GameTime the end equals Now, so the source is free again at once.
        const double length = _time ? clip->LengthSeconds() / rate : 0.0;
        _sources[i] = Source{clip, Now() + length, volume, false};
        Remember({clip->Name(), volume, pitch, static_cast<int>(i), Now()});
        return static_cast<int>(i);
    }
    return -1;
}

void SilentAudioDevice::StopSource(int source) {
    if (ValidSource(source)) {
        // Only a flag is set, so SourceVolume still answers for a stopped source. The next
        // PlayOneShot on it replaces the whole entry and clears the flag.
        _sources[static_cast<std::size_t>(source)].stopped = true;
    }
}

void SilentAudioDevice::SetSourceVolume(int source, float volume) {
    if (ValidSource(source)) {
        _sources[static_cast<std::size_t>(source)].volume = volume;
    }
}

bool SilentAudioDevice::IsSourcePlaying(int source) const {
    if (!ValidSource(source)) {
        return false;
    }
    const Source& s = _sources[static_cast<std::size_t>(source)];
    return !s.stopped && s.clip && Now() < s.endsAt;
}

float SilentAudioDevice::SourceVolume(int source) const {
    return ValidSource(source) ? _sources[static_cast<std::size_t>(source)].volume : 0.0f;
}

void SilentAudioDevice::PlayMusic(const AudioClipPtr& clip, float volume, bool loop) {
    if (!clip) {
        return;
    }
    _music = Music{clip, Now(), volume, loop};
    // Source -1 marks music in the list.
    Remember({clip->Name(), volume, 1.0f, -1, Now()});
}

void SilentAudioDevice::SetMusicVolume(float volume) {
    _music.volume = volume;
}

void SilentAudioDevice::StopMusic() {
    // A null clip is what marks music as stopped; the volume stays as it was.
    _music.clip.reset();
}

bool SilentAudioDevice::IsMusicPlaying() const {
    if (!_music.clip) {
        return false;
    }
    // Looping music plays until StopMusic, even without a GameTime. Music that does not loop needs
    // one to count as playing at all.
    return _music.loop || (_time && Now() < _music.startedAt + _music.clip->LengthSeconds());
}

std::string SilentAudioDevice::MusicClip() const {
    return _music.clip ? _music.clip->Name() : std::string();
}

// Music starts count too, as they share the list.
int SilentAudioDevice::PlayCount(std::string_view clipName) const {
    return static_cast<int>(
        std::count_if(_played.begin(), _played.end(), [&](const PlayedClip& p) { return p.clip == clipName; }));
}

}  // namespace simmer
