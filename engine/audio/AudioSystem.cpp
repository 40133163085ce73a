#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace engine {
namespace {

// Above this level the mix is bent smoothly toward 1 instead of being cut off: a burst of
// explosions gets louder without crackling.
constexpr float KNEE = 0.85f;

float SoftLimit(float x) {
    float a = std::fabs(x);
    if (a <= KNEE) {
        return x;
    }
    float over = (a - KNEE) / (1 - KNEE);
    float bent = KNEE + (1 - KNEE) * std::tanh(over);
    return x < 0 ? -bent : bent;
}

std::int64_t SamplesAt(double seconds) {
    return std::llround(seconds * AudioClip::SAMPLE_RATE);
}

} // namespace

AudioSystem& AudioSystem::Get() {
    App& app = App::Get();
    if (auto* audio = app.GetService<AudioSystem>()) {
        return *audio;
    }
    return app.EmplaceService<AudioSystem>(app);
}

AudioSystem::AudioSystem(App& app) : app_(app), renderedSamples_(SamplesAt(app.RealTime())) {
    frameEnd_ = app_.OnFrameEnd.Subscribe([this] { RenderOwedSamples(); });
}

AudioSystem::~AudioSystem() {
    app_.OnFrameEnd.Unsubscribe(frameEnd_);
    StopRecording();
    device_.reset();
}

void AudioSystem::Register(AudioSource& source) {
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) {
        sources_.push_back(&source);
    }
}

void AudioSystem::Unregister(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

bool AudioSystem::RecordTo(const std::string& path, std::string& error) {
    return recording_.Open(path, AudioClip::SAMPLE_RATE, error);
}

bool AudioSystem::StopRecording() {
    return recording_.Close();
}

void AudioSystem::Render(float* out, int count) {
    std::fill(out, out + count, 0.0f);
    // A source may stop another while mixing (never today), so walk a copy.
    std::vector<AudioSource*> sources = sources_;
    for (AudioSource* source : sources) {
        if (!source->IsPlaying()) {
            continue;
        }
        float gain = mixer_.Gain(source->MixerGroupIndex(mixer_));
        source->MixInto(out, count, gain);
    }
    for (int i = 0; i < count; ++i) {
        out[i] = SoftLimit(out[i]);
    }
}

void AudioSystem::RenderOwedSamples() {
    std::int64_t due = SamplesAt(app_.RealTime());
    auto count =
        static_cast<int>(std::clamp<std::int64_t>(due - renderedSamples_, 0, AudioClip::SAMPLE_RATE));
    renderedSamples_ = due;
    if (count == 0) {
        return;
    }
    // Headless and not recording, nobody hears the mix: the sources only move on, so sounds
    // still end when they would (the effect pools wait for that), at a fraction of the cost.
    if (!device_ && !recording_.IsOpen()) {
        for (AudioSource* source : sources_) {
            if (source->IsPlaying()) {
                source->MixInto(nullptr, count, 0);
            }
        }
        return;
    }
    buffer_.resize(static_cast<std::size_t>(count));
    Render(buffer_.data(), count);
    if (device_) {
        device_->Write(buffer_.data(), count);
    }
    recording_.Write(buffer_.data(), count);
}

} // namespace engine
