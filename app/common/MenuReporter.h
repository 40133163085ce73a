#pragma once
// The run report's lines of the menu:
//   {"event":"menu","tab":"states"|"units"}            each tab opened
//   {"event":"unit_upgrade","unit":"<UnitClass>","level":<level reached>}
//   {"event":"buy_cards","quantity":<n>,"cost":<price paid>,"cards":["<UnitClass>",...]}
//   {"event":"unlock","unit":"<UnitClass>"}           each kind the player gets, the first one too
// It listens to the menu's objects each time the menu scene loads, and to the player database.

#include "engine/core/Event.h"

namespace engine {
class App;
struct SceneInfo;
} // namespace engine

namespace app {

class RunReporter;

class MenuReporter {
public:
    explicit MenuReporter(RunReporter& reporter) : reporter_(reporter) {}
    ~MenuReporter();
    MenuReporter(const MenuReporter&) = delete;
    MenuReporter& operator=(const MenuReporter&) = delete;

    // Until Stop(), which must come before `game` is destroyed.
    void Watch(engine::App& game);
    void Stop();

private:
    void OnSceneLoaded();

    RunReporter& reporter_;
    engine::App* game_ = nullptr;
    engine::ListenerId sceneListener_ = 0;
    engine::ListenerId unlockListener_ = 0;
    // The database lives for the whole run; the menu's objects die with their scene, and their
    // events with them, so only the database's listener is taken back.
    void* database_ = nullptr;
};

} // namespace app
