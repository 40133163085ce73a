/*
 * Clones the scenery picked for the battle and passes its text colour to the level. Initialize
 * does both and subscribes to the level's win; on a win, OnPlayerWin compares the count of levels
 * played with what the whole list covers and has the player data reset once it is past that.
 */
#include "battle/GameplayEnvironmentsManager.h"

#include "battle/EnvironmentView.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelManager.h"
#include "engine/core/App.h"
#include "engine/data/ObjectReader.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

void EnvironmentInfo::Read(engine::ObjectReader& reader) {
    reader.Required("environment", environment);
    reader.Optional("statesTextColor", statesTextColor);
}

const EnvironmentInfo* GameplayEnvironmentsManager::GetCurrentEnvironment() const {
    // Null means that the list is empty; Initialize then leaves the scenery and the text colour
    // alone.
    if (environmentInfos.empty()) {
        return nullptr;
    }
    PlayerDataBase* db = PlayerDataBase::Instance();
    int played = db ? db->LevelsPlayedOnAllEnvironments() : 0;
    for (size_t i = 0; i < environmentInfos.size(); ++i) {
        if (levelsByEnvironment * static_cast<int>(i) < played) {
            return &environmentInfos[i];
        }
    }
    return &environmentInfos.back();
}

void GameplayEnvironmentsManager::Initialize() {
    const EnvironmentInfo* info = GetCurrentEnvironment();
    GameplaySceneManager* root = GameplaySceneManager::Instance();
    LevelManager* level = root ? root->LevelManager() : nullptr;
    if (info && info->environment) {
        // Without a container the scenery is cloned with no parent.
        engine::Transform* parent = container ? container.Get() : nullptr;
        engine::GameObject& clone = engine::App::Get().Instantiate(info->environment->Root(), parent);
        environmentView_ = clone.GetComponent<EnvironmentView>();
        if (level) {
            level->SetStatesTextColor(info->statesTextColor);
        }
    }
    if (level) {
        level->OnPlayerWinCallback.Subscribe(this, &GameplayEnvironmentsManager::OnPlayerWin);
    }
}

void GameplayEnvironmentsManager::OnPlayerWin() {
    PlayerDataBase* db = PlayerDataBase::Instance();
    // With 2 environments of 3 levels each, the reset needs 6 < played, so it comes at a count of
    // 7, not 6.
    if (db && levelsByEnvironment * static_cast<int>(environmentInfos.size()) <
                  db->LevelsPlayedOnAllEnvironments()) {
        db->ResetLevelEnvironments();
    }
}

} // namespace lanefront
