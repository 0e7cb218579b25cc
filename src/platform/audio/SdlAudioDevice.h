#pragma once
// Sound through SDL2_mixer: each pooled source is a mixer channel, and one more channel, kept out
// of the pool, loops the music. SDL_mixer has no pitch control, so a clip played at another pitch
// is resampled once per pitch (in steps of 0.01) and the result cached with the clip.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/IAudioDevice.h"

namespace simmer {

class IAssets;

class SdlAudioDevice final : public IAudioDevice {
public:
    static constexpr int DefaultSourceCount = 16;

    // Opens the default audio output; null with the reason in `error` when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(IAssets& assets, std::string& error,
                                                int sourceCount = DefaultSourceCount);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    AudioClipPtr LoadClip(std::string_view assetPath) override;
    int PlayOneShot(const AudioClipPtr& clip, float volume, float pitch) override;
    void StopSource(int source) override;
    void SetSourceVolume(int source, float volume) override;
    bool IsSourcePlaying(int source) const override;
    int SourceCount() const override { return _sourceCount; }
    void PlayMusic(const AudioClipPtr& clip, float volume, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;

    struct Mixer;

private:
    SdlAudioDevice(IAssets& assets, std::shared_ptr<Mixer> mixer, int sourceCount);
    bool ValidSource(int source) const { return source >= 0 && source < _sourceCount; }
    int MusicChannel() const { return _sourceCount; }

    IAssets& _assets;
    std::shared_ptr<Mixer> _mixer;  // clips share it, so the output outlives every loaded chunk
    int _sourceCount;
    // What each channel (pool, then music) plays, so a clip the caller drops finishes its sound.
    std::vector<AudioClipPtr> _held;
};

}  // namespace simmer
