/*
 * Changes pitch with SDL's audio converter. ChangePitch declares the input rate as the real rate
 * times the pitch and has SDL convert to the real rate, while FrameBytes gives the unit to which
 * input and output are cut.
 */
#include "platform/audio/PitchShift.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace simmer {

// 16-bit stereo gives 2 * (16 / 8) = 4 bytes.
int PcmFormat::FrameBytes() const {
    return channels * static_cast<int>(SDL_AUDIO_BITSIZE(sdlFormat) / 8);
}

std::vector<std::uint8_t> ChangePitch(const std::uint8_t* samples, std::size_t byteCount, const PcmFormat& format,
                                      float pitch, std::string& error) {
    const int frame = format.FrameBytes();
    // Written as a negated comparison so that a NaN pitch is refused too. The byte limit keeps the
    // cast to int below in range.
    if (frame <= 0 || format.frequency <= 0 || !(pitch > 0.0f) || byteCount > static_cast<std::size_t>(INT32_MAX / 8)) {
        error = "unusable sample format or pitch";
        return {};
    }
    // At 44100 Hz and pitch 2 the input counts as 88200 Hz, so about half the frames come out.
    const int from = static_cast<int>(std::lround(format.frequency * static_cast<double>(pitch)));
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format.sdlFormat, static_cast<Uint8>(format.channels), from, format.sdlFormat,
                          static_cast<Uint8>(format.channels), format.frequency) < 0) {
        error = SDL_GetError();
        return {};
    }
    const std::size_t whole = byteCount - byteCount % static_cast<std::size_t>(frame);
    // SDL converts in place and may need len_mult times the input size on the way.
    std::vector<std::uint8_t> buffer(std::max<std::size_t>(whole * static_cast<std::size_t>(cvt.len_mult), 1));
    std::memcpy(buffer.data(), samples, whole);
    if (!cvt.needed) {
        buffer.resize(whole);
        return buffer;
    }
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(whole);
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return {};
    }
    const auto length = static_cast<std::size_t>(cvt.len_cvt);
    buffer.resize(length - length % static_cast<std::size_t>(frame));
    return buffer;
}

}  // namespace simmer
