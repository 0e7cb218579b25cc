/*
 * Sums tones and noise into one float sample buffer and encodes it as WAV bytes. Both Add
 * overloads compute a sample at a time, shape it with EnvelopeAt and pass it to Put, which adds it
 * to what is already there, so sounds can overlap. Normalize and FadeEdges rewrite the whole
 * buffer in place, so they belong after the last Add. WavBytes leaves the samples unchanged and
 * clips whatever still exceeds full scale.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace simmer::sounds {

namespace {

constexpr double TwoPi = 6.283185307179586;

// Decay is timed from the end of the attack, so the level passes through 1 without a jump. The
// release multiplies whichever phase is running: with length 0.2 and release 0.02, t = 0.19 halves
// the level.
float EnvelopeAt(const Envelope& e, float t, float length) {
    float level = 1.0f;
    if (e.attack > 0.0f && t < e.attack) {
        level = t / e.attack;
    } else if (e.decay > 0.0f) {
        level = std::exp(-(t - e.attack) / e.decay);
    }
    const float untilEnd = length - t;
    if (e.release > 0.0f && untilEnd < e.release) {
        level *= std::max(0.0f, untilEnd / e.release);
    }
    return level;
}

void PutLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
}

}  // namespace

// Note 69 is 440 Hz and 12 steps double it, so 81 gives 880 and 57 gives 220.
float Note(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

Buffer::Buffer(float seconds, bool circular)
    : _samples(static_cast<std::size_t>(seconds * SampleRate), 0.0f), _circular(circular) {}

// Past the end, a circular buffer wraps the index and others drop the sample. The empty check
// keeps the modulo from dividing by zero.
void Buffer::Put(std::size_t index, float value) {
    if (index < _samples.size()) {
        _samples[index] += value;
    } else if (_circular && !_samples.empty()) {
        _samples[index % _samples.size()] += value;
    }
}

void Buffer::Add(const Tone& tone) {
    const auto first = static_cast<std::size_t>(tone.startSeconds * SampleRate);
    const auto count = static_cast<std::size_t>(tone.seconds * SampleRate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / SampleRate;
        const float progress = static_cast<float>(i) / static_cast<float>(count);
        float frequency = tone.frequency;
        if (tone.endFrequency > 0.0f) {
            // Exponential glide sounds even across the range.
            frequency = tone.frequency * std::pow(tone.endFrequency / tone.frequency, progress);
        }
        if (tone.vibratoHz > 0.0f) {
            frequency *= 1.0f + tone.vibratoDepth * static_cast<float>(std::sin(TwoPi * tone.vibratoHz * t));
        }
        // Accumulating the phase keeps the wave continuous while a glide or vibrato changes the
        // frequency; frequency times t would not.
        phase += TwoPi * frequency / SampleRate;
        float value = 0.0f;
        for (std::size_t h = 0; h < tone.harmonics.size(); ++h) {
            value += tone.harmonics[h] * static_cast<float>(std::sin(phase * static_cast<double>(h + 1)));
        }
        Put(first + i, value * tone.gain * EnvelopeAt(tone.envelope, t, tone.seconds));
    }
}

void Buffer::Add(const Noise& noise, std::uint32_t seed) {
    const auto first = static_cast<std::size_t>(noise.startSeconds * SampleRate);
    const auto count = static_cast<std::size_t>(noise.seconds * SampleRate);
    std::uint32_t state = seed * 2654435761u + 1u;
    float low = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // Unsigned overflow wraps modulo 2^32, so a seed repeats its sequence exactly.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits, 0 to 16777215, map to -1 up to just below 1.
        const float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
        low += noise.smoothing * (white - low);
        const float value = noise.highPass ? white - low : low;
        const float t = static_cast<float>(i) / SampleRate;
        Put(first + i, value * noise.gain * EnvelopeAt(noise.envelope, t, noise.seconds));
    }
}

void Buffer::Normalize(float peak) {
    float loudest = 0.0f;
    for (float s : _samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // Silence is left as it is, since dividing by a zero loudest would produce NaN samples.
    if (loudest > 0.0f) {
        for (float& s : _samples) {
            s *= peak / loudest;
        }
    }
}

void Buffer::FadeEdges(float seconds) {
    // Capping at half the buffer keeps the two ramps from overlapping in short sounds.
    const auto n = std::min(_samples.size() / 2, static_cast<std::size_t>(seconds * SampleRate));
    for (std::size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(n);
        _samples[i] *= k;
        _samples[_samples.size() - 1 - i] *= k;
    }
}

std::string Buffer::WavBytes() const {
    const auto dataBytes = static_cast<std::uint32_t>(_samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutLittleEndian(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLittleEndian(out, 16, 4);
    PutLittleEndian(out, 1, 2);  // integer PCM
    PutLittleEndian(out, 1, 2);  // mono
    PutLittleEndian(out, SampleRate, 4);
    PutLittleEndian(out, SampleRate * 2, 4);
    PutLittleEndian(out, 2, 2);
    PutLittleEndian(out, 16, 2);
    out += "data";
    PutLittleEndian(out, dataBytes, 4);
    for (float s : _samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps +1 within int16 range; -1 becomes -32767.
        const auto value = static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
        PutLittleEndian(out, static_cast<std::uint16_t>(value), 2);
    }
    return out;
}

}  // namespace simmer::sounds
