/*
 * Finds the play length of a WAVE file by walking its chunk list, without decoding samples.
 * ReadWavInfo keeps the format fields, then stops at the first data chunk, whose byte count
 * LengthSeconds divides by frame size and rate. The little-endian readers do no bounds checks, so
 * the walk checks the size before each read.
 */
#include "platform/audio/WavInfo.h"

namespace simmer {

namespace {

// Each byte goes through unsigned char first, or one above 0x7F would sign-extend over the higher
// bytes. Bytes 10 27 00 00 give 0x2710, which is 10000.
std::uint32_t U32(std::string_view b, std::size_t at) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

std::uint16_t U16(std::string_view b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

}  // namespace

float WavInfo::LengthSeconds() const {
    // Two channels of 16 bits make 4-byte frames, so 176402 bytes at 44100 Hz are 44100 frames,
    // one second. Fewer than 8 bits gives 0 here and so length 0.
    const std::uint64_t frameBytes = static_cast<std::uint64_t>(channels) * (bitsPerSample / 8);
    if (frameBytes == 0 || sampleRate == 0) {
        return 0.0f;
    }
    const std::uint64_t frames = dataBytes / frameBytes;  // a trailing partial frame is not played
    return static_cast<float>(static_cast<double>(frames) / sampleRate);
}

std::optional<WavInfo> ReadWavInfo(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        return std::nullopt;
    }
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        if (id == "fmt ") {
            if (size < 16 || body + 16 > bytes.size()) {
                return std::nullopt;
            }
            info.format = U16(bytes, body);
            info.channels = U16(bytes, body + 2);
            info.sampleRate = U32(bytes, body + 4);
            info.bitsPerSample = U16(bytes, body + 14);
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || info.channels == 0 || info.sampleRate == 0 || info.bitsPerSample == 0) {
                return std::nullopt;
            }
            const std::size_t available = bytes.size() - body;
            info.dataBytes = static_cast<std::uint32_t>(size < available ? size : available);
            return info;
        }
        // Chunks are padded to an even size; stop rather than wrap on a hostile size.
        const std::uint64_t next = static_cast<std::uint64_t>(body) + size + (size & 1u);
        // The sum is 64-bit, so a huge size cannot wrap back into the buffer. A 5-byte chunk with
        // its body at 20 puts the next header at 26.
        if (next > bytes.size()) {
            break;
        }
        at = static_cast<std::size_t>(next);
    }
    return std::nullopt;
}

}  // namespace simmer
