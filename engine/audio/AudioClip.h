#pragma once
// A sound: mono samples at the mixer's rate. A clip made from a recipe computes its samples the
// first time they are asked for, so loading the game's data stays quick and a sound nobody plays
// costs nothing. Clips are shared and compared by identity.

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/audio/AudioSynth.h"

namespace engine {

class AudioClip {
public:
    static constexpr int SAMPLE_RATE = 44100; // samples per second of every clip and of the mixer

    AudioClip() = default;
    AudioClip(std::string name, std::vector<float> samples);
    AudioClip(std::string name, SoundRecipe recipe);
    AudioClip(std::string name, MusicRecipe recipe);

    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const;
    // Samples().size(), without making the samples of a recipe nobody has heard yet.
    std::size_t SampleCount() const;
    double Length() const { return static_cast<double>(Samples().size()) / SAMPLE_RATE; }

private:
    std::string name_;
    std::variant<std::monostate, SoundRecipe, MusicRecipe> recipe_;
    mutable std::vector<float> samples_;
    mutable bool made_ = false;
    mutable std::size_t count_ = 0; // SampleCount() of a recipe, once asked (a theme's notes are long)
    mutable bool counted_ = false;
};

} // namespace engine
