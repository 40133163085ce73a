/*
 * Keeps the groups as a flat list with a parallel list of parent indices, and finds a group's gain
 * by multiplying along that list up to the root. SetLayout rebuilds both lists and bumps the
 * version, which tells holders of an index to look it up again. A volume set through SetFloat
 * needs no such step, since Gain reads the decibels afresh on each call.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

#include "engine/data/ObjectReader.h"

namespace engine {

void AudioMixerGroup::Read(ObjectReader& reader) {
    reader.Required("name", name);
    reader.Optional("parent", parent);
    reader.Optional("exposedParameter", exposedParameter);
    reader.Optional("volume", volume);
    if (volume > 20 || volume < AudioMixer::MIN_DB) {
        reader.Error("volume", "decibels must be from -80 to 20");
    }
}

AudioMixer::AudioMixer() {
    SetLayout({});
}

void AudioMixer::SetLayout(std::vector<AudioMixerGroup> groups) {
    if (groups.empty()) {
        groups.push_back({"Master", "", "", 0});
    }
    groups_ = std::move(groups);
    // The root keeps -1, which ends the walk in Gain.
    parents_.assign(groups_.size(), -1);
    for (std::size_t i = 1; i < groups_.size(); ++i) {
        int parent = 0;
        for (std::size_t j = 0; j < i; ++j) {
            if (groups_[j].name == groups_[i].parent) {
                parent = static_cast<int>(j);
                break;
            }
        }
        parents_[i] = parent; // only earlier groups can be parents, so the tree has no loop
    }
    ++version_;
}

bool AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    // If two groups expose one name, only the first is set, the same one GetFloat reads.
    for (AudioMixerGroup& g : groups_) {
        if (!g.exposedParameter.empty() && g.exposedParameter == parameter) {
            g.volume = decibels;
            return true;
        }
    }
    return false;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& decibels) const {
    for (const AudioMixerGroup& g : groups_) {
        if (!g.exposedParameter.empty() && g.exposedParameter == parameter) {
            decibels = g.volume;
            return true;
        }
    }
    return false;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        if (groups_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

float AudioMixer::Gain(int group) const {
    float gain = 1;
    for (int g = group; g >= 0 && g < static_cast<int>(groups_.size());
         g = parents_[static_cast<std::size_t>(g)]) {
        gain *= DecibelsToLinear(groups_[static_cast<std::size_t>(g)].volume);
    }
    return gain;
}

float AudioMixer::DecibelsToLinear(float decibels) {
    // -20 dB gives 0.1. At -80 the formula would still give 0.0001, so the floor is forced to an
    // exact 0.
    return decibels <= MIN_DB ? 0.0f : std::pow(10.0f, decibels / 20.0f);
}

} // namespace engine
