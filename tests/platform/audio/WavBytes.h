#pragma once
// Builds small PCM WAVE files in memory for the audio tests.
#include <cstdint>
#include <string>

namespace simmer::test {

inline void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

// `seconds` of a 16-bit square wave; `extraChunk` adds a chunk before "fmt " as some tools write.
inline std::string WavBytes(double seconds, std::uint32_t rate = 22050, std::uint16_t channels = 1,
                            bool extraChunk = false) {
    const std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = frames * channels * 2;
    std::string body = "WAVE";
    if (extraChunk) {
        body += "LIST";
        PutLe(body, 3, 4);
        body += "abc";
        body.push_back('\0');  // odd chunks are padded to an even size
    }
    body += "fmt ";
    PutLe(body, 16, 4);
    PutLe(body, 1, 2);
    PutLe(body, channels, 2);
    PutLe(body, rate, 4);
    PutLe(body, rate * channels * 2, 4);
    PutLe(body, channels * 2u, 2);
    PutLe(body, 16, 2);
    body += "data";
    PutLe(body, dataBytes, 4);
    for (std::uint32_t f = 0; f < frames * channels; ++f) {
        PutLe(body, (f / 20) % 2 ? 0x2000u : 0xe000u, 2);
    }
    std::string file = "RIFF";
    PutLe(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

}  // namespace simmer::test
