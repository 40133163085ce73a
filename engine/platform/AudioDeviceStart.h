#pragma once
// Opens the sound device beside the start-up instead of in front of it. Opening can take a
// while for reasons of the machine, not the game (with no sound card, SDL gives up on ALSA only
// after waiting out its hot-plug thread: 100 ms), and the first frames need no sound. The
// device is opened on a thread of its own and handed to the mixer at the end of the first frame
// that finds it ready; until then the mixer runs as it does with no device (the sources move on,
// nothing is heard), and a device that cannot be opened is a warning, as before.
//
// Made after the window, so it goes before it: a run that ends while the device is still being
// opened waits for the open there and closes the device, and SDL is never set up and torn down
// on two threads at once.

#include <functional>
#include <future>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"

namespace engine {

class AudioDeviceStart : public Service {
public:
    // Opens the device (null with a reason when there is none); called on the opening thread.
    using Opener = std::function<std::unique_ptr<AudioOutput>(std::string& error)>;

    AudioDeviceStart(App& app, Opener open);
    ~AudioDeviceStart() override;
    AudioDeviceStart(const AudioDeviceStart&) = delete;
    AudioDeviceStart& operator=(const AudioDeviceStart&) = delete;

    // True once the open has finished and its result was handed over (or warned about).
    bool Done() const { return !opening_.valid(); }

private:
    struct Opened {
        std::unique_ptr<AudioOutput> device;
        std::string error;
    };
    void TakeIfReady();

    App& app_;
    std::future<Opened> opening_;
    Subscription frameEnd_;
};

} // namespace engine
