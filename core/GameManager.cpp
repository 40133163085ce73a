#include "core/GameManager.h"

#include "catalog/UnitsDataManager.h"
#include "core/GameSceneManager.h"
#include "engine/core/App.h"
#include "meta/StatesManager.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

GameManager::~GameManager() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

UnitsDataManager* GameManager::CurrentUnits() {
    return instance_ ? instance_->UnitsDataManager() : nullptr;
}
UnitsDataManager* GameManager::UnitsDataManager() const {
    return unitsDataManager.Get();
}
StatesManager* GameManager::StatesManager() const {
    return statesManager.Get();
}
GameSceneManager* GameManager::GameSceneManager() const {
    return gameSceneManager.Get();
}

void GameManager::Awake() {
    if (instance_ && instance_ != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    engine::App::Get().DontDestroyOnLoad(GetGameObject());
}

void GameManager::Start() {
    // A rejected duplicate stops here, so only the claimed instance grants the starting unit.
    if (instance_ != this) {
        return;
    }
    PlayerDataBase* db = PlayerDataBase::Instance();
    if (db && db->IsFirstTime()) {
        db->UnlockUnit(UnitClass::Rifleman, 1);
        db->OnFirstInitialization();
    }
}

void GameManager::OnDestroy() {
    // A duplicate being destroyed must not clear the survivor's pointer.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

} // namespace lanefront
