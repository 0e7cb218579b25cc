#pragma once
// The few facts of a RIFF/WAVE file the audio devices need without decoding it.
#include <cstdint>
#include <optional>
#include <string_view>

namespace simmer {

struct WavInfo {
    std::uint16_t format = 0;  // 1 = integer PCM, 3 = float
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint32_t dataBytes = 0;

    float LengthSeconds() const;
};

// Reads the "fmt " and "data" chunks; nullopt for anything that is not a well-formed WAVE file.
// A data chunk that claims more bytes than the file holds is clipped to what is there.
std::optional<WavInfo> ReadWavInfo(std::string_view bytes);

}  // namespace simmer
