/*
 * Reads sound and music recipes and computes their samples. Both Synthesize overloads turn their
 * input, layers or note tokens, into Voices, and Render adds each Voice into one shared buffer
 * that is clamped at the end. A single noise generator runs through all the voices of a clip, so
 * reordering layers, tracks or notes that use noise changes the result even with the same seed.
 * The SynthesizedLength overloads use the same length formulas as Synthesize, and must keep doing
 * so.
 */
#include "engine/audio/AudioSynth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/data/ObjectReader.h"

namespace engine {
namespace {

constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;

// A small, fixed generator: the noise of a recipe must not depend on the game's streams.
class NoiseSource {
public:
    // An xorshift state of zero would stay zero for good, so a zero seed is replaced.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state to about -1 to 1; a state of 2147483648 gives 0.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

float Oscillator(SynthWave wave, float phase) {
    switch (wave) {
    case SynthWave::Sine:
    case SynthWave::Kick:
        return std::sin(TWO_PI * phase);
    case SynthWave::Square:
        return phase < 0.5f ? 0.8f : -0.8f; // a full square is much louder than a sine of the same peak
    case SynthWave::Triangle:
        // Rises from -1 at phase 0 to 1 at phase 0.5, then falls back, so both halves meet without
        // a jump.
        return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
    case SynthWave::Saw:
        return 0.8f * (2 * phase - 1);
    default:
        return 0;
    }
}

// One voice: a waveform with a pitch sweep, a low-pass sweep and an envelope, added into `out`
// from sample `begin` on (wrapping modulo the buffer when `wrap`).
struct Voice {
    SynthWave wave = SynthWave::Sine;
    float frequency = 440, frequencyEnd = -1;
    float volume = 1;
    float length = 0.1f;
    float filter = 0, filterEnd = -1;
    float vibrato = 0;
    SynthEnvelope envelope;
};

// Adds to what `out` already holds, so the caller supplies a zeroed buffer and limits the sum
// afterwards. Without `wrap`, a voice that begins past the end adds nothing.
void Render(const Voice& v, std::vector<float>& out, std::size_t begin, int sampleRate, bool wrap,
            NoiseSource& noise) {
    if (out.empty() || v.length <= 0) {
        return;
    }
    const auto count = static_cast<std::size_t>(std::ceil(v.length * static_cast<float>(sampleRate)));
    const float dt = 1.0f / static_cast<float>(sampleRate);
    float phase = 0, low = 0, hatPrev = 0;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = begin + i;
        if (at >= out.size()) {
            if (!wrap) {
                break;
            }
            at %= out.size();
        }
        const float t = static_cast<float>(i) * dt;
        const float progress = t / v.length;
        float freq = v.frequency;
        if (v.frequencyEnd > 0 && v.frequency > 0) {
            // The sweep moves by equal ratios, as pitch is heard: from 180 to 70 Hz the halfway
            // point is about 112 Hz, not 125. Both ends must be above zero for the ratio to make
            // sense.
            freq = v.frequency * std::pow(v.frequencyEnd / v.frequency, progress);
        }
        if (v.wave == SynthWave::Kick) {
            // A kick is a sine that falls fast from a thump to a low boom.
            freq = 45.0f + 110.0f * std::exp(-t * 30.0f);
        }
        if (v.vibrato != 0) {
            // A depth of 1 swings the pitch a semitone each way, so 440 Hz moves between about 415
            // and 466.
            freq *= std::pow(2.0f, v.vibrato * std::sin(TWO_PI * 6.0f * t) / 12.0f);
        }
        float sample = 0;
        switch (v.wave) {
        case SynthWave::Noise:
            sample = noise.Next();
            break;
        case SynthWave::Snare:
            sample = 0.75f * noise.Next() + 0.35f * std::sin(TWO_PI * phase) * std::exp(-t * 25.0f);
            break;
        case SynthWave::Hat: {
            // The difference of two noise samples keeps only the bright part.
            float n = noise.Next();
            sample = 0.7f * (n - hatPrev);
            hatPrev = n;
            break;
        }
        default:
            sample = Oscillator(v.wave, phase);
            break;
        }
        // Phase is summed step by step rather than computed from t, so a changing frequency bends
        // the wave without clicks. Dropping the whole part keeps it in 0 to 1, the range
        // Oscillator expects.
        phase += freq * dt;
        phase -= std::floor(phase);
        if (v.filter > 0) {
            float cutoff = v.filter;
            if (v.filterEnd > 0) {
                cutoff = v.filter * std::pow(v.filterEnd / v.filter, progress);
            }
            // One-pole low-pass: each step moves `low` a share k of the way to the new sample. At
            // 900 Hz and 44100 samples a second k is about 0.12; a higher cutoff brings it nearer
            // 1, where the filter hardly acts.
            float k = 1.0f - std::exp(-TWO_PI * cutoff * dt);
            low += k * (sample - low);
            sample = low;
        }
        out[at] += sample * v.volume * v.envelope.At(t, v.length);
    }
}

void ReadWave(ObjectReader& reader, SynthWave& wave) {
    reader.Optional("wave", wave);
}

} // namespace

void SynthEnvelope::ReadFields(ObjectReader& reader) {
    reader.Optional("attack", attack);
    reader.Optional("decay", decay);
    reader.Optional("sustain", sustain);
    reader.Optional("release", release);
}

float SynthEnvelope::At(float t, float length) const {
    // Silence outside the sound, which also keeps the release factor below from going negative.
    if (t < 0 || t >= length) {
        return 0;
    }
    float level;
    if (attack > 0 && t < attack) {
        level = t / attack;
    } else if (decay > 0) {
        // Exponential fall to the sustain level: -60 dB of the way there after `decay`.
        float d = t - attack;
        // With a sustain of 0.6 and a decay of 0.15, the level is about 0.613 after 0.075 seconds
        // and practically 0.6 after 0.15.
        level = sustain + (1 - sustain) * std::exp(-6.9f * d / decay);
    } else {
        // With no decay there is no fall to a sustain level, so a sustain of 0 means full level
        // here, not silence.
        level = sustain > 0 ? sustain : 1;
    }
    float untilEnd = length - t;
    if (release > 0 && untilEnd < release) {
        // Release scales whatever level the earlier stages gave, so a sound too short for its
        // attack or decay still fades to zero. With a release of 0.02 and 0.005 seconds left, the
        // factor is 0.25.
        level *= untilEnd / release;
    }
    return level;
}

void SynthLayer::Read(ObjectReader& reader) {
    ReadWave(reader, wave);
    reader.Optional("frequency", frequency);
    reader.Optional("frequencyEnd", frequencyEnd);
    reader.Optional("volume", volume);
    reader.Optional("start", start);
    reader.Optional("length", length);
    reader.Optional("filter", filter);
    reader.Optional("filterEnd", filterEnd);
    reader.Optional("vibrato", vibrato);
    envelope.ReadFields(reader);
    // The end values of the sweeps are left out of this check because -1 is how they say "no
    // sweep".
    if (frequency < 0 || volume < 0 || start < 0 || filter < 0) {
        reader.Error("", "frequency, volume, start and filter cannot be negative");
    }
}

void SoundRecipe::Read(ObjectReader& reader) {
    reader.Required("duration", duration);
    reader.Optional("gain", gain);
    reader.Required("layers", layers);
    if (duration <= 0 || duration > 30) {
        reader.Error("duration", "must be more than 0 and at most 30 seconds");
    }
}

void MusicTrack::Read(ObjectReader& reader) {
    ReadWave(reader, wave);
    reader.Optional("volume", volume);
    reader.Required("notes", notes);
    reader.Optional("transpose", transpose);
    envelope.ReadFields(reader);
    // Splits on whitespace just as Tokens does, so the tokens checked here are the ones played
    // later; the two loops must change together. The first bad token ends the check.
    std::size_t pos = 0;
    while (pos < notes.size()) {
        while (pos < notes.size() && std::isspace(static_cast<unsigned char>(notes[pos]))) {
            ++pos;
        }
        std::size_t end = pos;
        while (end < notes.size() && !std::isspace(static_cast<unsigned char>(notes[end]))) {
            ++end;
        }
        if (end > pos) {
            std::string token = notes.substr(pos, end - pos);
            if (token != "-" && token != "." && token != "x" && NoteFrequency(token) <= 0) {
                reader.Error("notes", "\"" + token + "\" is not a note (C4, F#3, Bb2), x, - or .");
                return;
            }
        }
        pos = end;
    }
}

void MusicRecipe::Read(ObjectReader& reader) {
    reader.Required("bpm", bpm);
    reader.Optional("stepsPerBeat", stepsPerBeat);
    reader.Optional("gain", gain);
    reader.Required("tracks", tracks);
    // Tempo and steps per beat are both divisors in the step length, so neither can be zero.
    if (bpm < 20 || bpm > 400) {
        reader.Error("bpm", "must be from 20 to 400");
    }
    if (stepsPerBeat < 1 || stepsPerBeat > 16) {
        reader.Error("stepsPerBeat", "must be from 1 to 16");
    }
}

// Computes a MIDI number, where A4 is 69 and each octave is 12. "F#3" gives semitone 5 + 1 = 6,
// then (3 + 1) * 12 + 6 = 54, which is 15 semitones below A4, or about 185 Hz.
float NoteFrequency(const std::string& name) {
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G from C
    if (name.size() < 2) {
        return 0;
    }
    char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') {
        return 0;
    }
    int semitone = SEMITONES[letter - 'A'];
    std::size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain, so "C10" and a bare "C#" are both refused.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) {
        return 0;
    }
    int octave = name[i] - '0';
    int midi = (octave + 1) * 12 + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::size_t SynthesizedLength(const SoundRecipe& recipe, int sampleRate) {
    return static_cast<std::size_t>(std::ceil(recipe.duration * static_cast<float>(sampleRate)));
}

std::vector<float> Synthesize(const SoundRecipe& recipe, int sampleRate, std::uint32_t seed) {
    std::vector<float> out(SynthesizedLength(recipe, sampleRate));
    NoiseSource noise(seed);
    for (const SynthLayer& layer : recipe.layers) {
        Voice v;
        v.wave = layer.wave;
        v.frequency = layer.frequency;
        v.frequencyEnd = layer.frequencyEnd;
        v.volume = layer.volume * recipe.gain;
        // A layer that starts at or after the end gets a length of zero or less here, and Render
        // then skips it.
        v.length = layer.length > 0 ? layer.length : recipe.duration - layer.start;
        v.filter = layer.filter;
        v.filterEnd = layer.filterEnd;
        v.vibrato = layer.vibrato;
        v.envelope = layer.envelope;
        auto begin = static_cast<std::size_t>(layer.start * static_cast<float>(sampleRate));
        Render(v, out, begin, sampleRate, false, noise);
    }
    // Layers add up and can exceed full scale: two at 0.8 in step reach 1.6, cut to 1 here.
    for (float& s : out) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return out;
}

namespace {

// The whitespace-separated steps of a track's notes.
std::vector<std::string> Tokens(const std::string& n) {
    std::vector<std::string> tokens;
    std::size_t pos = 0;
    while (pos < n.size()) {
        while (pos < n.size() && std::isspace(static_cast<unsigned char>(n[pos]))) {
            ++pos;
        }
        std::size_t end = pos;
        while (end < n.size() && !std::isspace(static_cast<unsigned char>(n[end]))) {
            ++end;
        }
        if (end > pos) {
            tokens.push_back(n.substr(pos, end - pos));
        }
        pos = end;
    }
    return tokens;
}

std::size_t MusicLength(const MusicRecipe& recipe, std::size_t steps, int sampleRate) {
    // At 120 bpm and 2 steps per beat a step is 0.25 seconds, so 8 steps at 44100 make 88200
    // samples. Rounding happens once, on the total, so it does not grow with the number of steps.
    const double stepSeconds = 60.0 / recipe.bpm / recipe.stepsPerBeat;
    return static_cast<std::size_t>(std::llround(static_cast<double>(steps) * stepSeconds * sampleRate));
}

} // namespace

std::size_t SynthesizedLength(const MusicRecipe& recipe, int sampleRate) {
    std::size_t steps = 0;
    for (const MusicTrack& track : recipe.tracks) {
        steps = std::max(steps, Tokens(track.notes).size());
    }
    return MusicLength(recipe, steps, sampleRate);
}

std::vector<float> Synthesize(const MusicRecipe& recipe, int sampleRate, std::uint32_t seed) {
    std::vector<std::vector<std::string>> tracks;
    std::size_t steps = 0;
    for (const MusicTrack& track : recipe.tracks) {
        std::vector<std::string> tokens = Tokens(track.notes);
        steps = std::max(steps, tokens.size());
        tracks.push_back(std::move(tokens));
    }
    const double stepSeconds = 60.0 / recipe.bpm / recipe.stepsPerBeat;
    std::vector<float> out(MusicLength(recipe, steps, sampleRate));
    NoiseSource noise(seed);
    for (std::size_t t = 0; t < tracks.size(); ++t) {
        const MusicTrack& track = recipe.tracks[t];
        const std::vector<std::string>& tokens = tracks[t];
        // An empty track has no step to repeat, and the modulo below would divide by zero.
        if (tokens.empty()) {
            continue;
        }
        const bool drum = track.wave == SynthWave::Kick || track.wave == SynthWave::Snare ||
                          track.wave == SynthWave::Hat || track.wave == SynthWave::Noise;
        for (std::size_t s = 0; s < steps; ++s) {
            const std::string& token = tokens[s % tokens.size()];
            // A "-" adds no voice of its own, because the note before it has already counted it in
            // `held`. After a rest, or at the very first step, it is therefore silent.
            if (token == "-" || token == ".") {
                continue;
            }
            // A note lasts its step and every "-" after it.
            std::size_t held = 1;
            // Looks ahead through the repeating pattern but stops at the last step, so a "-" that
            // opens the loop never extends its final note.
            while (s + held < steps && tokens[(s + held) % tokens.size()] == "-") {
                ++held;
            }
            Voice v;
            v.wave = track.wave;
            v.volume = track.volume * recipe.gain;
            v.envelope = track.envelope;
            // The release comes on top of the held steps, so a note keeps full length and fades
            // under the next one. Two steps of 0.25 seconds with a release of 0.05 last 0.55.
            v.length = static_cast<float>(static_cast<double>(held) * stepSeconds) + track.envelope.release;
            if (drum) {
                // Of the drum waves only the snare's tone uses this frequency: the kick sets its
                // own, and noise and hat have no pitch.
                v.frequency = token == "x" ? 200 : NoteFrequency(token);
                v.length = std::min(v.length, track.wave == SynthWave::Kick ? 0.35f : 0.25f);
            } else {
                float f = NoteFrequency(token);
                // An "x" passes the check in Read on any track, but on a pitched wave it has no
                // frequency and is skipped.
                if (f <= 0) {
                    continue;
                }
                v.frequency = f * std::pow(2.0f, static_cast<float>(track.transpose) / 12.0f);
            }
            // Each start is computed from the step number rather than added to the last, so
            // rounding cannot make the tracks drift apart.
            auto begin =
                static_cast<std::size_t>(std::llround(static_cast<double>(s) * stepSeconds * sampleRate));
            Render(v, out, begin, sampleRate, true, noise);
        }
    }
    // Tracks and wrapped tails pile up in the same samples, so the limit is applied only once
    // everything has been added.
    for (float& s : out) {
        s = std::clamp(s, -1.0f, 1.0f);
    }
    return out;
}

} // namespace engine
