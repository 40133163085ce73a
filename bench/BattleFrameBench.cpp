#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/GameplaySceneManager.h"
#include "battle/LevelData.h"
#include "battle/units/UnitActions.h"
#include "battle/units/UnitBase.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/core/App.h"
#include "engine/random/Random.h"

namespace {

using namespace lanefront;

// One battle frame with N units a side locked in a melee across the middle of the lane: every
// unit runs its targeting (two queries), movement and combat each frame. Health is out of reach,
// so the fight keeps its size. Units carry no navigation agent: the rules alone. The shipped
// soldiers, crowd and physics included, are measured by BM_ShippedBattleFrame.
void BM_BattleFrame(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    engine::App app;
    engine::Random::InitState(1);
    HitCloseToTargetUnitActionData blow;
    UnitInfo info;
    info.unitClass = UnitClass::Rifleman;
    info.targetTypes = {UnitType::GROUND, UnitType::AERIAL};
    info.stats = {1e9f, 1e9f, 1, 1, 2.5f, 6, 2};
    info.baseAttackAction = &blow;
    engine::ObjectTemplate unitTemplate("unit");
    unitTemplate.Root().AddComponent<NormalUnit>();
    UnitTemplatesData templates;
    templates.unitTemplatesInfo = {{UnitClass::Rifleman, TeamsType::Player, &unitTemplate},
                                   {UnitClass::Rifleman, TeamsType::Enemy, &unitTemplate}};
    auto& catalogObject = app.CreateGameObject("Catalog");
    auto& catalog = catalogObject.AddComponent<UnitsDataManager>();
    catalog.unitTemplatesData = &templates;
    catalogObject.AddComponent<GameManager>().unitsDataManager = &catalog;
    EnemyLevelData waves;
    LevelData level;
    level.playerBaseMaxHealth = level.enemyBaseMaxHealth = 1e9f;
    level.enemyLevelData = &waves;

    auto& playerBaseObject = app.CreateGameObject("PlayerBase");
    playerBaseObject.GetTransform().SetPosition({-30, 0, 0});
    auto& playerBase = playerBaseObject.AddComponent<TeamBase>();
    auto& enemyBaseObject = app.CreateGameObject("EnemyBase");
    enemyBaseObject.GetTransform().SetPosition({30, 0, 0});
    auto& enemyBase = enemyBaseObject.AddComponent<TeamBase>();
    enemyBase.team = TeamsType::Enemy;
    auto& root = app.CreateGameObject("Battle");
    auto& teams = root.AddComponent<TeamsManager>();
    teams.playerTeamBase = &playerBase;
    teams.enemyTeamBase = &enemyBase;
    auto& levelManager = root.AddComponent<LevelManager>();
    levelManager.debugLevelData = &level;
    auto& battle = root.AddComponent<GameplaySceneManager>();
    battle.teamsManager = &teams;
    battle.levelManager = &levelManager;
    app.Step();
    battle.SetUp();

    engine::RandomGenerator layout(5);
    // The fighting mass grows in depth with the army, a few metres of lane per hundred units.
    float depth = 2.0f + 0.04f * static_cast<float>(perSide);
    for (int i = 0; i < perSide; ++i) {
        for (TeamsType team : {TeamsType::Player, TeamsType::Enemy}) {
            UnitBase* unit = teams.InstantiateUnit(&info, team);
            float side = team == TeamsType::Player ? -1.0f : 1.0f;
            unit->GetTransform().SetPosition(
                {side * layout.Range(0.0f, depth), 0, layout.Range(-8.0f, 8.0f)});
        }
    }
    teams.RefreshPositions();
    app.Step();
    for (auto _ : state) {
        app.Step();
    }
    state.SetItemsProcessed(state.iterations() * perSide * 2);
}

BENCHMARK(BM_BattleFrame)->Arg(25)->Arg(100)->Arg(250)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
