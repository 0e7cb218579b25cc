#pragma once
// The game's sounds, each a named recipe for the synthesizer.
#include <string>
#include <vector>

#include "Synth.h"

namespace simmer::sounds {

struct SoundFile {
    std::string fileName;
    Buffer (*make)();
};

// Every file the game plays, in a fixed order.
const std::vector<SoundFile>& AllSounds();

}  // namespace simmer::sounds
