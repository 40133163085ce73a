/*
 * Runs one battle level from its clock to its result. Set-up gives the bases their health and the
 * enemy side its timetable, both from the same level data, and listens for a base to fall. The
 * first fall settles the kill earnings and branches into a win or a loss, which report the
 * outcome, pay the player and open the result screen. From there the player goes back to the menu
 * or plays again through a scene change.
 */
#include "battle/LevelManager.h"

#include "battle/EnemyAIManager.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelData.h"
#include "battle/ResultUI.h"
#include "battle/TeamBase.h"
#include "battle/TeamsManager.h"
#include "battle/TimerDisplay.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "engine/core/App.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/ui/Graphic.h"
#include "meta/RewardDataBase.h"
#include "meta/SoftCurrencyView.h"
#include "meta/StateData.h"
#include "meta/StatesManager.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

// The level chosen in the player database comes first; the debug level stands in when there is no
// database or no selection. The result can still be null, so callers test it.
const LevelData* LevelManager::CurrentLevelData() const {
    PlayerDataBase* db = PlayerDataBase::Instance();
    if (db && db->SelectedLevelData().LevelData()) {
        return db->SelectedLevelData().LevelData();
    }
    return debugLevelData;
}

SoftCurrencyView* LevelManager::SoftCurrencyView() const {
    return softCurrencyView.Get();
}

void LevelManager::Update() {
    // While the flag is set both the clock and its display stand still, and counting later resumes
    // from the same value.
    if (IsTimeStopped) {
        return;
    }
    ElapsedTime += engine::App::Get().DeltaTime();
    if (timerDisplay) {
        timerDisplay->UpdateTime(ElapsedTime);
    }
}

// Both bases report to the same handler, which tells them apart by the team it is passed. Without
// level data neither gets its health or a listener.
void LevelManager::InitializeBases() {
    TeamsManager* teams = GameplaySceneManager::Teams();
    const LevelData* level = CurrentLevelData();
    if (!teams || !level) {
        return;
    }
    if (TeamBase* player = teams->PlayerTeamBase()) {
        player->InitializeBase(level->playerBaseMaxHealth);
        player->OnBaseDestroyed.Subscribe(this, &LevelManager::OnBaseDestroyed);
    }
    if (TeamBase* enemy = teams->EnemyTeamBase()) {
        enemy->InitializeBase(level->enemyBaseMaxHealth);
        enemy->OnBaseDestroyed.Subscribe(this, &LevelManager::OnBaseDestroyed);
    }
}

void LevelManager::InitializeStateMenus() {
    PlayerDataBase* db = PlayerDataBase::Instance();
    if (currentStateName) {
        currentStateName->text = db ? db->SelectedLevelData().CurrentStateName() : std::string();
    }
    if (lastStateName) {
        lastStateName->text = db ? db->SelectedLevelData().LastStateName() : std::string();
    }
}

void LevelManager::InitializeEnemies() {
    GameplaySceneManager* root = GameplaySceneManager::Instance();
    EnemyAIManager* enemies = root ? root->EnemyAIManager() : nullptr;
    const LevelData* level = CurrentLevelData();
    if (enemies && level) {
        enemies->Initialize(level->enemyLevelData);
    }
}

void LevelManager::SetStatesTextColor(const engine::Color& color) {
    // The list holds copies of the references, but they point to the same text objects, so the
    // colour reaches the ones on screen.
    for (const engine::Ref<engine::Text>& text : {currentStateName, lastStateName}) {
        if (text) {
            text->color = color;
        }
    }
}

// Works even while the clock is stopped. The new time is stored first, then the enemy side is told
// to bring its spawned waves into line with it.
void LevelManager::OverrideTime(float time) {
    ElapsedTime = time;
    if (timerDisplay) {
        timerDisplay->UpdateTime(ElapsedTime);
    }
    GameplaySceneManager* root = GameplaySceneManager::Instance();
    if (EnemyAIManager* enemies = root ? root->EnemyAIManager() : nullptr) {
        enemies->SetSpawnedWavesByTime();
    }
}

void LevelManager::OnBaseDestroyed(TeamsType teamsType) {
    // The first base to fall decides. The battle runs on behind the result screen, and both bases
    // can fall in one frame: a second fall is no second result, and pays nothing again.
    if (IsGameFinished) {
        return;
    }
    // Set before the outcome is handled, so a second fall reported during that work is already
    // turned away.
    IsGameFinished = true;
    GameplaySceneManager* root = GameplaySceneManager::Instance();
    if (lanefront::GameplayPlayerInfo* cash = root ? root->GameplayPlayerInfo() : nullptr) {
        cash->SettleSoftCurrencyPerEnemiesKilled(); // before a win records the state's completion
    }
    // The team passed in is the one that lost its base, so Enemy means the player has won.
    if (teamsType == TeamsType::Enemy) {
        PlayerWins();
    } else {
        PlayerLoses();
    }
}

void LevelManager::PlayerWins() {
    engine::PublisherSdk::LevelCompleted();
    GameManager* game = GameManager::Instance();
    PlayerDataBase* db = PlayerDataBase::Instance();
    const StatesManager* states = game ? game->StatesManager() : nullptr;
    const StateData* playing = states ? states->GetFirstAvailableStateToPlay() : nullptr;
    // A playable state implies that the game manager exists, since it was reached through it, so
    // game needs no test of its own.
    if (playing && db) {
        game->SetLastCompletedStateKey(playing->stateKey);
        db->CompleteLevel(playing->stateKey);
    }
    // Rewards come from the selected level alone, not through CurrentLevelData, so a battle on the
    // debug level grants none.
    if (db && db->SelectedLevelData().LevelData()) {
        for (const RewardDataBase* reward : db->SelectedLevelData().LevelData()->rewards) {
            if (reward) {
                reward->ClaimReward();
            }
        }
    }
    // Paid before the result screen opens and the listeners run, so a balance they read already
    // includes it.
    AddSoftCurrencyFromKills();
    if (resultUI) {
        resultUI->ShowUI(true);
    }
    OnShowResult(true);
    OnPlayerWinCallback();
    engine::App::Get().SetTimeScale(0);
}

// A loss still pays for the kills, but claims no level rewards and completes no state.
void LevelManager::PlayerLoses() {
    engine::PublisherSdk::LevelFailed(LEVEL_FAILED_REASON);
    AddSoftCurrencyFromKills();
    if (resultUI) {
        resultUI->ShowUI(false);
    }
    OnShowResult(false);
}

// Shared by both outcomes and relies on OnBaseDestroyed having settled the count first. With no
// kills it adds 0.
void LevelManager::AddSoftCurrencyFromKills() {
    // The battle cash counts the kills' soft currency; until it is in the scene there is none.
    GameplaySceneManager* root = GameplaySceneManager::Instance();
    int earned = root ? root->SoftCurrencyPerEnemiesKilled() : 0;
    if (PlayerDataBase* db = PlayerDataBase::Instance()) {
        db->AddItem({ItemKey::SoftCurrency, earned});
    }
}

// This and BackToUpgradeUnits load the same menu scene; the flag set before the change tells them
// apart. It is written both ways, so a value from an earlier visit cannot linger.
void LevelManager::BackToMainMenu() {
    if (GameManager* game = GameManager::Instance()) {
        game->IsToOpenFromUnitsMenu = false;
        game->GameSceneManager()->ChangeScene(GameSceneManager::ScenesEnum::MENU, false);
    }
}

void LevelManager::BackToUpgradeUnits() {
    if (GameManager* game = GameManager::Instance()) {
        game->IsToOpenFromUnitsMenu = true;
        game->GameSceneManager()->ChangeScene(GameSceneManager::ScenesEnum::MENU, false);
    }
}

void LevelManager::Retry() {
    if (GameManager* game = GameManager::Instance()) {
        game->GameSceneManager()->ChangeScene(GameSceneManager::ScenesEnum::GAMEPLAY, false);
    }
}

} // namespace lanefront
