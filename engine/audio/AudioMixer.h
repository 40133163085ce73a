#pragma once
// The mixer: a tree of groups, each with a volume in decibels; a source plays into one group and
// is heard at the product of the gains from its group up to the root. A group's volume can be
// exposed under a parameter name ("MusicVolume"), which is how the game sets it.
//
// The layout is authored (a list of groups, the first the root). Without one, the mixer has only
// the root group "Master", at 0 dB.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ObjectReader;

struct AudioMixerGroup {
    std::string name;
    std::string parent;           // empty: under the root (the root itself has none)
    std::string exposedParameter; // empty: not exposed
    float volume = 0;             // decibels
    void Read(ObjectReader& reader);
};

class AudioMixer {
public:
    static constexpr float MIN_DB = -80; // silence, as far as the mixer is concerned

    AudioMixer();
    // Groups whose parent is unknown hang under the root.
    void SetLayout(std::vector<AudioMixerGroup> groups);
    const std::vector<AudioMixerGroup>& Groups() const { return groups_; }

    // False when no group exposes `parameter`.
    bool SetFloat(std::string_view parameter, float decibels);
    bool GetFloat(std::string_view parameter, float& decibels) const;

    // Index of the group with that name; the root (0) for an empty or unknown name.
    int FindGroup(std::string_view name) const;
    // Linear gain of a group: its decibels and those of every ancestor.
    float Gain(int group) const;
    // Bumped by every change of layout, so sources can cache their group's index.
    int Version() const { return version_; }

    static float DecibelsToLinear(float decibels);

private:
    std::vector<AudioMixerGroup> groups_;
    std::vector<int> parents_;
    int version_ = 0;
};

} // namespace engine
