/*
 * Turns game milestones into JSON lines on disk and keeps a flag for the initialisation state. The
 * event methods build a small object and hand it to Record(), which resolves the path and appends
 * the line.
 */
#include "engine/platform/PublisherSdk.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/FileStorage.h"

namespace engine {
namespace {

// Analytics must never stop the game: a failure is a warning in the log and the event is lost.
void Record(const nlohmann::ordered_json& event) {
    // The replace handler substitutes U+FFFD for invalid UTF-8 in a free-text reason, where the
    // default handler would throw.
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    auto path = FileStorage::Resolve(PublisherSdk::ANALYTICS_FILE_NAME);
    if (!path) {
        Log::Warning("cannot record the analytics event " + event.dump() + ": " + path.Error());
        return;
    }
    if (Status written = FileStorage::Append(path.Value(), line); !written) {
        Log::Warning("cannot record the analytics event " + event.dump() + ": " + written.Error());
    }
}

} // namespace

void PublisherSdk::FinishInitialization() {
    if (initialized_) {
        return;
    }
    // Set before the event is raised, so a listener that asks IsInitialized() already gets true.
    initialized_ = true;
    OnInitializationFinished.Invoke();
}

void PublisherSdk::Reset() {
    initialized_ = true;
    OnInitializationFinished.Clear();
}

void PublisherSdk::LevelStarted(int level) {
    Record({{"event", "level_started"}, {"level", level}});
}
void PublisherSdk::LevelCompleted() {
    Record({{"event", "level_completed"}});
}
void PublisherSdk::LevelFailed(std::string_view reason) {
    Record({{"event", "level_failed"}, {"reason", std::string(reason)}});
}
void PublisherSdk::MainMenuLoaded() {
    Record({{"event", "main_menu_loaded"}});
}

} // namespace engine
