#pragma once
// Runs the level: both bases' health, the state texts, the battle clock, the enemy timetable,
// and the end of the battle when a base falls (progress, rewards, result screen).

#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Text;
}

namespace lanefront {

class LevelData;
class ResultUI;
class SoftCurrencyView;
class TimerDisplay;

class LevelManager : public engine::Component {
    LF_COMPONENT(LevelManager)
public:
    static constexpr const char* LEVEL_FAILED_REASON = "Player base destroyed";

    // "UI"
    engine::Ref<ResultUI> resultUI;
    engine::Ref<TimerDisplay> timerDisplay;
    engine::Ref<engine::Text> currentStateName;
    engine::Ref<engine::Text> lastStateName;
    engine::Ref<lanefront::SoftCurrencyView> softCurrencyView;
    lanefront::SoftCurrencyView* SoftCurrencyView() const;
    // "Debug"
    const LevelData* debugLevelData = nullptr; // played when no level is selected

    float ElapsedTime = 0; // seconds of battle time
    bool IsTimeStopped = false;
    bool IsGameFinished = false;

    engine::Event<> OnPlayerWinCallback;
    // Raised where the result screen opens, with true for a win.
    engine::Event<bool> OnShowResult;

    const LevelData* CurrentLevelData() const;

    void Update() override;

    void Initialize() {
        InitializeBases();
        InitializeStateMenus();
    }
    void InitializeBases();
    void InitializeStateMenus();
    void InitializeEnemies();
    void SetStatesTextColor(const engine::Color& color);
    void OnBaseDestroyed(TeamsType teamsType);
    void SetTimerStop(bool isStopped) { IsTimeStopped = isStopped; }
    void OverrideTime(float time);

    void BackToMainMenu();
    void BackToUpgradeUnits();
    void Retry();

private:
    void PlayerWins();
    void PlayerLoses();
    void AddSoftCurrencyFromKills();
};

} // namespace lanefront
