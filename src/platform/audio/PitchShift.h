#pragma once
// Pitch by resampling: the samples are taken as if recorded at rate × pitch and converted back to
// the rate, so a higher pitch gives fewer samples that play faster and higher. SDL_mixer has no
// pitch of its own.
#include <cstdint>
#include <string>
#include <vector>

namespace simmer {

struct PcmFormat {
    std::uint16_t sdlFormat = 0;  // an SDL AUDIO_* value
    int channels = 0;
    int frequency = 0;

    int FrameBytes() const;
};

// Returns the resampled samples, whole frames only; empty with `error` set on failure.
std::vector<std::uint8_t> ChangePitch(const std::uint8_t* samples, std::size_t byteCount, const PcmFormat& format,
                                      float pitch, std::string& error);

}  // namespace simmer
