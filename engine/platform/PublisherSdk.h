#pragma once
// The publisher's SDK, as far as the game uses it: an initialisation state with its finished
// event, and four analytics events. Ours is local: each event becomes one JSON line appended to
// "analytics.jsonl" in the data folder, e.g. {"event":"level_started","level":3}.
//
// The SDK counts as initialised from the start of the process; tests can hold it in the
// "still initialising" state to exercise code that waits for it.

#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class PublisherSdk {
public:
    static constexpr const char* ANALYTICS_FILE_NAME = "analytics.jsonl";

    // Raised once, when a delayed initialisation finishes; on the main loop like everything else.
    static inline Event<> OnInitializationFinished;

    static bool IsInitialized() { return initialized_; }
    // Test seam: the SDK reports itself not initialised until FinishInitialization().
    static void DelayInitialization() { initialized_ = false; }
    // Ends a delayed initialisation and raises OnInitializationFinished; nothing when already done.
    static void FinishInitialization();
    // Back to the state of a fresh process (initialised, nobody listening); for tests.
    static void Reset();

    // `level` is the 1-based level number the game reports.
    static void LevelStarted(int level);
    static void LevelCompleted();
    // `reason` is free text, e.g. "Player base destroyed".
    static void LevelFailed(std::string_view reason);
    static void MainMenuLoaded();

private:
    static inline bool initialized_ = true;
};

} // namespace engine
