#include "engine/platform/AudioDeviceStart.h"

#include <chrono>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

AudioDeviceStart::AudioDeviceStart(App& app, Opener open) : app_(app) {
    opening_ = std::async(std::launch::async, [open = std::move(open)] {
        Opened opened;
        opened.device = open(opened.error);
        return opened;
    });
    frameEnd_ = app_.OnFrameEnd.SubscribeScoped([this] { TakeIfReady(); });
}

AudioDeviceStart::~AudioDeviceStart() {
    frameEnd_.Reset();
    if (opening_.valid()) {
        // Too late for this run: the device closes here, on the thread that owns the window.
        opening_.get();
    }
}

void AudioDeviceStart::TakeIfReady() {
    if (!opening_.valid() || opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return;
    }
    Opened opened = opening_.get();
    frameEnd_.Reset();
    if (opened.device) {
        AudioSystem* audio = app_.GetService<AudioSystem>();
        (audio ? *audio : app_.EmplaceService<AudioSystem>(app_)).SetDevice(std::move(opened.device));
    } else {
        Log::Warning(opened.error + "; the game plays without sound");
    }
}

} // namespace engine
