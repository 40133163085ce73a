#pragma once
// The battle screen's pause and speed controls.
//
// Pause: the pause button, Escape and the window losing the player's attention freeze the
// battle and open the pause panel (resume, restart, menu). The freeze is a pause hold on the
// App (PAUSE_OWNER), not a write of the time scale, so it combines with the scale's other users
// instead of fighting them (App.h): a choice screen or a tutorial prompt that closes during a
// pause leaves the battle paused; a resume while one is open leaves it frozen behind it; a
// scene change (restart, menu, or any other) takes the battle scene, and this component with
// it, which lets go of its hold. After the battle has ended (the result screen is open) and
// while the clouds of a scene change cover the screen there is nothing to pause: the pause
// does not open.
//
// Speed: the 1x / 2x toggle runs one or two fixed steps per step real time owes (the App's game
// speed, as --speed does), so a battle plays the same at either speed. The choice is kept in
// the preferences under SPEED_PREFERENCE_KEY and applies from the next battle on too; leaving
// the battle puts the game back at 1x, so menus never run fast.
//
// When the battle ends the pause button goes (the result screen has the ways out), the hand
// behind the result screen is dimmed (it cannot be tapped any more, so it must not look lit)
// and, after a loss, the result screen says that the coins from kills were kept.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
} // namespace engine

namespace lanefront {

class LevelManager;

class BattlePauseUI : public engine::Component {
    LF_COMPONENT(BattlePauseUI)
public:
    static constexpr const char* PAUSE_OWNER = "battle pause";
    static constexpr const char* SPEED_PREFERENCE_KEY = "battleSpeed"; // 1 or 2
    static constexpr const char* PAUSE_KEY = "Escape";
    static constexpr int FAST_SPEED = 2;

    engine::Ref<engine::Button> pauseButton;
    engine::Ref<engine::GameObject> panel; // shown while paused
    engine::Ref<engine::Button> resumeButton;
    engine::Ref<engine::Button> restartButton;
    engine::Ref<engine::Button> menuButton;
    engine::Ref<engine::Button> speedButton;
    engine::Ref<engine::Text> speedText;        // "1x" or "2x"
    engine::Ref<engine::CanvasGroup> handGroup; // dimmed once the battle has ended
    float endedHandAlpha = 0.35f;
    engine::Ref<engine::Text> coinsKeptText; // on the lose panel
    static constexpr const char* COINS_KEPT_FORMAT = "You keep the {0} coins from kills";

    void Start() override;
    void OnDestroy() override;

    // Opens the pause; false (and nothing changes) when there is nothing to pause.
    bool Pause();
    void Resume();
    bool IsPaused() const { return paused_; }
    void TogglePause();
    // Restart and menu: leave the pause, then the level manager's exits.
    void Restart();
    void BackToMenu();

    int Speed() const;
    void SetSpeed(int speed); // 1 or FAST_SPEED; kept in the preferences
    void ToggleSpeed() { SetSpeed(Speed() == 1 ? FAST_SPEED : 1); }

private:
    bool CanPause() const;
    void ShowSpeed();
    void OnResultShown(bool win);

    bool paused_ = false;
    engine::Ref<LevelManager> level_;
    std::uint64_t keyBinding_ = 0;
    engine::ListenerId focusListener_ = 0;
    engine::ListenerId resultListener_ = 0;
};

} // namespace lanefront
