#pragma once
// The persistent root: reaches the unit catalog, the campaign rules and the scene flow, and
// grants the starting unit on the first launch.

#include <string>

#include "engine/core/Component.h"

namespace lanefront {

class UnitsDataManager;
class StatesManager;
class GameSceneManager;

class GameManager : public engine::Component {
    LF_COMPONENT(GameManager)
public:
    ~GameManager() override;

    static GameManager* Instance() { return instance_; }
    // The unit catalogue of the live game, or nothing before the persistent root exists.
    static lanefront::UnitsDataManager* CurrentUnits();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    lanefront::UnitsDataManager* UnitsDataManager() const;
    lanefront::StatesManager* StatesManager() const;
    lanefront::GameSceneManager* GameSceneManager() const;
    void SetLastCompletedStateKey(const std::string& key) { LastCompletedStateKey = key; }

    engine::Ref<lanefront::UnitsDataManager> unitsDataManager;
    engine::Ref<lanefront::StatesManager> statesManager;
    engine::Ref<lanefront::GameSceneManager> gameSceneManager;

    bool IsToOpenFromUnitsMenu = false; // set by the battle's exits; the menu opens the units tab
    std::string LastCompletedStateKey;  // the state whose level was won last; in memory only

private:
    static inline GameManager* instance_ = nullptr;
};

} // namespace lanefront
