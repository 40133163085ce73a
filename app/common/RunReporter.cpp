#include "app/common/RunReporter.h"

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Window.h"
#include "persistence/AESDataStorer.h"

namespace app {

RunReporter::~RunReporter() {
    Stop();
    if (file_) {
        std::fclose(file_);
    }
}

bool RunReporter::Open(const std::string& path) {
    path_ = path;
    // A pipe's reader may leave mid-run (`--report >(head)`): the write then fails with EPIPE,
    // logged once like a full disk, instead of the signal ending the game.
    std::signal(SIGPIPE, SIG_IGN);
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error_ = "cannot write the report '" + path + "': " + std::strerror(errno);
        return false;
    }
    // Opening is not writing: a full disk (or /dev/full) only says no to the first byte. Try one
    // now, so the run does not end with an empty report and no word. A file is emptied again; a
    // device (a terminal) keeps a blank line; a pipe is not tried, its reader may parse every line.
    struct stat info {};
    int fd = ::fileno(file_);
    if (::fstat(fd, &info) == 0 && (S_ISREG(info.st_mode) || S_ISCHR(info.st_mode))) {
        if (std::fputc('\n', file_) == EOF || std::fflush(file_) != 0) {
            error_ = "cannot write the report '" + path + "': " + std::strerror(errno);
            std::fclose(file_);
            file_ = nullptr;
            return false;
        }
        if (S_ISREG(info.st_mode) && (::ftruncate(fd, 0) != 0 || std::fseek(file_, 0, SEEK_SET) != 0)) {
            error_ = "cannot write the report '" + path + "': " + std::strerror(errno);
            std::fclose(file_);
            file_ = nullptr;
            return false;
        }
    }
    return true;
}

void RunReporter::Watch(engine::App& game) {
    game_ = &game;
    sceneListener_ = game.Scenes().OnSceneLoaded.Subscribe([this](const engine::SceneInfo& scene) {
        Write("scene", "\"index\":" + std::to_string(scene.buildIndex) +
                           ",\"name\":" + nlohmann::json(scene.name).dump());
    });
    saveListener_ = QuillPackage::DatabaseAndData::AESDataStorer::OnFileWritten().Subscribe(
        [this](const std::string&, std::size_t bytes) {
            Write("save", "\"bytes\":" + std::to_string(bytes));
        });
    hapticListener_ = engine::Haptics::Get().OnPulse.Subscribe([this] { Write("haptic"); });
    // Start-up is measured to here: with a window, to the first frame the display was given.
    auto firstFrame = [this](bool window) {
        return [this, window] {
            firstFrameListener_.Reset();
            Write("first_frame", std::string("\"window\":") + (window ? "true" : "false"));
        };
    };
    if (auto* window = game.GetService<engine::Window>()) {
        firstFrameListener_ = window->OnFramePresented.SubscribeScoped(firstFrame(true));
    } else {
        firstFrameListener_ = game.OnFrameEnd.SubscribeScoped(firstFrame(false));
    }
}

void RunReporter::Stop() {
    firstFrameListener_.Reset();
    if (game_) {
        if (auto* haptics = game_->GetService<engine::Haptics>()) {
            haptics->OnPulse.Unsubscribe(hapticListener_);
        }
        game_->Scenes().OnSceneLoaded.Unsubscribe(sceneListener_);
        game_ = nullptr;
    }
    if (saveListener_) {
        QuillPackage::DatabaseAndData::AESDataStorer::OnFileWritten().Unsubscribe(saveListener_);
        saveListener_ = 0;
    }
}

void RunReporter::Write(const std::string& event, const std::string& fields) {
    if (!file_) {
        return;
    }
    // To the millisecond: the fixed step's sums (65.44999999999757) read as what they are.
    auto millis = [](double seconds) { return std::round(seconds * 1000.0) / 1000.0; };
    double t = millis(std::chrono::duration<double>(std::chrono::steady_clock::now() - launch_).count());
    double gameTime = game_ ? millis(game_->GameTime()) : 0.0;
    std::string line = "{\"event\":" + nlohmann::json(event).dump() + ",\"t\":" + nlohmann::json(t).dump() +
                       ",\"game\":" + nlohmann::json(gameTime).dump() + (fields.empty() ? "" : "," + fields) +
                       "}\n";
    // A run that is killed still leaves every line written so far.
    if ((std::fputs(line.c_str(), file_) == EOF || std::fflush(file_) != 0) && !writeFailed_) {
        // Once: a full disk would otherwise say so on every line. The run itself goes on.
        writeFailed_ = true;
        engine::Log::Error("cannot write the report '" + path_ + "': " + std::strerror(errno) +
                           "; the run goes on, the report stops here");
    }
}

} // namespace app
