#pragma once
// Sounds made by the game instead of recorded: a designer tunes a shot or a tune in JSON and the
// samples are computed when the clip is first played. Nothing in the repository is recorded audio.
//
// A sound recipe is a few layers mixed together, each a waveform with a pitch sweep, an optional
// low-pass sweep and an ADSR envelope, all times in seconds:
//
//     {"duration": 0.25, "layers": [
//         {"wave": "noise", "volume": 0.9, "length": 0.2, "attack": 0.001, "decay": 0.06,
//          "filter": 6000, "filterEnd": 900},
//         {"wave": "square", "frequency": 180, "frequencyEnd": 70, "length": 0.08, "decay": 0.05}]}
//
// A music recipe is a loop of tracks on a step grid; each token of `notes` is one step: a note
// ("C4", "F#3", "Bb2"), "x" (a hit, for the drum waves), "-" (hold the previous note) or "." (rest).
// A shorter track repeats until the longest ends, so a two-bar bass can sit under an eight-bar tune:
//
//     {"bpm": 120, "stepsPerBeat": 2, "tracks": [
//         {"wave": "triangle", "volume": 0.3, "notes": "C4 - E4 - G4 - E4 -"},
//         {"wave": "kick", "volume": 0.5, "notes": "x . . . x . . ."}]}
//
// Waves: "sine", "square", "triangle", "saw", "noise", and the drums "kick" (a falling sine),
// "snare" (noise over a short tone) and "hat" (bright, short noise).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/EnumNames.h"

namespace engine {

class ObjectReader;

enum class SynthWave { Sine, Square, Triangle, Saw, Noise, Kick, Snare, Hat };
LF_ENUM_NAMES(SynthWave, {SynthWave::Sine, "sine"}, {SynthWave::Square, "square"},
              {SynthWave::Triangle, "triangle"}, {SynthWave::Saw, "saw"}, {SynthWave::Noise, "noise"},
              {SynthWave::Kick, "kick"}, {SynthWave::Snare, "snare"}, {SynthWave::Hat, "hat"})

struct SynthEnvelope {
    float attack = 0.005f; // seconds from silence to full
    float decay = 0.1f;    // seconds from full to the sustain level
    float sustain = 0.0f;  // level held after the decay, 0..1
    float release = 0.02f; // seconds to silence at the end of the layer or note
    // Authored flat, beside the other fields of a layer or track.
    void ReadFields(ObjectReader& reader);
    // Level at `t` seconds into a sound that lasts `length` seconds (release included).
    float At(float t, float length) const;
};

struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float frequency = 440;   // Hz at the start
    float frequencyEnd = -1; // Hz at the end (exponential sweep); -1: no sweep
    float volume = 1;        // peak amplitude, 0..1
    float start = 0;         // seconds into the sound
    float length = -1;       // seconds; -1: to the end of the sound
    float filter = 0;        // low-pass cutoff in Hz at the start; 0: no filter
    float filterEnd = -1;    // cutoff at the end; -1: no sweep
    float vibrato = 0;       // pitch wobble depth in semitones (6 Hz)
    SynthEnvelope envelope;
    void Read(ObjectReader& reader);
};

struct SoundRecipe {
    float duration = 0.5f; // seconds
    float gain = 1;
    std::vector<SynthLayer> layers;
    void Read(ObjectReader& reader);
};

struct MusicTrack {
    SynthWave wave = SynthWave::Square;
    float volume = 0.3f;
    std::string notes;
    int transpose = 0; // semitones
    SynthEnvelope envelope{0.01f, 0.15f, 0.6f, 0.05f};
    void Read(ObjectReader& reader);
};

struct MusicRecipe {
    float bpm = 120;
    int stepsPerBeat = 2;
    float gain = 1;
    std::vector<MusicTrack> tracks;
    void Read(ObjectReader& reader);
};

// Frequency of a note name ("A4" is 440 Hz); 0 for a name that is not a note.
float NoteFrequency(const std::string& name);

// Mono samples in [-1, 1] at `sampleRate`. Noise is drawn from a generator seeded by `seed`, so
// the same recipe always gives the same samples.
std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate, std::uint32_t seed = 1);
// Exactly one loop: the tails of notes that ring past the end wrap to the start, so the loop
// joins without a click.
std::vector<float> Synthesize(const MusicRecipe& recipe, int sampleRate, std::uint32_t seed = 1);

// How many samples Synthesize gives, without making them (a headless run never hears them).
std::size_t SynthesizedLength(const SoundRecipe& recipe, int sampleRate);
std::size_t SynthesizedLength(const MusicRecipe& recipe, int sampleRate);

} // namespace engine
