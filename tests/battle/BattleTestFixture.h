#pragma once
// A small battle built in code on a fresh App: two bases on a lane along x (player at x = -20,
// enemy at x = +20, spawn lines of no length so spawns land on the line's centre), the teams
// manager, the level manager, the enemy controller and the battle root, set up at once instead
// of after a camera zoom. Unit kinds are test kinds with a melee blow; templates carry only the
// unit component, so units move only when a test moves them.

#include <map>
#include <memory>
#include <vector>

#include "battle/ActiveCardEffects.h"
#include "battle/EnemyAIManager.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelData.h"
#include "battle/LevelManager.h"
#include "battle/TeamBase.h"
#include "battle/TeamsManager.h"
#include "battle/units/CombatUnitHandler.h"
#include "battle/units/UnitActions.h"
#include "battle/units/UnitBase.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/random/Random.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {

// Cards the tests choose by hand, in place of the upgrade flow.
struct FakeCardEffects : ActiveCardEffects {
    std::vector<HideTargetEffectValues> hide;
    std::vector<BlockHitsEffectValues> block;
    std::vector<IncreaseDamageEffectValues> increase;
    std::vector<DecreaseDamageEffectValues> decrease;
    std::vector<ExplosionAreaEffectValues> explosion;
    std::vector<DoubleActionEffectValues> doubleAction;
    float attackBoostPercent = 0;

    std::vector<HideTargetEffectValues> HideTargetEffects() const override { return hide; }
    std::vector<BlockHitsEffectValues> BlockHitsEffects() const override { return block; }
    std::vector<IncreaseDamageEffectValues> IncreaseDamageEffects() const override { return increase; }
    std::vector<DecreaseDamageEffectValues> DecreaseDamageEffects() const override { return decrease; }
    std::vector<ExplosionAreaEffectValues> ExplosionAreaEffects() const override { return explosion; }
    std::vector<DoubleActionEffectValues> DoubleActionEffects() const override { return doubleAction; }
    void ApplyAllActiveEffectsOnUnit(UnitBase& unit) const override {
        unit.CurrentStats.Attack += unit.BaseStats.Attack * attackBoostPercent / 100;
    }
};

class BattleTestFixture : public GameTestFixture {
protected:
    static constexpr float PLAYER_BASE_X = -20;
    static constexpr float ENEMY_BASE_X = 20;

    void SetUp() override {
        GameTestFixture::SetUp();
        engine::Random::InitState(7);
        blow = std::make_unique<HitCloseToTargetUnitActionData>();
        for (UnitClass kind : {UnitClass::Rifleman, UnitClass::Shield, UnitClass::Drone}) {
            for (TeamsType team : {TeamsType::Player, TeamsType::Enemy}) {
                auto t = std::make_unique<engine::ObjectTemplate>("unit");
                auto& unit = t->Root().AddComponent<NormalUnit>();
                unit.ragdollHandler = &t->Root().AddComponent<RagdollUnitHandler>();
                unit.timeToHitOnAnimation = 0.25f;
                templatesData.unitTemplatesInfo.push_back({kind, team, t.get()});
                templates.push_back(std::move(t));
            }
        }
        auto& catalogObject = app->CreateGameObject("Catalog");
        auto& catalog = catalogObject.AddComponent<UnitsDataManager>();
        catalog.unitTemplatesData = &templatesData;
        auto& game = catalogObject.AddComponent<GameManager>();
        game.unitsDataManager = &catalog;

        level.playerBaseMaxHealth = 1000;
        level.enemyBaseMaxHealth = 1000;
        level.enemyLevelData = &waves;

        playerBase = &MakeBase("PlayerBase", TeamsType::Player, PLAYER_BASE_X);
        enemyBase = &MakeBase("EnemyBase", TeamsType::Enemy, ENEMY_BASE_X);
        auto& root = app->CreateGameObject("Battle");
        teams = &root.AddComponent<TeamsManager>();
        teams->playerTeamBase = playerBase;
        teams->enemyTeamBase = enemyBase;
        levelManager = &root.AddComponent<LevelManager>();
        levelManager->debugLevelData = &level;
        enemies = &root.AddComponent<EnemyAIManager>();
        battle = &root.AddComponent<GameplaySceneManager>();
        battle->teamsManager = teams;
        battle->levelManager = levelManager;
        battle->enemyAIManager = enemies;
    }
    void TearDown() override {
        ActiveCardEffects::SetCurrent(nullptr);
        GameTestFixture::TearDown();
    }

    TeamBase& MakeBase(const char* name, TeamsType team, float x) {
        auto& go = app->CreateGameObject(name);
        go.GetTransform().SetPosition({x, 0, 0});
        auto& base = go.AddComponent<TeamBase>();
        base.team = team;
        base.spawnLineLimit = 0;
        return base;
    }

    // Starts the battle (first frame) and runs its set-up without the camera zoom.
    void StartBattle() {
        app->Step();
        battle->SetUp();
    }

    const UnitInfo& Kind(UnitClass kind, UnitType type, float range, float attack = 10, float attackSpeed = 1,
                         float health = 100,
                         std::vector<UnitType> targets = {UnitType::GROUND, UnitType::AERIAL}) {
        auto info = std::make_unique<UnitInfo>();
        info->unitClass = kind;
        info->unitType = type;
        info->unitRangeClass = range > 3 ? UnitRangeClass::Ranged : UnitRangeClass::Melee;
        info->targetTypes = std::move(targets);
        info->stats.MaxHealth = info->stats.CurrentHealth = health;
        info->stats.Attack = attack;
        info->stats.BaseAttackSpeed = attackSpeed;
        info->stats.RangeToHit = range;
        info->stats.RangeToFindTarget = range + 3;
        info->stats.Speed = 2;
        info->baseAttackAction = blow.get();
        infos.push_back(std::move(info));
        return *infos.back();
    }

    // Spawns a unit and moves it to `at` before the next frame.
    UnitBase& Spawn(const UnitInfo& info, TeamsType team, engine::Vector3 at) {
        UnitBase* unit = teams->InstantiateUnit(&info, team);
        EXPECT_NE(unit, nullptr);
        unit->GetTransform().SetPosition(at);
        teams->RefreshPositions();
        return *unit;
    }

    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step();
        }
    }

    std::unique_ptr<HitCloseToTargetUnitActionData> blow;
    std::vector<std::unique_ptr<engine::ObjectTemplate>> templates;
    std::vector<std::unique_ptr<UnitInfo>> infos;
    UnitTemplatesData templatesData;
    EnemyLevelData waves;
    LevelData level;
    TeamBase* playerBase = nullptr;
    TeamBase* enemyBase = nullptr;
    TeamsManager* teams = nullptr;
    LevelManager* levelManager = nullptr;
    EnemyAIManager* enemies = nullptr;
    GameplaySceneManager* battle = nullptr;
};

} // namespace lanefront::testing
