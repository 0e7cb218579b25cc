/*
 * Synthesises the game's sound effects and music from tones and noise. Each sound function sizes a
 * Buffer in seconds, adds its layers, normalises the mix and, except for the music, fades the
 * edges. Pluck and Bell return ready-made tones at a MIDI note number, which callers may alter
 * before adding them. AllSounds pairs the functions with file names, and listing them does not yet
 * build a sound. A new layer has to be added before Normalize, as the level depends on the whole
 * mix.
 */
#include "Sounds.h"

namespace simmer::sounds {

namespace {

// A warm pluck: fundamental with soft upper partials and a quick decay.
Tone Pluck(float start, int midi, float seconds, float gain, float decay) {
    Tone t;
    t.startSeconds = start;
    t.seconds = seconds;
    t.frequency = Note(midi);
    t.gain = gain;
    t.harmonics = {1.0f, 0.35f, 0.12f, 0.05f};
    t.envelope = {0.004f, decay, 0.03f};
    return t;
}

// A bell: strong fundamental, a bright octave and a faint fifth above it.
Tone Bell(float start, int midi, float seconds, float gain) {
    Tone t;
    t.startSeconds = start;
    t.seconds = seconds;
    t.frequency = Note(midi);
    t.gain = gain;
    t.harmonics = {1.0f, 0.45f, 0.2f, 0.0f, 0.08f};
    // The decay follows the length: a bell of 0.5 seconds decays over 0.175.
    t.envelope = {0.003f, seconds * 0.35f, 0.05f};
    return t;
}

Buffer TileClick() {
    Buffer b(0.09f);
    Tone body = Pluck(0.0f, 84, 0.09f, 0.6f, 0.025f);  // C6, a short wooden tock
    // Slides down five semitones, from note 84 to 79, within the 0.09 seconds.
    body.endFrequency = Note(79);
    b.Add(body);
    Noise tick;
    tick.seconds = 0.012f;
    tick.gain = 0.35f;
    tick.smoothing = 0.5f;
    tick.envelope = {0.0005f, 0.004f, 0.002f};
    b.Add(tick, 11);
    b.Normalize(0.7f);
    b.FadeEdges(0.002f);
    return b;
}

Buffer TileBlocked() {
    Buffer b(0.22f);
    for (int i = 0; i < 2; ++i) {
        Tone thud;
        // The second thud starts at 0.09 while the first still sounds until 0.11, and ends at
        // 0.20, inside the buffer.
        thud.startSeconds = 0.09f * static_cast<float>(i);
        thud.seconds = 0.11f;
        thud.frequency = 196.0f;
        thud.endFrequency = 150.0f;
        thud.gain = 0.5f;
        thud.harmonics = {1.0f, 0.0f, 0.3f, 0.0f, 0.1f};  // hollow, square-ish
        thud.envelope = {0.003f, 0.04f, 0.02f};
        b.Add(thud);
    }
    b.Normalize(0.6f);
    b.FadeEdges(0.002f);
    return b;
}

Buffer Merge() {
    Buffer b(0.45f);
    const int notes[] = {79, 84, 88};  // G5 C6 E6, rising
    for (int i = 0; i < 3; ++i) {
        // Each bell starts 0.06 seconds later and is shorter by as much, so all three end together
        // at 0.45, the end of the buffer.
        b.Add(Bell(0.06f * static_cast<float>(i), notes[i], 0.45f - 0.06f * static_cast<float>(i), 0.4f));
    }
    Noise sparkle;
    sparkle.startSeconds = 0.12f;
    sparkle.seconds = 0.2f;
    sparkle.gain = 0.06f;
    sparkle.smoothing = 0.9f;
    sparkle.highPass = true;
    sparkle.envelope = {0.01f, 0.06f, 0.05f};
    b.Add(sparkle, 23);
    b.Normalize(0.75f);
    b.FadeEdges(0.003f);
    return b;
}

Buffer IceCrack() {
    Buffer b(0.32f);
    // Uneven gaps keep the cracks from sounding like a beat. Their gain falls by 0.08 each time,
    // from 0.5 to 0.26.
    const float starts[] = {0.0f, 0.035f, 0.09f, 0.15f};
    for (int i = 0; i < 4; ++i) {
        Noise crack;
        crack.startSeconds = starts[i];
        crack.seconds = 0.06f;
        crack.gain = 0.5f - 0.08f * static_cast<float>(i);
        crack.smoothing = 0.8f;
        crack.highPass = true;
        crack.envelope = {0.0005f, 0.012f, 0.01f};
        b.Add(crack, 31 + static_cast<std::uint32_t>(i));
    }
    Tone ping = Bell(0.0f, 96, 0.3f, 0.12f);  // a glassy C7 under the cracks
    b.Add(ping);
    b.Normalize(0.7f);
    b.FadeEdges(0.002f);
    return b;
}

Buffer CrateCrack() {
    Buffer b(0.3f);
    Noise snap;
    snap.seconds = 0.08f;
    snap.gain = 0.6f;
    snap.smoothing = 0.35f;
    snap.envelope = {0.001f, 0.02f, 0.02f};
    b.Add(snap, 41);
    // Copied after the snap is fully set up, so it shares length, smoothing and envelope. Only
    // start and gain differ.
    Noise splinter = snap;
    splinter.startSeconds = 0.05f;
    splinter.gain = 0.3f;
    b.Add(splinter, 42);
    for (float f : {220.0f, 330.0f}) {  // the hollow body of a wooden box
        Tone wood;
        wood.seconds = 0.25f;
        wood.frequency = f;
        // Both tones drop by the same factor, to 202.4 and 303.6 Hz, which keeps their 3:2 ratio.
        wood.endFrequency = f * 0.92f;
        wood.gain = 0.3f;
        wood.harmonics = {1.0f, 0.2f};
        wood.envelope = {0.002f, 0.05f, 0.03f};
        b.Add(wood);
    }
    b.Normalize(0.7f);
    b.FadeEdges(0.002f);
    return b;
}

Buffer Rubber() {
    Buffer b(0.32f);
    Tone boing;
    boing.seconds = 0.32f;
    boing.frequency = 260.0f;
    // Rises one octave while the vibrato makes nearly six swings (18 Hz over 0.32 seconds).
    boing.endFrequency = 520.0f;
    boing.gain = 0.5f;
    boing.harmonics = {1.0f, 0.25f, 0.08f};
    boing.vibratoHz = 18.0f;
    boing.vibratoDepth = 0.06f;
    boing.envelope = {0.01f, 0.12f, 0.05f};
    b.Add(boing);
    b.Normalize(0.65f);
    b.FadeEdges(0.003f);
    return b;
}

Buffer LevelComplete() {
    Buffer b(1.5f);
    const int arpeggio[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int i = 0; i < 4; ++i) {
        b.Add(Bell(0.11f * static_cast<float>(i), arpeggio[i], 0.5f, 0.35f));
    }
    for (int midi : {72, 76, 79, 84}) {  // the chord rings out
        // Enters at 0.48 while the last bells still ring (the fourth lasts until 0.83) and ends at
        // 1.48, just inside the buffer.
        Tone pad = Pluck(0.48f, midi, 1.0f, 0.18f, 0.45f);
        // Softens the 0.004 that Pluck sets, as four notes start at once here.
        pad.envelope.attack = 0.02f;
        b.Add(pad);
    }
    b.Normalize(0.8f);
    b.FadeEdges(0.004f);
    return b;
}

Buffer LevelFailed() {
    Buffer b(1.3f);
    const int notes[] = {67, 63, 60};  // G4 Eb4 C4, falling in minor
    for (int i = 0; i < 3; ++i) {
        // Notes start 0.22 seconds apart and the first two last 0.35, so they overlap the next.
        // The last one is held for 0.85 and ends at 1.29 of 1.3 seconds.
        Tone t = Pluck(0.22f * static_cast<float>(i), notes[i], i == 2 ? 0.85f : 0.35f, 0.4f, i == 2 ? 0.35f : 0.15f);
        t.harmonics = {1.0f, 0.2f, 0.1f};
        t.vibratoHz = i == 2 ? 5.0f : 0.0f;
        t.vibratoDepth = 0.008f;
        b.Add(t);
    }
    b.Normalize(0.7f);
    b.FadeEdges(0.004f);
    return b;
}

Buffer ButtonPop() {
    Buffer b(0.07f);
    Tone pop;
    pop.seconds = 0.07f;
    pop.frequency = 900.0f;
    pop.endFrequency = 600.0f;
    pop.gain = 0.5f;
    pop.harmonics = {1.0f, 0.15f};
    pop.envelope = {0.002f, 0.02f, 0.015f};
    b.Add(pop);
    b.Normalize(0.6f);
    b.FadeEdges(0.002f);
    return b;
}

Buffer Coin() {
    Buffer b(0.35f);
    b.Add(Bell(0.0f, 83, 0.08f, 0.4f));    // B5
    // Starts just before the first bell ends at 0.08 and fills the buffer exactly: 0.07 + 0.28 =
    // 0.35.
    b.Add(Bell(0.07f, 88, 0.28f, 0.45f));  // E6
    b.Normalize(0.7f);
    b.FadeEdges(0.002f);
    return b;
}

// A calm loop: I - vi - IV - V twice in C, soft pads, a plucked melody and a bass, 80 beats per
// minute. Everything that rings past the end wraps to the start, so the loop is seamless.
Buffer GameMusic() {
    // 60 / 80 seconds. A bar then lasts 3 seconds and the loop 24.
    constexpr float beat = 0.75f;
    constexpr int barsCount = 8;
    constexpr float bar = 4 * beat;
    Buffer b(barsCount * bar, true);
    // The second pass repeats the first except for the top notes of its last two bars, 62 for 60
    // and 65 for 62.
    const int chords[barsCount][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                      {60, 64, 67}, {57, 60, 64}, {53, 57, 62}, {55, 59, 65}};
    const int bass[barsCount] = {36, 33, 29, 31, 36, 33, 29, 31};
    // Two melody notes per beat at most; 0 is a rest.
    const int melody[barsCount][8] = {
        {76, 0, 79, 0, 76, 74, 72, 0}, {72, 0, 76, 0, 74, 72, 69, 0},  {69, 0, 72, 0, 77, 76, 72, 0},
        {74, 0, 71, 0, 67, 0, 71, 74}, {76, 0, 79, 0, 84, 0, 79, 76},  {76, 0, 72, 0, 69, 72, 76, 0},
        {77, 0, 74, 0, 72, 0, 69, 0},  {71, 0, 74, 0, 77, 76, 74, 71},
    };
    for (int i = 0; i < barsCount; ++i) {
        const float start = static_cast<float>(i) * bar;
        for (int midi : chords[i]) {
            Tone pad;
            pad.startSeconds = start;
            // The extra 0.6 seconds let each chord fade under the next one. The last pad runs to
            // 24.6 and so wraps into the first 0.6 seconds.
            pad.seconds = bar + 0.6f;
            pad.frequency = Note(midi);
            pad.gain = 0.09f;
            pad.harmonics = {1.0f, 0.3f, 0.1f};
            pad.vibratoHz = 4.5f;
            pad.vibratoDepth = 0.003f;
            pad.envelope = {0.5f, 0.0f, 0.6f};
            b.Add(pad);
        }
        // Bass on the first and third beat, each note two beats long, so the line has no gaps.
        for (int beatIndex = 0; beatIndex < 4; beatIndex += 2) {
            Tone low = Pluck(start + static_cast<float>(beatIndex) * beat, bass[i], beat * 2.0f, 0.22f, 0.5f);
            low.harmonics = {1.0f, 0.5f, 0.2f};
            b.Add(low);
        }
        for (int step = 0; step < 8; ++step) {
            if (melody[i][step] != 0) {
                // A step is half a beat, 0.375 seconds, and a note lasts 0.9, so it rings on over
                // the next two steps.
                b.Add(Pluck(start + static_cast<float>(step) * beat * 0.5f, melody[i][step], 0.9f, 0.16f, 0.3f));
            }
        }
    }
    // No FadeEdges here: a fade would leave a dip in volume at the point where the loop repeats.
    b.Normalize(0.6f);
    return b;
}

}  // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SoundFile>& AllSounds() {
    static const std::vector<SoundFile> sounds = {
        {"tile_click.wav", TileClick},
        {"tile_blocked.wav", TileBlocked},
        {"merge.wav", Merge},
        {"ice_crack.wav", IceCrack},
        {"crate_crack.wav", CrateCrack},
        {"rubber.wav", Rubber},
        {"level_complete.wav", LevelComplete},
        {"level_failed.wav", LevelFailed},
        {"button.wav", ButtonPop},
        {"coin.wav", Coin},
        {"game_music.wav", GameMusic},
    };
    return sounds;
}

}  // namespace simmer::sounds
