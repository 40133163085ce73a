#include "engine/platform/PublisherSdk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/storage/FileStorage.h"

namespace engine {
namespace {

// Analytics must never stop the game: a failure is a warning in the log and the event is lost.
void Record(const nlohmann::ordered_json& event) {
    std::string line = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    auto path = FileStorage::Resolve(PublisherSdk::ANALYTICS_FILE_NAME);
    if (!path) {
        Log::Warning("cannot record the analytics event " + event.dump() + ": " + path.Error());
        return;
    }
    std::string error;
    int fd = ::open(path.Value().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
    } else {
        // One write per line so a crash can cut at most the last line short.
        ssize_t n;
        do {
            n = ::write(fd, line.data(), line.size());
        } while (n < 0 && errno == EINTR);
        if (n != static_cast<ssize_t>(line.size())) {
            error = n < 0 ? std::strerror(errno) : "the line was written only in part";
        }
        ::close(fd);
    }
    if (!error.empty()) {
        Log::Warning("cannot record the analytics event " + event.dump() + " in '" + path.Value().string() +
                     "': " + error);
    }
}

} // namespace

void PublisherSdk::FinishInitialization() {
    if (initialized_) {
        return;
    }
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
