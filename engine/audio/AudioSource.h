#pragma once
// A player of clips on an object: one main voice (Play, with loop and pitch) and any number of
// overlapping one-shots (PlayOneShot) that do not disturb it. It plays into a group of the
// mixer. Sound is not placed in space: the game is seen from one fixed camera, and a position
// given to a source only moves its object.
//
// Samples advance when the AudioSystem renders a frame (at the end of every frame, in real time:
// a pause of the game does not pause its sounds). A source that is disabled or destroyed stops.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Component {
    LF_COMPONENT(AudioSource)
public:
    // One-shots beyond this many at once replace the oldest: a battle of forty rifles must not
    // pile up into noise.
    static constexpr std::size_t MAX_ONE_SHOTS = 24;

    std::shared_ptr<const AudioClip> clip;
    float volume = 1; // linear, 0..1
    float pitch = 1;  // playback speed factor
    bool loop = false;
    std::string outputAudioMixerGroup; // the mixer group's name; empty: the root

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Play();
    void Stop();
    // Plays `oneShotClip` over whatever plays, at this source's volume and pitch of the moment
    // times `volumeScale`.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale = 1);
    bool IsPlaying() const { return playing_ || !oneShots_.empty(); }
    // Seconds into the main voice's clip.
    double Time() const;

    // Adds `frames` samples of what this source plays into `out`, times `gain`, and advances.
    // With no `out` it only advances, ending clips exactly where mixing would.
    void MixInto(float* out, int frames, float gain);
    int MixerGroupIndex(const class AudioMixer& mixer);

private:
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        double position = 0;
        float volume = 1;
        float pitch = 1;
    };
    void Unregister();

    bool playing_ = false;
    double position_ = 0; // in samples of the clip
    std::vector<OneShot> oneShots_;
    bool registered_ = false;
    int groupIndex_ = 0;
    int groupVersion_ = -1;
};

} // namespace engine
