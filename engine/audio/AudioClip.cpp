/*
 * Turns a recipe into samples on first demand and keeps them, while the length alone can be had
 * from the recipe. Both results are cached in mutable fields inside const methods, so first calls
 * on a shared clip must not overlap between threads.
 */
#include "engine/audio/AudioClip.h"

#include <functional>

namespace engine {

// Given samples count as made, so neither Samples nor SampleCount looks at the empty recipe.
AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), made_(true) {}

AudioClip::AudioClip(std::string name, SoundRecipe recipe)
    : name_(std::move(name)), recipe_(std::move(recipe)) {}

AudioClip::AudioClip(std::string name, MusicRecipe recipe)
    : name_(std::move(name)), recipe_(std::move(recipe)) {}

const std::vector<float>& AudioClip::Samples() const {
    if (!made_) {
        made_ = true;
        // The name seeds the noise: two clips of one recipe differ, one clip never changes.
        auto seed = static_cast<std::uint32_t>(std::hash<std::string>{}(name_));
        if (const auto* sound = std::get_if<SoundRecipe>(&recipe_)) {
            samples_ = Synthesize(*sound, SAMPLE_RATE, seed);
        } else if (const auto* music = std::get_if<MusicRecipe>(&recipe_)) {
            samples_ = Synthesize(*music, SAMPLE_RATE, seed);
        }
    }
    // A default clip holds no recipe, so it matches neither branch and stays empty.
    return samples_;
}

std::size_t AudioClip::SampleCount() const {
    if (made_) {
        return samples_.size();
    }
    if (!counted_) {
        counted_ = true;
        if (const auto* sound = std::get_if<SoundRecipe>(&recipe_)) {
            count_ = SynthesizedLength(*sound, SAMPLE_RATE);
        } else if (const auto* music = std::get_if<MusicRecipe>(&recipe_)) {
            count_ = SynthesizedLength(*music, SAMPLE_RATE);
        }
    }
    return count_;
}

} // namespace engine
