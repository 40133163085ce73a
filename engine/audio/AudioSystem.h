#pragma once
// The sound of an App: the mixer, every live AudioSource, and where the mix goes.
//
// At the end of every frame the system mixes as many samples as the frame's real time owes
// (735 at 60 frames a second) and hands them to its outputs: the sound device, when one was
// opened, and a WAV file, when one is being recorded. Mixing follows the frame clock rather
// than the device's, so a headless run records the same sound as a windowed one, only faster.
//
// Headless runs and tests open no device: the system still mixes (so sources end when their
// clips do) and sends the samples nowhere.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/App.h"

namespace engine {

class AudioSource;

// A place the mix goes to, sample by sample (mono, at AudioClip::SAMPLE_RATE).
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Write(const float* samples, int count) = 0;
};

// The sound device through SDL2_mixer; null with `error` when none can be opened.
std::unique_ptr<AudioOutput> OpenAudioDevice(std::string& error);

class AudioSystem : public Service {
public:
    // The current App's system, made (without a device) on first use.
    static AudioSystem& Get();

    explicit AudioSystem(App& app);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    AudioMixer& Mixer() { return mixer_; }

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    void SetDevice(std::unique_ptr<AudioOutput> device) { device_ = std::move(device); }
    bool HasDevice() const { return device_ != nullptr; }
    // Records everything mixed from now on; false with `error` naming the file.
    bool RecordTo(const std::string& path, std::string& error);
    bool StopRecording();

    // Mixes `count` samples of every source into `out` (overwritten) and advances them.
    void Render(float* out, int count);

private:
    void RenderOwedSamples();

    App& app_;
    AudioMixer mixer_;
    std::vector<AudioSource*> sources_;
    std::unique_ptr<AudioOutput> device_;
    WavWriter recording_;
    std::int64_t renderedSamples_ = 0;
    std::vector<float> buffer_;
    ListenerId frameEnd_ = 0;
};

} // namespace engine
