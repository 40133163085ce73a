/*
 * Connects the battle's pause panel, speed toggle and end-of-battle changes to the App's pause
 * holds and game speed. Buttons, the pause key and a loss of focus all lead to Pause or Resume,
 * which keep paused_, the hold and the panel in step. Start subscribes and applies the stored
 * speed; OnDestroy gives back the hold, the speed and the listeners whose ids were kept. The exits
 * resume first and then hand over to the level manager.
 */
#include "battle/BattlePauseUI.h"

#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelManager.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace lanefront {

namespace {
LevelManager* Level() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    return battle ? battle->LevelManager() : nullptr;
}
} // namespace

void BattlePauseUI::Start() {
    auto subscribe = [this](const engine::Ref<engine::Button>& button, void (BattlePauseUI::*handler)()) {
        if (button) {
            button->onClick.Subscribe(this, handler);
        }
    };
    subscribe(pauseButton, &BattlePauseUI::TogglePause);
    subscribe(resumeButton, &BattlePauseUI::Resume);
    subscribe(restartButton, &BattlePauseUI::Restart);
    subscribe(menuButton, &BattlePauseUI::BackToMenu);
    subscribe(speedButton, &BattlePauseUI::ToggleSpeed);
    if (panel) {
        panel->SetActive(false);
    }
    engine::Input& input = engine::Input::Get();
    // The input service can outlive this component, so its callbacks hold a Ref and do nothing
    // once the component is gone.
    engine::Ref<BattlePauseUI> self(this);
    keyBinding_ = input.BindKey(PAUSE_KEY, [self] {
        if (BattlePauseUI* pause = self.Get()) {
            pause->TogglePause();
        }
    });
    // Pause when the player looks away; coming back leaves the panel open for them to resume.
    focusListener_ = input.OnFocusChanged.Subscribe([self](bool focused) {
        // Pause, not TogglePause: losing the focus while already paused must not resume the
        // battle.
        if (BattlePauseUI* pause = self.Get(); pause && !focused) {
            pause->Pause();
        }
    });
    if (LevelManager* level = Level()) {
        // Kept so that OnDestroy unsubscribes from this same level without going through the
        // battle manager, which may be gone by then.
        level_ = level;
        resultListener_ = level->OnShowResult.Subscribe(this, &BattlePauseUI::OnResultShown);
    }
    SetSpeed(engine::Preferences::Current().GetInt(SPEED_PREFERENCE_KEY, 1));
}

void BattlePauseUI::OnDestroy() {
    engine::App& app = engine::App::Get();
    // Hold and speed belong to the App, so they would carry over into the next scene if they were
    // not reset here.
    app.ReleasePause(PAUSE_OWNER);
    app.SetGameSpeed(1);
    if (auto* input = app.GetService<engine::Input>()) {
        input->UnbindKey(keyBinding_);
        input->OnFocusChanged.Unsubscribe(focusListener_);
    }
    if (LevelManager* level = level_.Get()) {
        level->OnShowResult.Unsubscribe(resultListener_);
    }
}

// A missing level counts as not finished and a missing scene manager as not in transition, so a
// battle scene running without them can still be paused.
bool BattlePauseUI::CanPause() const {
    LevelManager* level = Level();
    if (level && level->IsGameFinished) {
        return false;
    }
    GameManager* game = GameManager::Instance();
    GameSceneManager* scenes = game ? game->GameSceneManager() : nullptr;
    return !(scenes && scenes->IsInTransition());
}

bool BattlePauseUI::Pause() {
    if (paused_) {
        return true;
    }
    if (!CanPause()) {
        return false;
    }
    paused_ = true;
    engine::App::Get().HoldPause(PAUSE_OWNER);
    if (panel) {
        panel->SetActive(true);
    }
    return true;
}

// Also runs when nothing is paused, since Restart and BackToMenu call it unconditionally.
void BattlePauseUI::Resume() {
    paused_ = false;
    engine::App::Get().ReleasePause(PAUSE_OWNER);
    if (panel) {
        panel->SetActive(false);
    }
}

void BattlePauseUI::TogglePause() {
    if (paused_) {
        Resume();
    } else {
        Pause();
    }
}

void BattlePauseUI::Restart() {
    // The hold is let go before the level manager acts, so the scene change does not start under
    // this component's pause.
    Resume();
    if (LevelManager* level = Level()) {
        level->Retry();
    }
}

void BattlePauseUI::BackToMenu() {
    Resume();
    if (LevelManager* level = Level()) {
        level->BackToMainMenu();
    }
}

int BattlePauseUI::Speed() const {
    return engine::App::Get().GameSpeed();
}

void BattlePauseUI::SetSpeed(int speed) {
    speed = speed == FAST_SPEED ? FAST_SPEED : 1; // a stored value from elsewhere counts as 1x
    engine::App::Get().SetGameSpeed(speed);
    engine::Preferences& prefs = engine::Preferences::Current();
    // Written only on a change. With nothing stored, choosing 1x writes nothing; a stored 3 is
    // played as 1x and overwritten with 1.
    if (prefs.GetInt(SPEED_PREFERENCE_KEY, 1) != speed) {
        prefs.SetInt(SPEED_PREFERENCE_KEY, speed);
    }
    ShowSpeed();
}

void BattlePauseUI::ShowSpeed() {
    if (speedText) {
        speedText->text = Speed() == FAST_SPEED ? "2x" : "1x";
    }
}

// The battle has ended: the result screen has the ways out, and a win froze time itself.
void BattlePauseUI::OnResultShown(bool win) {
    // Resume also closes the panel, which would otherwise stay open along with the result screen.
    if (paused_) {
        Resume();
    }
    if (pauseButton) {
        pauseButton->GetGameObject().SetActive(false);
    }
    if (engine::CanvasGroup* hand = handGroup.Get()) {
        hand->alpha = endedHandAlpha;
        hand->interactable = false;
    }
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    GameplayPlayerInfo* cash = battle ? battle->GameplayPlayerInfo() : nullptr;
    if (engine::Text* kept = coinsKeptText.Get(); kept && !win) {
        kept->text = engine::Format(COINS_KEPT_FORMAT, cash ? cash->GetSoftCurrencyPerEnemiesKilled() : 0);
    }
}

} // namespace lanefront
