#pragma once
// The battle scene's root: owns the references to every battle manager, sets them up in a fixed
// order behind a short camera zoom, and reports the battle start.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

#include "battle/EnemyAIManager.h"
#include "battle/GameplayEnvironmentsManager.h"
#include "battle/LevelManager.h"
#include "battle/TeamsManager.h"

namespace engine {
class Camera;
}

namespace lanefront {

class CombatManager;
class EnemyAIManager;
class GameplayPlayerInfo;
class InGameCardManager;
class GameplayEnvironmentsManager;
class GameplayVFXManager;
class LevelManager;
class RoguelikeCardsHelperBase;
class RoguelikeManager;
class SceneTutorial;
class TeamsManager;
class UnitsActionManager;

class GameplaySceneManager : public engine::Component {
    LF_COMPONENT(GameplaySceneManager)
public:
    static constexpr float CAMERA_ZOOM_SECONDS = 1.5f;
    static constexpr float CAMERA_ZOOM_EXTRA_SIZE = 10.0f; // orthographic size added before the zoom

    GameplaySceneManager();
    GameplaySceneManager(const GameplaySceneManager& other); // the run-time part starts over
    ~GameplaySceneManager() override;

    // The live battle root, or null outside a battle.
    static GameplaySceneManager* Instance() { return instance_; }
    // The running battle's deck, or nothing outside a battle.
    static lanefront::InGameCardManager* CurrentDeck();
    // Shortcuts of the live battle's managers; null outside a battle.
    static lanefront::TeamsManager* Teams();
    static lanefront::CombatManager* Combat();
    static lanefront::GameplayVFXManager* Vfx();
    // The cards helper the battle rules ask about active upgrade cards, at the moment they need
    // a value; null outside a battle or before the upgrade flow is set up.
    static const lanefront::RoguelikeCardsHelperBase* ActiveCards();

    // Authored references.
    engine::Ref<lanefront::TeamsManager> teamsManager;
    engine::Ref<lanefront::EnemyAIManager> enemyAIManager;
    engine::Ref<lanefront::LevelManager> levelManager;
    engine::Ref<lanefront::GameplayEnvironmentsManager> gameplayEnvironmentsManager;
    std::vector<engine::Ref<engine::Camera>> allCameras;
    engine::Ref<lanefront::GameplayVFXManager> gameplayVFXManager;
    engine::Ref<lanefront::GameplayPlayerInfo> gameplayPlayerInfo;
    engine::Ref<lanefront::InGameCardManager> inGameCardManager;
    engine::Ref<lanefront::RoguelikeManager> rogueLikeManager;
    // The guided tutorials of the battle, asked to start in this order after the deploy cards are
    // set up and before the upgrade flow; one that may not run removes itself.
    std::vector<engine::Ref<lanefront::SceneTutorial>> tutorials;

    lanefront::TeamsManager* TeamsManager() const { return teamsManager.Get(); }
    lanefront::EnemyAIManager* EnemyAIManager() const { return enemyAIManager.Get(); }
    lanefront::LevelManager* LevelManager() const { return levelManager.Get(); }
    lanefront::GameplayEnvironmentsManager* GameplayEnvironmentsManager() const {
        return gameplayEnvironmentsManager.Get();
    }
    lanefront::UnitsActionManager* UnitsActionManager() const { return unitsActionManager_.get(); }
    lanefront::CombatManager* CombatManager() const { return combatManager_.get(); }
    lanefront::GameplayPlayerInfo* GameplayPlayerInfo() const;
    lanefront::InGameCardManager* InGameCardManager() const;
    lanefront::RoguelikeManager* RogueLikeManager() const;
    bool IsSetUp() const { return isSetUp_; }

    // Soft currency earned from kills in this battle (the battle cash's count; 0 without it).
    int SoftCurrencyPerEnemiesKilled() const;

    int GetLevelAnalyticsIndex() const;
    std::string GetLevelAnalyticsKey() const;

    // Raised by each air strike with the point it aims at (the run report's line).
    engine::Event<engine::Vector3> OnAirStrike;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The ordered set-up, run when the first camera's zoom completes.
    void SetUp();

private:
    static inline GameplaySceneManager* instance_ = nullptr;
    engine::Fresh<std::unique_ptr<lanefront::UnitsActionManager>> unitsActionManager_;
    engine::Fresh<std::unique_ptr<lanefront::CombatManager>> combatManager_;
    engine::Fresh<bool> isSetUp_;
};

} // namespace lanefront
