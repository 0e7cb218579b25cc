#pragma once
// Sound output: clips played through a pool of 2D sources, plus one looping music track.
#include <memory>
#include <string>
#include <string_view>

namespace simmer {

class AudioClip {
public:
    virtual ~AudioClip() = default;
    virtual const std::string& Name() const = 0;
    virtual float LengthSeconds() const = 0;
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;
    // Loads a clip from the assets (for example "audio/click.wav"); null (and a log line) when missing.
    virtual AudioClipPtr LoadClip(std::string_view assetPath) = 0;
    // Plays a clip once on a free pooled source; returns the source index or -1 when none is free.
    virtual int PlayOneShot(const AudioClipPtr& clip, float volume, float pitch) = 0;
    virtual void StopSource(int source) = 0;
    // Changes the volume of a source while it plays (a sound-volume setting applied at once).
    virtual void SetSourceVolume(int source, float volume) = 0;
    virtual bool IsSourcePlaying(int source) const = 0;
    virtual int SourceCount() const = 0;
    virtual void PlayMusic(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;
};

}  // namespace simmer
