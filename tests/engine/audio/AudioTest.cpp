// The mixer, sources and synthesised clips: what the game hears is what the recipes and the
// decibel groups say, one-shots overlap and end, loops wrap, and a recording holds exactly the
// samples the frames owed.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "tests/engine/core/Stepping.h"

namespace engine {
namespace {

// Every sample holds the same value, so the expected output is just that value times the gains in
// force, wherever in the clip a voice is reading.
std::shared_ptr<const AudioClip> Constant(float value, int samples) {
    return std::make_shared<AudioClip>("constant",
                                       std::vector<float>(static_cast<std::size_t>(samples), value));
}

// The tolerance of 0.01 Hz covers the rounding of the table: C4 is 261.6256 Hz and stands as
// 261.63. Sharps, flats and several octaves are covered, counted from A4 at 440 Hz.
TEST(AudioSynthTest, NoteNamesGiveTheirEqualTemperedPitch) {
    struct Case {
        const char* name;
        float hz;
    } cases[] = {{"A4", 440.0f},  {"C4", 261.63f},  {"A3", 220.0f},
                 {"F#3", 185.0f}, {"Bb2", 116.54f}, {"C6", 1046.5f}};
    for (const Case& c : cases) {
        EXPECT_NEAR(NoteFrequency(c.name), c.hz, 0.01f) << c.name;
    }
    // A name that cannot be read gives exactly 0, which no real note has. The list covers a letter
    // outside the scale, a missing octave with and without a sharp, a digit too many and an empty
    // name.
    for (const char* wrong : {"H4", "A", "A44", "", "x", "C#"}) {
        EXPECT_EQ(NoteFrequency(wrong), 0.0f) << wrong;
    }
}

TEST(AudioSynthTest, RecipesGiveTheirLengthTheSameSamplesEveryTimeAndStayInRange) {
    SoundRecipe shot;
    shot.duration = 0.2f;
    SynthLayer noise;
    noise.wave = SynthWave::Noise;
    noise.volume = 2; // louder than full scale: must be clipped, not wrapped
    noise.filter = 4000;
    shot.layers.push_back(noise);
    std::vector<float> a = Synthesize(shot, 44100, 7);
    // 0.2 s at 44100 samples a second make 8820. SynthesizedLength must agree with the rendered
    // size, since a clip can report its length before it has samples.
    EXPECT_EQ(a.size(), 8820u);
    EXPECT_EQ(SynthesizedLength(shot, 44100), a.size());
    // The last argument decides the noise: the same number repeats the sound sample for sample,
    // another one changes it. The layer has to be noise for the second check to mean anything.
    EXPECT_EQ(a, Synthesize(shot, 44100, 7));
    EXPECT_NE(a, Synthesize(shot, 44100, 8));
    for (float s : a) {
        ASSERT_LE(std::fabs(s), 1.0f);
    }

    // Eight steps at 120 bpm and two steps a beat: two seconds, a loop whose tail wraps.
    MusicRecipe tune;
    tune.bpm = 120;
    tune.stepsPerBeat = 2;
    MusicTrack lead;
    lead.notes = "C4 - E4 . G4 - - C5";
    lead.envelope.release = 0.3f;
    tune.tracks.push_back(lead);
    std::vector<float> loop = Synthesize(tune, 44100);
    // Eight steps at two a beat are 4 beats of 0.5 s, so 2 s or 88200 samples. The 0.3 s release
    // must not lengthen the result, or the loop would no longer close on the beat.
    EXPECT_EQ(loop.size(), 88200u);
    EXPECT_EQ(SynthesizedLength(tune, 44100), loop.size());
    // The predicted length has to match the rendered one at another rate as well, so both must
    // round in the same way.
    EXPECT_EQ(SynthesizedLength(tune, 22050), Synthesize(tune, 22050).size());
    float head = 0;
    for (std::size_t i = 0; i < 2000; ++i) {
        head = std::max(head, std::fabs(loop[i]));
    }
    EXPECT_GT(head, 0.05f) << "the last note rings over the loop's start";
}

TEST(AudioMixerTest, AGroupIsHeardAtTheGainOfItsChainAndOnlyExposedParametersMove) {
    AudioMixer mixer;
    // Each entry gives a name, a parent, the exposed parameter and a level in decibels. A level of
    // -6.0206 dB is a factor of 10^(-6.0206/20), about 0.5, and the factors multiply along the
    // chain: once Master is also halved, Music is at 0.5 * 0.5 = 0.25.
    mixer.SetLayout({{"Master", "", "GlobalVolume", 0},
                     {"Music", "Master", "MusicVolume", -6.0206f},
                     {"SFX", "Master", "SFXVolume", 0},
                     {"Stray", "Nobody", "", 0}});
    EXPECT_NEAR(mixer.Gain(mixer.FindGroup("Music")), 0.5f, 1e-4f);
    EXPECT_TRUE(mixer.SetFloat("GlobalVolume", -6.0206f));
    EXPECT_NEAR(mixer.Gain(mixer.FindGroup("Music")), 0.25f, 1e-4f);
    // Stray itself stands at 0 dB, so the 0.5 can only come from Master, which was halved just
    // above. Checked before that change, it would read 1 with or without a parent.
    EXPECT_NEAR(mixer.Gain(mixer.FindGroup("Stray")), 0.5f, 1e-4f) << "an unknown parent means the root";
    // By the formula -80 dB would still be a factor of 0.0001. The exact 0 expected here shows
    // that this level counts as silence.
    EXPECT_TRUE(mixer.SetFloat("SFXVolume", -80));
    EXPECT_EQ(mixer.Gain(mixer.FindGroup("SFX")), 0.0f);
    EXPECT_FALSE(mixer.SetFloat("Nope", 0));
    float db = 1;
    EXPECT_FALSE(mixer.GetFloat("Nope", db));
    EXPECT_EQ(mixer.FindGroup("missing"), 0);
}

// Each test builds its own App, while audio refers to the one AudioSystem that Get() hands out, so
// the sources belong to the test but the system does not.
class AudioSourceTest : public ::testing::Test {
protected:
    App app;
    AudioSystem& audio = AudioSystem::Get();
    AudioSource& NewSource(const std::string& group = "") {
        auto& source = app.CreateGameObject("Source").AddComponent<AudioSource>();
        source.outputAudioMixerGroup = group;
        return source;
    }
    // Renders straight from the audio system without stepping the app. Rendering moves the playing
    // voices on, so a second call continues where the first one stopped.
    std::vector<float> Mix(int count) {
        std::vector<float> out(static_cast<std::size_t>(count));
        audio.Render(out.data(), count);
        return out;
    }
};

// A one-shot keeps the volume its source had when it was started; the later change to 0.5 touches
// only the second. Sample 10 hears both, 0.125 + 0.25 = 0.375, sample 70 only the longer one at
// 0.125, and from sample 100 on there is nothing left.
TEST_F(AudioSourceTest, OneShotsOverlapAtTheirVolumeAndEndWithTheirClip) {
    AudioSource& source = NewSource();
    source.volume = 0.25f;
    source.PlayOneShot(Constant(0.5f, 100));
    source.volume = 0.5f;
    source.PlayOneShot(Constant(0.5f, 50));
    std::vector<float> out = Mix(120);
    EXPECT_NEAR(out[10], 0.5f * 0.25f + 0.5f * 0.5f, 1e-6f);
    EXPECT_NEAR(out[70], 0.5f * 0.25f, 1e-6f);
    EXPECT_EQ(out[110], 0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ALoopWrapsAPitchedVoiceRunsFasterAndADisabledSourceFallsSilent) {
    AudioSource& looped = NewSource();
    looped.clip = Constant(0.2f, 30);
    looped.loop = true;
    looped.Play();
    AudioSource& fast = NewSource();
    fast.clip = Constant(0.1f, 40);
    fast.pitch = 2;
    fast.Play();
    std::vector<float> out = Mix(100);
    // Sample 5 sums both clips, 0.2 + 0.1. At pitch 2 the second clip uses up its 40 samples in 20
    // output samples, so sample 25 hears the loop alone. Sample 99 lies in the loop's fourth pass,
    // at 99 - 3 * 30 = 9.
    EXPECT_NEAR(out[5], 0.3f, 1e-6f);
    EXPECT_NEAR(out[25], 0.2f, 1e-6f) << "the pitched clip of 40 samples ends after 20";
    EXPECT_NEAR(out[99], 0.2f, 1e-6f);
    EXPECT_TRUE(looped.IsPlaying());
    EXPECT_FALSE(fast.IsPlaying());
    looped.SetEnabled(false);
    EXPECT_EQ(Mix(10)[0], 0.0f);
}

// With no device and no recording the frames skip the mix, but the sources must move on as if
// mixed: the effect pools reuse a source once its sound has ended.
TEST_F(AudioSourceTest, UnheardFramesEndAndWrapSoundsWhereMixingWould) {
    ASSERT_FALSE(audio.HasDevice());
    const int perFrame = AudioClip::SAMPLE_RATE / 60; // 735 samples a frame
    AudioSource& shot = NewSource();
    SoundRecipe blip; // a recipe clip: its length comes without its samples
    blip.duration = static_cast<float>(perFrame + 10) / AudioClip::SAMPLE_RATE;
    auto blipClip = std::make_shared<AudioClip>("blip", blip);
    ASSERT_EQ(blipClip->SampleCount(), static_cast<std::size_t>(perFrame + 10));
    shot.PlayOneShot(blipClip);
    AudioSource& looped = NewSource();
    looped.clip = Constant(0.2f, 97);
    looped.loop = true;
    looped.pitch = 1.5f;
    looped.Play();
    // At pitch 1 the position moves on by arithmetic, not sample by sample: the same place.
    AudioSource& plain = NewSource();
    plain.clip = looped.clip;
    plain.loop = true;
    plain.Play();
    enginetest::StepFrames(app, 1);
    EXPECT_TRUE(shot.IsPlaying()) << "ten samples are left";
    double unheard = looped.Time(), plainUnheard = plain.Time();
    enginetest::StepFrames(app, 1);
    EXPECT_FALSE(shot.IsPlaying());

    for (float pitch : {1.5f, 1.0f}) {
        AudioSource& mixed = NewSource();
        mixed.clip = looped.clip;
        mixed.loop = true;
        mixed.pitch = pitch;
        mixed.Play();
        Mix(perFrame);
        EXPECT_EQ(mixed.Time(), pitch == 1.0f ? plainUnheard : unheard)
            << "pitch " << pitch << ": the same position to the last bit";
        mixed.Stop();
    }
}

TEST_F(AudioSourceTest, AMixLouderThanFullScaleBendsInsteadOfClipping) {
    // The four clips sum to 1.0 and the fifth adds 0.5 to the first sample alone. So out[0] comes
    // from 1.5 and must lie just under full scale, while out[1] comes from 1.0 and must still be
    // clearly lower; a hard clip would make the two equal.
    for (int i = 0; i < 4; ++i) {
        NewSource().PlayOneShot(Constant(0.25f, 10));
    }
    NewSource().PlayOneShot(Constant(0.5f, 1));
    std::vector<float> out = Mix(5);
    EXPECT_GT(out[0], 0.99f);
    EXPECT_LE(out[0], 1.0f);
    EXPECT_GT(out[1], 0.9f) << "a sum of exactly full scale sits below it";
    EXPECT_LT(out[1], 0.99f);
}

TEST_F(AudioSourceTest, ARecordingHoldsTheSamplesOfEveryFrameAsAWav) {
    std::string path = (std::filesystem::temp_directory_path() / "lanefront-audio-test.wav").string();
    std::string error;
    ASSERT_TRUE(audio.RecordTo(path, error)) << error;
    AudioSource& source = NewSource();
    source.clip = Constant(0.5f, 44100);
    source.Play();
    enginetest::StepFrames(app, 60); // one second of frames
    ASSERT_TRUE(audio.StopRecording());
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Sixty frames of 735 samples are 44100 samples of two bytes each, behind a 44-byte header.
    // The recording has to be stopped before the file is read.
    ASSERT_EQ(bytes.size(), 44u + 2u * 44100u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // Bytes 4 to 7 hold the RIFF size and are passed over here.
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    // WAV numbers are little-endian, so the lowest byte comes first. Offset 24 holds the sample
    // rate and offset 40 the size of the sample data in bytes.
    auto u32 = [&](std::size_t at) {
        return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                     bytes[at + 3] << 24);
    };
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(u32(40), 2u * 44100u);
    // Byte 100 is 56 bytes into the data, an even distance, so it starts a sample, number 28. A
    // level of 0.5 is about half of 32767, and the tolerance of 2 leaves room for rounding.
    auto sample = static_cast<short>(bytes[100] | bytes[101] << 8);
    EXPECT_NEAR(sample, 16384, 2);
    std::filesystem::remove(path);

    EXPECT_FALSE(audio.RecordTo("/nonexistent-folder/x.wav", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.wav"), std::string::npos);
}

} // namespace
} // namespace engine
