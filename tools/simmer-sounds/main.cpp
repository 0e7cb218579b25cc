// simmer-sounds: writes the game's sound effects and music loop as 16-bit mono WAV files.
//
//   simmer-sounds --out assets/audio
#include <cstdio>
#include <fstream>
#include <string>

#include <CLI/CLI.hpp>

#include "Sounds.h"

int main(int argc, char** argv) {
    CLI::App app{"Synthesizes Simmer's sounds into a folder"};
    std::string out;
    app.add_option("--out", out, "Folder the WAV files are written to")->required();
    CLI11_PARSE(app, argc, argv);

    for (const auto& sound : simmer::sounds::AllSounds()) {
        const std::string bytes = sound.make().WavBytes();
        const std::string path = out + "/" + sound.fileName;
        // The folder must already exist, because ofstream does not create directories. Binary mode
        // stops Windows from expanding 0x0A bytes in the samples.
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open ends up here too, since writing to an unopened stream sets its error
        // state. The run stops there, leaving earlier files in place.
        if (!file.good()) {
            std::fprintf(stderr, "simmer-sounds: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %zu bytes\n", path.c_str(), bytes.size());
    }
    return 0;
}
