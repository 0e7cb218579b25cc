/*
 * Plays clips through SDL_mixer channels. Open starts SDL audio, opens the output and stores its
 * actual format in a shared Mixer. LoadClip decodes an asset into an SdlClip that shares that
 * Mixer, and the play methods ask the clip for a chunk at the wanted pitch and keep the clip in
 * _held. The output closes once the device and the last clip have let go of the Mixer, so either
 * may be destroyed first.
 */
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/audio/PitchShift.h"
#include "platform/storage/IDataFolder.h"
#include "utilities/Log.h"

namespace simmer {

// The format the output really has, which may differ from the one Open asked for. Create it only
// once the output is open: its destructor closes the output and then releases the audio subsystem,
// the reverse of the order in Open.
struct SdlAudioDevice::Mixer {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;

    ~Mixer() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int FrameBytes() const { return channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8); }
};

namespace {

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

constexpr float MinPitch = 0.25f;
constexpr float MaxPitch = 4.0f;

// MIX_MAX_VOLUME is 128, so 0.5 gives 64. The clamp matters below zero as well, since Mix_Volume
// takes a negative value as a query and changes nothing.
int MixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Owns the decoded chunk and its resampled copies. Pointers from ForPitch stay the clip's
// property, and freeing a chunk cuts off channels playing it, so the device holds the clip while
// it sounds.
class SdlClip final : public AudioClip {
public:
    SdlClip(std::string name, ChunkPtr chunk, std::shared_ptr<SdlAudioDevice::Mixer> mixer)
        : _name(std::move(name)), _chunk(std::move(chunk)), _mixer(std::move(mixer)) {}

    ~SdlClip() override {
        // Chunks must be freed while the output they were converted for is still open.
        _pitched.clear();
        _chunk.reset();
    }

    const std::string& Name() const override { return _name; }

    float LengthSeconds() const override {
        const int frame = _mixer->FrameBytes();
        if (frame <= 0 || _mixer->frequency <= 0) {
            return 0.0f;
        }
        // With 16-bit stereo at 44100 Hz, 176400 bytes are 44100 frames, or one second.
        const Uint32 frames = _chunk->alen / static_cast<Uint32>(frame);  // whole frames only
        return static_cast<float>(frames) / static_cast<float>(_mixer->frequency);
    }

    // The chunk to play at this pitch: the clip itself near 1, else a resampled copy made once.
    Mix_Chunk* ForPitch(float pitch) {
        // The clamp also bounds the cache: keys run from 25 to 400.
        pitch = std::clamp(pitch, MinPitch, MaxPitch);
        // The key is the pitch in hundredths: 1.004 gives 100 and plays the clip itself, 1.234
        // gives 123 and shares the copy made for 1.23.
        const int key = static_cast<int>(std::lround(pitch * 100.0f));
        if (key == 100) {
            return _chunk.get();
        }
        if (auto found = _pitched.find(key); found != _pitched.end()) {
            return found->second.get();
        }
        ChunkPtr resampled = Resample(static_cast<float>(key) / 100.0f);
        // The raw pointer is taken before the owner moves into the map; the chunk itself stays
        // put. If resampling fails, the clip plays at its own pitch and nothing is cached, so the
        // next call tries again.
        Mix_Chunk* result = resampled ? resampled.get() : _chunk.get();
        if (resampled) {
            _pitched.emplace(key, std::move(resampled));
        }
        return result;
    }

private:
    ChunkPtr Resample(float pitch) const {
        std::string error;
        const PcmFormat format{_mixer->format, _mixer->channels, _mixer->frequency};
        const auto samples = ChangePitch(_chunk->abuf, _chunk->alen, format, pitch, error);
        // Empty without an error can mean a clip shorter than one frame, which is not worth a log
        // line.
        if (samples.empty()) {
            if (!error.empty()) {
                Log::Warning(fmt::format("[Audio] cannot change the pitch of '{}': {}", _name, error));
            }
            return nullptr;
        }
        // Built by hand so the mixer frees the buffer with the chunk (allocated = 1).
        auto* buffer = static_cast<Uint8*>(SDL_malloc(samples.size()));
        auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
        if (!buffer || !chunk) {
            // SDL_free accepts null, so whichever allocation succeeded is released.
            SDL_free(buffer);
            SDL_free(chunk);
            return nullptr;
        }
        std::memcpy(buffer, samples.data(), samples.size());
        chunk->allocated = 1;
        chunk->abuf = buffer;
        chunk->alen = static_cast<Uint32>(samples.size());
        chunk->volume = MIX_MAX_VOLUME;
        return ChunkPtr(chunk);
    }

    std::string _name;
    ChunkPtr _chunk;
    std::map<int, ChunkPtr> _pitched;
    // Members are destroyed in reverse order, so this one would go before the chunks; that is why
    // the destructor frees them by hand.
    std::shared_ptr<SdlAudioDevice::Mixer> _mixer;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(IAssets& assets, std::string& error, int sourceCount) {
    sourceCount = std::max(sourceCount, 1);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = fmt::format("cannot start SDL audio: {}", SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = fmt::format("cannot open the audio output: {}", Mix_GetError());
        // No Mixer exists yet to undo the start, so it is done here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto mixer = std::make_shared<Mixer>();
    if (Mix_QuerySpec(&mixer->frequency, &mixer->format, &mixer->channels) == 0) {
        error = fmt::format("the audio output did not report its format: {}", Mix_GetError());
        return nullptr;  // the mixer's destructor closes the output
    }
    // The pool plus the music channel, which the pool never hands out.
    Mix_AllocateChannels(sourceCount + 1);
    // Reserved channels are passed over when SDL_mixer picks a free one itself. This device names
    // the channel in every play call.
    Mix_ReserveChannels(sourceCount + 1);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(assets, std::move(mixer), sourceCount));
}

SdlAudioDevice::SdlAudioDevice(IAssets& assets, std::shared_ptr<Mixer> mixer, int sourceCount)
    : _assets(assets),
      _mixer(std::move(mixer)),
      _sourceCount(sourceCount),
      _held(static_cast<std::size_t>(sourceCount) + 1) {}

// Silences the channels while _held still keeps their clips. The output stays open if a caller
// still has a clip.
SdlAudioDevice::~SdlAudioDevice() {
    Mix_HaltChannel(-1);
}

AudioClipPtr SdlAudioDevice::LoadClip(std::string_view assetPath) {
    const auto bytes = _assets.ReadText(assetPath);
    if (!bytes) {
        Log::Warning(fmt::format("[Audio] missing clip '{}'", assetPath));
        return nullptr;
    }
    // The stream reads from bytes without copying, so bytes must live until decoding ends. The 1
    // passed below makes Mix_LoadWAV_RW close the stream, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    ChunkPtr chunk(rw ? Mix_LoadWAV_RW(rw, 1) : nullptr);
    if (!chunk) {
        Log::Warning(fmt::format("[Audio] cannot decode '{}': {}", assetPath, Mix_GetError()));
        return nullptr;
    }
    return std::make_shared<SdlClip>(std::string(assetPath), std::move(chunk), _mixer);
}

int SdlAudioDevice::PlayOneShot(const AudioClipPtr& clip, float volume, float pitch) {
    // Gives null for a null clip and for one that another kind of device made.
    auto* sdlClip = dynamic_cast<SdlClip*>(clip.get());
    if (!sdlClip) {
        return -1;
    }
    for (int channel = 0; channel < _sourceCount; ++channel) {
        if (Mix_Playing(channel)) {
            continue;
        }
        // Set before playing, or the sound would start at the volume the channel last had.
        Mix_Volume(channel, MixVolume(volume));
        if (Mix_PlayChannel(channel, sdlClip->ForPitch(pitch), 0) < 0) {
            Log::Warning(fmt::format("[Audio] cannot play '{}': {}", clip->Name(), Mix_GetError()));
            return -1;
        }
        // The channel was idle, so letting go of its previous clip cuts off no sound there.
        _held[static_cast<std::size_t>(channel)] = clip;
        return channel;
    }
    return -1;
}

void SdlAudioDevice::StopSource(int source) {
    if (ValidSource(source)) {
        Mix_HaltChannel(source);
    }
}

void SdlAudioDevice::SetSourceVolume(int source, float volume) {
    if (ValidSource(source)) {
        Mix_Volume(source, MixVolume(volume));
    }
}

bool SdlAudioDevice::IsSourcePlaying(int source) const {
    return ValidSource(source) && Mix_Playing(source) != 0;
}

void SdlAudioDevice::PlayMusic(const AudioClipPtr& clip, float volume, bool loop) {
    auto* sdlClip = dynamic_cast<SdlClip*>(clip.get());
    if (!sdlClip) {
        return;
    }
    // The old music stops even if the new clip then fails to play.
    Mix_HaltChannel(MusicChannel());
    Mix_Volume(MusicChannel(), MixVolume(volume));
    // A loop count of -1 repeats without end and 0 plays once.
    if (Mix_PlayChannel(MusicChannel(), sdlClip->ForPitch(1.0f), loop ? -1 : 0) < 0) {
        Log::Warning(fmt::format("[Audio] cannot play the music '{}': {}", clip->Name(), Mix_GetError()));
        return;
    }
    _held[static_cast<std::size_t>(MusicChannel())] = clip;
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    Mix_Volume(MusicChannel(), MixVolume(volume));
}

void SdlAudioDevice::StopMusic() {
    Mix_HaltChannel(MusicChannel());
}

bool SdlAudioDevice::IsMusicPlaying() const {
    return Mix_Playing(MusicChannel()) != 0;
}

}  // namespace simmer
