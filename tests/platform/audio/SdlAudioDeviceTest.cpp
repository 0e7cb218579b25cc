// The SDL_mixer device on SDL's "dummy" output, which consumes sound at real speed without a card.
#include "platform/audio/SdlAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "WavBytes.h"
#include "platform/audio/PitchShift.h"
#include "platform/storage/MemoryAssets.h"
#include "utilities/Log.h"

namespace simmer {
namespace {

using test::WavBytes;

TEST(PitchShiftTest, HigherPitchGivesFewerWholeFrames) {
    const PcmFormat format{AUDIO_S16LSB, 2, 44100};
    // One second of sound: 44100 frames of 2 channels at 2 bytes each, or 176400 bytes.
    std::vector<std::uint8_t> second(44100 * 4);
    for (std::size_t i = 0; i < second.size(); ++i) {
        // The product wraps at 256, giving a varied pattern, so shifted or lost samples would show
        // in the pitch 1 comparison.
        second[i] = static_cast<std::uint8_t>(i * 7);
    }
    struct Case {
        float pitch;
        double seconds;
    };
    for (const Case c : {Case{2.0f, 0.5}, Case{0.5f, 2.0}, Case{1.5f, 1.0 / 1.5}}) {
        std::string error;
        const auto out = ChangePitch(second.data(), second.size(), format, c.pitch, error);
        EXPECT_EQ(error, "") << c.pitch;
        // A frame is 4 bytes here; a partial one at the end would leave a channel without its
        // sample.
        EXPECT_EQ(out.size() % 4, 0u) << "whole frames at pitch " << c.pitch;
        EXPECT_NEAR(static_cast<double>(out.size()) / (44100 * 4), c.seconds, 0.01) << c.pitch;
    }

    std::string error;
    // Taking 3 bytes off leaves 176397, which is 44099 whole frames and one stray byte. The stray
    // byte is dropped too, so the result ends 4 bytes before the full second.
    const auto same = ChangePitch(second.data(), second.size() - 3, format, 1.0f, error);
    EXPECT_EQ(same, std::vector<std::uint8_t>(second.begin(), second.end() - 4)) << "pitch 1 keeps the samples";
    // A pitch of 0 would stretch the sound without end, so it gives no samples and a reason
    // instead.
    EXPECT_TRUE(ChangePitch(second.data(), second.size(), format, 0.0f, error).empty());
    EXPECT_FALSE(error.empty());
}

class SdlAudioDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Open, because SDL picks its audio driver when audio is initialised; the final
        // 1 replaces a value already in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        assets.Add("audio/blip.wav", WavBytes(0.05));
        assets.Add("audio/long.wav", WavBytes(3.0));
        std::string error;
        // Two pooled sources are few enough for a test to fill; music has a channel besides these.
        audio = SdlAudioDevice::Open(assets, error, 2);
        ASSERT_NE(audio, nullptr) << error;
    }

    // Waits, up to a generous limit, for the source to fall silent.
    bool WaitForSilence(int source) {
        // At most 500 waits of 10 ms, about five seconds. The state is read again afterwards, so
        // running out of time returns false.
        for (int i = 0; i < 500 && audio->IsSourcePlaying(source); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return !audio->IsSourcePlaying(source);
    }

    // Declared before the device and so destroyed after it, since the device is opened on these
    // assets.
    MemoryAssets assets;
    std::unique_ptr<SdlAudioDevice> audio;
};

TEST_F(SdlAudioDeviceTest, ClipsDecodeThroughTheAssetsAndMissingOnesAreNull) {
    ScopedLogCapture log;
    EXPECT_EQ(audio->LoadClip("audio/none.wav"), nullptr);
    // Present but not decodable, which takes a different path from a missing name yet must also
    // end in null and a log line.
    assets.Add("audio/bad.wav", "RIFF junk");
    EXPECT_EQ(audio->LoadClip("audio/bad.wav"), nullptr);
    EXPECT_TRUE(log.Contains("audio/none.wav"));
    EXPECT_TRUE(log.Contains("audio/bad.wav"));

    const auto blip = audio->LoadClip("audio/blip.wav");
    ASSERT_NE(blip, nullptr);
    EXPECT_NEAR(blip->LengthSeconds(), 0.05f, 0.002f) << "length survives conversion to the output format";
}

TEST_F(SdlAudioDeviceTest, PooledSourcesPlayStopAndFreeThemselves) {
    const auto blip = audio->LoadClip("audio/blip.wav");
    const auto longClip = audio->LoadClip("audio/long.wav");
    EXPECT_EQ(audio->SourceCount(), 2);
    // The three-second clip holds source 0 while the short one comes and goes on source 1.
    const int first = audio->PlayOneShot(longClip, 0.5f, 1.0f);
    // At pitch 1.7 the 0.05 s clip lasts about 0.03 s, so the check for a full pool has to follow
    // without delay.
    const int second = audio->PlayOneShot(blip, 1.0f, 1.7f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(audio->PlayOneShot(blip, 1.0f, 1.0f), -1) << "both sources busy";
    EXPECT_TRUE(audio->IsSourcePlaying(first));

    EXPECT_TRUE(WaitForSilence(second)) << "a short one-shot ends by itself";
    EXPECT_TRUE(audio->IsSourcePlaying(first));
    audio->SetSourceVolume(first, 0.1f);
    audio->StopSource(first);
    // Stopping a source that is already silent must change nothing.
    audio->StopSource(first);
    EXPECT_FALSE(audio->IsSourcePlaying(first));
    EXPECT_EQ(audio->PlayOneShot(blip, 1.0f, 1.0f), 0) << "the stopped source is free again";
    EXPECT_FALSE(audio->IsSourcePlaying(-1));
    EXPECT_FALSE(audio->IsSourcePlaying(2)) << "the music channel is not a pooled source";
}

TEST_F(SdlAudioDeviceTest, MusicLoopsOnItsOwnChannelAndADroppedClipKeepsPlaying) {
    // The temporary reference dies with this statement, so the device must hold its own for as
    // long as the music plays.
    audio->PlayMusic(audio->LoadClip("audio/blip.wav"), 0.5f, true);  // the caller keeps no reference
    // In 200 ms the 0.05 s clip passes about four times, so a track that did not loop would be
    // over.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));      // several lengths of the clip
    EXPECT_TRUE(audio->IsMusicPlaying());
    const auto blip = audio->LoadClip("audio/blip.wav");
    // Both pooled sources can be had while the music plays, so it occupies neither of them.
    EXPECT_EQ(audio->PlayOneShot(blip, 1, 1), 0);
    EXPECT_EQ(audio->PlayOneShot(blip, 1, 1), 1);
    audio->SetMusicVolume(0.2f);
    audio->StopMusic();
    EXPECT_FALSE(audio->IsMusicPlaying());

    audio->PlayMusic(blip, 1.0f, false);
    for (int i = 0; i < 500 && audio->IsMusicPlaying(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(audio->IsMusicPlaying()) << "a track played once ends";
}

TEST_F(SdlAudioDeviceTest, ClipsMayOutliveTheDevice) {
    auto blip = audio->LoadClip("audio/blip.wav");
    audio->PlayOneShot(blip, 1.0f, 0.8f);
    // The device goes while its one-shot may still be playing; the clip held here must stay usable
    // without it.
    audio.reset();
    EXPECT_NEAR(blip->LengthSeconds(), 0.05f, 0.002f);
    blip.reset();  // frees its chunks while the output is still open (ASan would see otherwise)
}

}  // namespace
}  // namespace simmer
