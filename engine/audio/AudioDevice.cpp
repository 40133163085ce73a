// The sound device through SDL2_mixer. The game mixes on its own frame clock (AudioSystem); the
// device's thread only drains what the frames have mixed, through a small queue.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace engine {
namespace {

class SdlMixerDevice final : public AudioOutput {
public:
    // Frames are mixed 60 times a second and the device asks for 1024 samples at a time: start
    // draining once this much is queued, so the two clocks never meet at an empty queue.
    static constexpr std::size_t PREBUFFER = 2048;
    // More than this queued means the frames ran ahead (a burst of fast steps): drop the oldest.
    static constexpr std::size_t MAX_QUEUED = AudioClip::SAMPLE_RATE / 4;

    SdlMixerDevice() = default;
    ~SdlMixerDevice() override {
        if (open_) {
            Mix_HookMusic(nullptr, nullptr);
            Mix_CloseAudio();
        }
        if (initialised_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    SdlMixerDevice(const SdlMixerDevice&) = delete;
    SdlMixerDevice& operator=(const SdlMixerDevice&) = delete;

    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = std::string("no audio device: ") + SDL_GetError();
            return false;
        }
        initialised_ = true;
        // No format change allowed: SDL converts, so the queue always holds 44.1 kHz.
        if (Mix_OpenAudioDevice(AudioClip::SAMPLE_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
            error = std::string("the audio device cannot be opened: ") + Mix_GetError();
            return false;
        }
        open_ = true;
        Mix_HookMusic(&SdlMixerDevice::Fill, this);
        return true;
    }

    void Write(const float* samples, int count) override {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int i = 0; i < count; ++i) {
            float s = std::clamp(samples[i], -1.0f, 1.0f);
            queue_.push_back(static_cast<std::int16_t>(s * 32767.0f));
        }
        if (queue_.size() - head_ > MAX_QUEUED) {
            head_ = queue_.size() - MAX_QUEUED;
        }
        if (head_ > 65536) {
            queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
            head_ = 0;
        }
    }

private:
    static void Fill(void* self, Uint8* stream, int bytes) {
        static_cast<SdlMixerDevice*>(self)->FillStereo(reinterpret_cast<std::int16_t*>(stream),
                                                       static_cast<std::size_t>(bytes) / 4);
    }
    void FillStereo(std::int16_t* out, std::size_t frames) {
        std::lock_guard<std::mutex> lock(mutex_);
        std::size_t queued = queue_.size() - head_;
        if (!draining_ && queued >= PREBUFFER) {
            draining_ = true;
        }
        for (std::size_t i = 0; i < frames; ++i) {
            std::int16_t s = 0;
            if (draining_ && head_ < queue_.size()) {
                s = queue_[head_++];
            } else {
                draining_ = false; // ran dry: wait for a fresh cushion
            }
            out[2 * i] = s;
            out[2 * i + 1] = s;
        }
    }

    std::mutex mutex_;
    std::vector<std::int16_t> queue_;
    std::size_t head_ = 0;
    bool draining_ = false;
    bool initialised_ = false;
    bool open_ = false;
};

} // namespace

std::unique_ptr<AudioOutput> OpenAudioDevice(std::string& error) {
    auto device = std::make_unique<SdlMixerDevice>();
    if (!device->Open(error)) {
        return nullptr;
    }
    return device;
}

} // namespace engine
