#pragma once
// --record FILE and --replay FILE: a game written down as JSON lines, and played again from them.
//
//   {"kind":"header","version":"0.1.0","assets":"<hash>","seed":7,"sets":[...],"save":<record text or null>,
//    "preferences":<preferences text or null>}
//   {"kind":"pointer","frame":312,"type":"down","pointer":1000,"synthetic":true,"path":"Canvas/Hand/Card#1",
//    "u":0.5,"v":0.5}
//   {"kind":"key","frame":400,"key":"1"}
//   {"kind":"focus","frame":420,"focused":false}   the window lost its focus (a battle pauses)
//   {"kind":"check","frame":360,"scene":"02 - Gameplay","random":"...","save":"...","battleTime":"4.25",...}
//   {"kind":"end","frame":4000}
//
// Inputs are taken where every input of the game passes, so nothing has to be wired by hand: each
// pointer event as the UI receives it (the element it hits, by its object path, and where on the
// element, so a replay in another window size or headless still lands on it), whether it is a
// finger's or a synthetic tap (the bot's), every key press that acts, and the window's focus
// changes (losing focus pauses a battle). A replay mutes the
// device, feeds the recorded events in at their frames, and compares a checksum of the game at
// every whole second of game time: the first field that differs names the frame and stops it.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/App.h"
#include "engine/input/Pointer.h"

namespace app {

struct ReplayHeader {
    std::string version;
    std::string assetsHash;
    std::uint64_t seed = 0;
    std::vector<std::string> sets;          // the --set overrides of the recorded run
    std::optional<std::string> save;        // the save record's text at the start; none for a fresh install
    std::optional<std::string> preferences; // the preferences file's text at the start
};

// The checksum of the game at one frame: named fields, compared in order.
using ReplayChecksum = std::vector<std::pair<std::string, std::string>>;
ReplayChecksum CaptureChecksum(engine::App& game);

// The path of an object from its scene's top ("Canvas/Hand/Card#1"): names joined by "/", with
// "#k" after a name that k earlier siblings share. Empty for null.
std::string ObjectPath(const engine::GameObject* object);
engine::GameObject* FindByObjectPath(engine::App& game, const std::string& path);

// The save and preferences of the current data folder, as a recording starts from them.
void ReadStartingState(ReplayHeader& header);
// Writes them into the current data folder (a fresh one), as a replay starts from them.
bool WriteStartingState(const ReplayHeader& header, std::string& error);

class ReplayRecorder {
public:
    ~ReplayRecorder();
    bool Open(const std::string& path, const ReplayHeader& header, std::string& error);
    void Watch(engine::App& game);
    // Writes the end line; the file is complete.
    void Finish();

private:
    void Line(const std::string& json);
    std::FILE* file_ = nullptr;
    engine::App* game_ = nullptr;
    engine::App::HookId hook_ = 0;
    std::uint64_t keyListener_ = 0, focusListener_ = 0, frameListener_ = 0;
    long long lastSecond_ = -1;
};

class ReplayPlayer {
public:
    ~ReplayPlayer();
    // Reads the whole file. False with `error` naming the line and what is wrong.
    bool Load(const std::string& path, std::string& error);
    const ReplayHeader& Header() const { return header_; }
    std::uint64_t EndFrame() const { return endFrame_; }

    // Mutes the device and plays the recorded inputs into `game` from now on.
    void Watch(engine::App& game);
    void Stop();

    bool Diverged() const { return !divergence_.empty(); }
    // "frame 1260 (21.0 s of game time): cash differs: recorded 40, replayed 60"
    const std::string& Divergence() const { return divergence_; }
    size_t ChecksMatched() const { return checksMatched_; }
    size_t InputsPlayed() const { return inputsPlayed_; }

private:
    struct Input {
        std::uint64_t frame = 0;
        bool isKey = false;
        bool isFocus = false; // the window gained (focused) or lost its focus
        bool focused = true;
        std::string key;
        engine::PointerEvent event;
        bool synthetic = false;
        std::string path;
        float u = 0, v = 0;
    };
    struct Check {
        std::uint64_t frame = 0;
        ReplayChecksum fields;
    };
    void Inject();
    void Compare();
    void Diverge(const std::string& what);

    ReplayHeader header_;
    std::vector<Input> inputs_;
    std::vector<Check> checks_;
    std::uint64_t endFrame_ = 0;
    size_t nextInput_ = 0, nextCheck_ = 0, checksMatched_ = 0, inputsPlayed_ = 0;
    std::string divergence_;
    engine::App* game_ = nullptr;
    std::uint64_t frameListener_ = 0;
};

} // namespace app
