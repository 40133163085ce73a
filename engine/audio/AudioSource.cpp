#include "engine/audio/AudioSource.h"

#include <cmath>
#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"

namespace engine {
namespace {

// Linear interpolation between neighbouring samples; false once past the end.
bool SampleAt(const std::vector<float>& samples, double position, bool loop, float& out) {
    const auto size = static_cast<double>(samples.size());
    if (samples.empty()) {
        return false;
    }
    if (position >= size) {
        if (!loop) {
            return false;
        }
        position = std::fmod(position, size);
    }
    const auto i = static_cast<std::size_t>(position);
    const auto frac = static_cast<float>(position - static_cast<double>(i));
    std::size_t next = i + 1;
    if (next >= samples.size()) {
        // The last sample has no right-hand neighbour: a loop blends towards the first sample to
        // join the seam, a single play holds the last value.
        next = loop ? 0 : i;
    }
    out = samples[i] + (samples[next] - samples[i]) * frac;
    return true;
}

// Where SampleAt gives up, without reading a sample.
bool PastEnd(std::size_t size, double position, bool loop) {
    return size == 0 || (!loop && position >= static_cast<double>(size));
}

// Moves an unheard play position on by `frames` steps of `step` samples exactly as the mixing
// loop does; false when the sound ends on the way. At the usual pitch of 1 from a whole sample
// every addition is exact, so the end is found by arithmetic instead of a loop per sample: a
// headless battle spent a sixteenth of its time stepping positions one sample at a time.
bool AdvanceUnheard(double& position, std::size_t size, bool loop, int frames, double step) {
    const auto length = static_cast<double>(size);
    if (step == 1.0 && size > 0 && frames >= 0 && position >= 0 && position < length &&
        position == std::floor(position)) {
        const auto at = static_cast<std::int64_t>(position);
        const auto n = static_cast<std::int64_t>(size);
        if (loop) {
            position = static_cast<double>((at + frames) % n);
            return true;
        }
        if (n - at < frames) {
            return false;
        }
        position = static_cast<double>(at + frames);
        return true;
    }
    for (int i = 0; i < frames; ++i) {
        if (PastEnd(size, position, loop)) {
            return false;
        }
        position += step;
        if (loop && position >= length) {
            position -= length;
        }
    }
    return true;
}

} // namespace

// Only the settings are copied. The copy starts silent and unregistered, and its groupVersion_ of
// -1 forces a fresh group lookup.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      outputAudioMixerGroup(other.outputAudioMixerGroup) {}

AudioSource::~AudioSource() {
    Unregister();
}

void AudioSource::Awake() {
    AudioSystem::Get().Register(*this);
    registered_ = true;
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Unregister();
}

void AudioSource::Unregister() {
    // Makes the destructor's call harmless after OnDestroy has already run.
    if (!registered_) {
        return;
    }
    registered_ = false;
    if (App* app = App::Current()) {
        if (auto* audio = app->GetService<AudioSystem>()) {
            audio->Unregister(*this);
        }
    }
}

void AudioSource::Play() {
    if (!clip) {
        return;
    }
    playing_ = true;
    position_ = 0;
}

void AudioSource::Stop() {
    playing_ = false;
    position_ = 0;
    oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip || !IsActiveAndEnabled()) {
        return;
    }
    if (oneShots_.size() >= MAX_ONE_SHOTS) {
        oneShots_.erase(oneShots_.begin());
    }
    oneShots_.push_back({std::move(oneShotClip), 0, volume * volumeScale, pitch});
}

double AudioSource::Time() const {
    return position_ / AudioClip::SAMPLE_RATE;
}

int AudioSource::MixerGroupIndex(const AudioMixer& mixer) {
    if (groupVersion_ != mixer.Version()) {
        groupIndex_ = mixer.FindGroup(outputAudioMixerGroup);
        groupVersion_ = mixer.Version();
    }
    return groupIndex_;
}

void AudioSource::MixInto(float* out, int frames, float gain) {
    const double step = pitch > 0 ? static_cast<double>(pitch) : 0.0;
    // Unheard, a clip's samples are never made: its length is all that counts.
    static const std::vector<float> unheard;
    if (playing_ && clip && !out) {
        if (!AdvanceUnheard(position_, clip->SampleCount(), loop, frames, step)) {
            playing_ = false;
            position_ = 0;
        }
    } else if (playing_ && clip) {
        const std::vector<float>& samples = out ? clip->Samples() : unheard;
        const std::size_t count = out ? samples.size() : clip->SampleCount();
        const auto size = static_cast<double>(count);
        const float g = gain * volume;
        for (int i = 0; i < frames; ++i) {
            float s = 0;
            if (out ? !SampleAt(samples, position_, loop, s) : PastEnd(count, position_, loop)) {
                playing_ = false;
                position_ = 0;
                break;
            }
            if (out) {
                out[i] += s * g;
            }
            position_ += step;
            if (loop && position_ >= size) {
                position_ -= size;
            }
        }
    }
    for (std::size_t k = 0; k < oneShots_.size();) {
        OneShot& shot = oneShots_[k];
        const std::vector<float>& samples = out ? shot.clip->Samples() : unheard;
        const std::size_t size = out ? samples.size() : shot.clip->SampleCount();
        const float g = gain * shot.volume;
        const double shotStep = shot.pitch > 0 ? static_cast<double>(shot.pitch) : 0.0;
        bool ended = false;
        if (!out) {
            ended = !AdvanceUnheard(shot.position, size, false, frames, shotStep);
        }
        for (int i = 0; out && i < frames; ++i) {
            float s = 0;
            if (out ? !SampleAt(samples, shot.position, false, s) : PastEnd(size, shot.position, false)) {
                ended = true;
                break;
            }
            if (out) {
                out[i] += s * g;
            }
            shot.position += shotStep;
        }
        if (ended || shotStep == 0) {
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
}

} // namespace engine
