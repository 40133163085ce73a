// The sound device opened beside the start-up: the frames run while it opens, the mixer gets it
// at the end of the first frame that finds it ready, a failed open leaves the game without a
// device, and a run that ends first waits for the open and closes what it opened.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/AudioDeviceStart.h"
#include "tests/engine/core/Stepping.h"

namespace engine {
namespace {

struct DeviceCounts {
    std::atomic<int> samples{0};
    std::atomic<bool> closed{false};
};

class CountingOutput final : public AudioOutput {
public:
    explicit CountingOutput(DeviceCounts& counts) : counts_(counts) {}
    ~CountingOutput() override { counts_.closed = true; }
    void Write(const float*, int count) override { counts_.samples += count; }

private:
    DeviceCounts& counts_;
};

// An opener held at a gate until the test lets it finish, as a slow driver would be.
struct GatedOpener {
    std::promise<void> gate;
    std::shared_future<void> opened = gate.get_future().share();
    DeviceCounts counts;
    bool fails = false;
    AudioDeviceStart::Opener Opener() {
        return [this](std::string& error) -> std::unique_ptr<AudioOutput> {
            opened.wait();
            if (fails) {
                error = "no audio device: none here";
                return nullptr;
            }
            return std::make_unique<CountingOutput>(counts);
        };
    }
};

// Frames until the open has been handed over; a frame waits a little so the thread can finish.
int FramesUntilDone(App& app, const AudioDeviceStart& start) {
    return enginetest::StepFramesUntil(
        app,
        [&] {
            if (!start.Done()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return start.Done();
        },
        10000);
}

TEST(AudioDeviceStartTest, FramesRunWhileTheDeviceOpensAndTheMixerGetsItOnceReady) {
    App app;
    AudioSystem& audio = AudioSystem::Get();
    GatedOpener opener;
    auto& start = app.EmplaceService<AudioDeviceStart>(app, opener.Opener());
    enginetest::StepFrames(app, 5);
    EXPECT_FALSE(start.Done());
    EXPECT_FALSE(audio.HasDevice()) << "the game runs without a device while it opens";

    opener.gate.set_value();
    ASSERT_GT(FramesUntilDone(app, start), 0);
    ASSERT_TRUE(audio.HasDevice());
    int before = opener.counts.samples;
    enginetest::StepFrames(app, 2);
    EXPECT_EQ(opener.counts.samples - before, 2 * AudioClip::SAMPLE_RATE / 60)
        << "the frames' mix goes to the device from then on";
}

TEST(AudioDeviceStartTest, AFailedOpenLeavesTheGameWithoutADevice) {
    App app;
    AudioSystem& audio = AudioSystem::Get();
    GatedOpener opener;
    opener.fails = true;
    auto& start = app.EmplaceService<AudioDeviceStart>(app, opener.Opener());
    opener.gate.set_value();
    ASSERT_GT(FramesUntilDone(app, start), 0);
    EXPECT_FALSE(audio.HasDevice());
    enginetest::StepFrames(app, 2); // and the frames go on
}

TEST(AudioDeviceStartTest, ARunThatEndsFirstWaitsForTheOpenAndClosesTheDevice) {
    GatedOpener opener;
    // The driver finishes only once the App is (most likely) already going away.
    std::thread late([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opener.gate.set_value();
    });
    {
        App app;
        AudioSystem& audio = AudioSystem::Get();
        app.EmplaceService<AudioDeviceStart>(app, opener.Opener());
        enginetest::StepFrames(app, 1);
        EXPECT_FALSE(audio.HasDevice());
    }
    late.join();
    EXPECT_TRUE(opener.counts.closed) << "the device opened too late was closed with the run";
    EXPECT_EQ(opener.counts.samples, 0);
}

} // namespace
} // namespace engine
