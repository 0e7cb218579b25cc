/*
 * Checks how WAVE headers are read, then a device that makes no sound but keeps track of what
 * would be playing. No test waits in real time: Advance moves the GameTime that the device was
 * given, and a source or a track counts as over once its length has passed on that clock. Results
 * are read from the playing queries and from the record of plays, which covers music and one-shots
 * alike.
 */
#include "platform/audio/SilentAudioDevice.h"

#include <gtest/gtest.h>

#include "WavBytes.h"
#include "platform/audio/WavInfo.h"
#include "platform/storage/MemoryAssets.h"
#include "utilities/GameTime.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

using test::WavBytes;

TEST(WavInfoTest, LengthComesFromTheHeaderAndBrokenFilesAreRefused) {
    struct Case {
        const char* what;
        std::string bytes;
        // No value means that the bytes must be refused.
        std::optional<float> seconds;
    };
    std::string truncated = WavBytes(1.0);
    // One second at 22050 Hz is 44100 data bytes behind a 44-byte header. Half the file leaves
    // 22028 data bytes, about 0.4995 s, which is within the tolerance of 0.5.
    truncated.resize(truncated.size() / 2);  // a data chunk claiming more than the file holds
    std::string noFormat = WavBytes(0.5);
    // Offset 12 holds the "fmt " id, after "RIFF", the 4-byte size and "WAVE"; the chunk stays
    // well formed but is no longer recognised.
    noFormat.replace(12, 4, "junk");
    const std::vector<Case> cases = {
        {"mono", WavBytes(0.5), 0.5f},
        {"stereo 44.1 kHz", WavBytes(0.25, 44100, 2), 0.25f},
        {"chunk before the format", WavBytes(0.1, 22050, 1, true), 0.1f},
        {"truncated data is clipped to the bytes present", truncated, 0.5f},
        {"no format chunk", noFormat, std::nullopt},
        {"not RIFF", "OggS\0\0\0\0WAVEfmt ", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto info = ReadWavInfo(c.bytes);
        if (!c.seconds) {
            EXPECT_FALSE(info) << c.what;
            continue;
        }
        ASSERT_TRUE(info) << c.what;
        EXPECT_NEAR(info->LengthSeconds(), *c.seconds, 0.005f) << c.what;
    }
}

class SilentAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.Add("audio/click.wav", WavBytes(0.5));
        assets.Add("audio/theme.wav", WavBytes(2.0));
        assets.Add("audio/broken.wav", "not a wave");
    }
    void Advance(float seconds) { time.Advance(seconds); }

    MemoryAssets assets;
    // The clock comes before the device because the device keeps using its address; members are
    // destroyed in reverse, so the device goes first.
    GameTime time;
    SilentAudioDevice audio{assets, &time, 3};
};

TEST_F(SilentAudioDeviceTest, MissingAndUnreadableClipsAreLoggedAndNull) {
    ScopedLogCapture log;
    EXPECT_EQ(audio.LoadClip("audio/none.wav"), nullptr);
    EXPECT_EQ(audio.LoadClip("audio/broken.wav"), nullptr);
    EXPECT_TRUE(log.Contains("audio/none.wav"));
    EXPECT_TRUE(log.Contains("audio/broken.wav"));
    // A null clip takes no source and leaves no entry in the record, so callers can pass on the
    // result of a failed load.
    EXPECT_EQ(audio.PlayOneShot(nullptr, 1, 1), -1);
    audio.PlayMusic(nullptr, 1, true);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.Played().empty());

    const auto clip = audio.LoadClip("audio/click.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "audio/click.wav");
    EXPECT_NEAR(clip->LengthSeconds(), 0.5f, 1e-4f);
    // The same pointer comes back, so repeated loads share one clip.
    EXPECT_EQ(audio.LoadClip("audio/click.wav"), clip) << "loaded once";
}

TEST_F(SilentAudioDeviceTest, OneShotsHoldASourceForTheirLengthThenTheSourceIsReused) {
    const auto click = audio.LoadClip("audio/click.wav");
    EXPECT_EQ(audio.SourceCount(), 3);
    EXPECT_EQ(audio.PlayOneShot(click, 0.8f, 1.0f), 0);
    EXPECT_EQ(audio.PlayOneShot(click, 1.0f, 1.0f), 1);
    EXPECT_EQ(audio.PlayOneShot(click, 1.0f, 2.0f), 2);  // twice as fast: 0.25 s
    EXPECT_EQ(audio.PlayOneShot(click, 1.0f, 1.0f), -1) << "every source is busy";

    // At 0.3 s the two 0.5 s plays go on, while the one at pitch 2 ended at 0.25 s.
    Advance(0.3f);
    EXPECT_TRUE(audio.IsSourcePlaying(0));
    EXPECT_FALSE(audio.IsSourcePlaying(2)) << "the high-pitched copy is over";
    EXPECT_EQ(audio.PlayOneShot(click, 1.0f, 1.0f), 2) << "the free source is taken again";

    audio.StopSource(1);
    audio.StopSource(1);  // twice is harmless
    EXPECT_FALSE(audio.IsSourcePlaying(1));
    // The clock is now at 0.55 s: source 0 ended at 0.5 s, but source 2 was taken again at 0.3 s
    // and runs until 0.8 s.
    Advance(0.25f);
    EXPECT_FALSE(audio.IsSourcePlaying(0));
    EXPECT_TRUE(audio.IsSourcePlaying(2));

    // Five plays were asked for; the one refused with -1 is not counted.
    EXPECT_EQ(audio.PlayCount("audio/click.wav"), 4);
    EXPECT_EQ(audio.Played().front().volume, 0.8f);
    EXPECT_EQ(audio.Played()[2].pitch, 2.0f);
    // One below the range, one just past the last of the three sources, and one far outside; each
    // must be ignored.
    for (int bad : {-1, 3, 99}) {
        audio.StopSource(bad);
        audio.SetSourceVolume(bad, 1.0f);
        EXPECT_FALSE(audio.IsSourcePlaying(bad));
    }
}

TEST_F(SilentAudioDeviceTest, SourcesIgnoreTheTimeScaleAndVolumesChangeWhilePlaying) {
    const auto click = audio.LoadClip("audio/click.wav");
    const int source = audio.PlayOneShot(click, 1.0f, 1.0f);
    audio.SetSourceVolume(source, 0.25f);
    EXPECT_EQ(audio.SourceVolume(source), 0.25f);
    time.timeScale = 0.0f;  // a paused game does not freeze a sound already playing
    // 0.6 s outlasts the 0.5 s clip only if the device reads unscaled time; scaled time would not
    // have moved.
    Advance(0.6f);
    EXPECT_FALSE(audio.IsSourcePlaying(source));
}

TEST_F(SilentAudioDeviceTest, MusicLoopsUntilStoppedAndAOnePassTrackEnds) {
    const auto theme = audio.LoadClip("audio/theme.wav");
    audio.PlayMusic(theme, 0.5f, true);
    // Two and a half passes of the two-second track, so only looping keeps it playing.
    Advance(5.0f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicClip(), "audio/theme.wav");
    audio.SetMusicVolume(0.1f);
    EXPECT_EQ(audio.MusicVolume(), 0.1f);
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(audio.MusicClip(), "");

    audio.PlayMusic(theme, 1.0f, false);
    Advance(1.5f);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // Now 2.5 s since the start, past the single pass of 2 s.
    Advance(1.0f);
    EXPECT_FALSE(audio.IsMusicPlaying());
    // Music is recorded with source -1, which tells it apart from plays on pooled sources.
    EXPECT_EQ(audio.Played().back().source, -1);
    EXPECT_EQ(audio.PlayOneShot(theme, 1, 1), 0) << "music does not take a pooled source";
}

TEST_F(SilentAudioDeviceTest, ThePlayRecordKeepsOnlyTheLatestPlays) {
    // A session with no sound card plays on this device for hours: its record must stay bounded.
    const auto click = audio.LoadClip("audio/click.wav");
    const auto theme = audio.LoadClip("audio/theme.wav");
    audio.PlayMusic(theme, 1.0f, true);
    // With the music play this makes one entry more than the limit, so exactly the oldest, the
    // theme, is pushed out.
    for (std::size_t i = 0; i < SilentAudioDevice::PlayedLimit; ++i) {
        audio.PlayOneShot(click, 1.0f, 1.0f);
        // One second outlasts the 0.5 s clip and frees its source. Without it the three sources
        // would soon be busy, and refused plays would not fill the record.
        Advance(1.0f);
    }
    ASSERT_EQ(audio.Played().size(), SilentAudioDevice::PlayedLimit);
    EXPECT_EQ(audio.PlayCount("audio/theme.wav"), 0) << "the oldest play left first";
    EXPECT_EQ(audio.Played().front().clip, "audio/click.wav");
    // One more play on a full record must replace an entry, not add to the size.
    audio.PlayMusic(theme, 0.5f, true);
    EXPECT_EQ(audio.Played().size(), SilentAudioDevice::PlayedLimit);
    EXPECT_EQ(audio.Played().back().volume, 0.5f);
}

// With no clock a play cannot be timed, so the only source is free again at once, yet both plays
// are recorded.
TEST(SilentAudioDeviceWithoutTime, OneShotsEndAtOnce) {
    MemoryAssets assets;
    assets.Add("a.wav", WavBytes(0.5));
    SilentAudioDevice audio(assets, nullptr, 1);
    const auto clip = audio.LoadClip("a.wav");
    EXPECT_EQ(audio.PlayOneShot(clip, 1, 1), 0);
    EXPECT_EQ(audio.PlayOneShot(clip, 1, 1), 0);
    EXPECT_EQ(audio.PlayCount("a.wav"), 2);
}

}  // namespace
}  // namespace simmer
