#pragma once
// A tiny additive synthesizer: tones with a few harmonics, pitch glides and envelopes, seeded noise
// with a one-pole filter, mixed into a mono float buffer and written as 16-bit PCM WAV. Everything
// is deterministic: the same program writes the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace simmer::sounds {

constexpr int SampleRate = 22050;

struct Envelope {
    float attack = 0.005f;  // seconds to full level
    float decay = 0.1f;     // exponential decay time constant after the attack; 0 holds the level
    float release = 0.02f;  // linear fade at the very end of the note
};

struct Tone {
    float startSeconds = 0.0f;
    float seconds = 0.2f;
    float frequency = 440.0f;
    float endFrequency = 0.0f;  // 0: no glide
    float gain = 0.5f;
    // Relative levels of harmonics 1, 2, 3 ...
    std::vector<float> harmonics = {1.0f};
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the frequency
    Envelope envelope;
};

struct Noise {
    float startSeconds = 0.0f;
    float seconds = 0.05f;
    float gain = 0.3f;
    // One-pole low-pass coefficient 0..1 (1 = unfiltered); `highPass` subtracts the low part.
    float smoothing = 1.0f;
    bool highPass = false;
    Envelope envelope;
};

class Buffer {
public:
    explicit Buffer(float seconds, bool circular = false);

    void Add(const Tone& tone);
    void Add(const Noise& noise, std::uint32_t seed);
    // Scales so the loudest sample sits at `peak` of full scale.
    void Normalize(float peak);
    // Short fades at both ends so one-shots start and stop without a click.
    void FadeEdges(float seconds);

    const std::vector<float>& Samples() const { return _samples; }
    // The RIFF/WAVE bytes: mono, 16-bit, SampleRate.
    std::string WavBytes() const;

private:
    std::vector<float> _samples;
    // A looping buffer wraps what runs past its end back to the start.
    bool _circular;
    void Put(std::size_t index, float value);
};

float Note(int midi);

}  // namespace simmer::sounds
