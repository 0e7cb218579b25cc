#pragma once
// An audio device that makes no sound but keeps the bookkeeping of a real one: clips come from the
// assets (a missing one is still reported), one-shots hold a pooled source for the clip's length,
// and music state is tracked. Headless runs and tests use it; tests read what was played.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/IAudioDevice.h"

namespace simmer {

class IAssets;
struct GameTime;

class SilentAudioDevice final : public IAudioDevice {
public:
    static constexpr int DefaultSourceCount = 16;
    // Plays the record keeps: a whole session on this device (a game with no sound card) must not
    // grow with every sound it plays.
    static constexpr std::size_t PlayedLimit = 256;

    struct PlayedClip {
        std::string clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        int source = -1;  // -1 for music
        double time = 0.0;
    };

    // Sources are timed on the unscaled game time, as a sound card ignores the time scale. Without
    // a time a one-shot is over as soon as it started.
    SilentAudioDevice(IAssets& assets, const GameTime* time, int sourceCount = DefaultSourceCount);

    AudioClipPtr LoadClip(std::string_view assetPath) override;
    int PlayOneShot(const AudioClipPtr& clip, float volume, float pitch) override;
    void StopSource(int source) override;
    void SetSourceVolume(int source, float volume) override;
    bool IsSourcePlaying(int source) const override;
    int SourceCount() const override { return static_cast<int>(_sources.size()); }
    void PlayMusic(const AudioClipPtr& clip, float volume, bool loop) override;
    void SetMusicVolume(float volume) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;

    // ---- for tests ----
    // The last PlayedLimit one-shots and music starts, oldest first.
    const std::deque<PlayedClip>& Played() const { return _played; }
    int PlayCount(std::string_view clipName) const;
    void ClearPlayed() { _played.clear(); }
    float SourceVolume(int source) const;
    float MusicVolume() const { return _music.volume; }
    // Name of the current music clip, empty when none.
    std::string MusicClip() const;

private:
    struct Source {
        AudioClipPtr clip;
        double endsAt = 0.0;
        float volume = 0.0f;
        bool stopped = true;
    };
    struct Music {
        AudioClipPtr clip;
        double startedAt = 0.0;
        float volume = 0.0f;
        bool loop = false;
    };

    double Now() const;
    void Remember(PlayedClip played);
    bool ValidSource(int source) const { return source >= 0 && source < static_cast<int>(_sources.size()); }

    IAssets& _assets;
    const GameTime* _time;
    std::vector<Source> _sources;
    Music _music;
    std::deque<PlayedClip> _played;
    std::map<std::string, AudioClipPtr, std::less<>> _clips;
};

}  // namespace simmer
