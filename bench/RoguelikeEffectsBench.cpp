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
#include "roguelike/RoguelikeManager.h"

namespace {

using namespace lanefront;

// The upgrade cards a long battle may hold, of the kinds the per-frame rules ask about (targeting,
// blows, blocking, double action, explosions, projectiles, cash and the hand): three of each.
// Their values are chosen so the fight itself stays the same as without them (a class nobody
// fields, a share of nothing), while every query still walks and matches the whole list.
std::vector<std::unique_ptr<RoguelikeCardDataBase>> ConsultedCards(int count) {
    std::vector<std::unique_ptr<RoguelikeCardDataBase>> cards;
    for (int i = 0; cards.size() < static_cast<size_t>(count); ++i) {
        switch (i % 10) {
        case 0: {
            auto card = std::make_unique<HideTargetRoguelikeCardData>();
            card->classToHide = UnitClass::Sniper;
            card->affectedEnemyRangeClass = UnitRangeClass::Melee;
            cards.push_back(std::move(card));
            break;
        }
        case 1:
            cards.push_back(std::make_unique<BlockHitsByRangeClassRoguelikeCardData>());
            break;
        case 2:
            cards.push_back(std::make_unique<IncreaseDamageReceivedRoguelikeCardData>());
            break;
        case 3:
            cards.push_back(std::make_unique<DecreaseDamageReceivedRoguelikeCardData>());
            break;
        case 4: {
            auto card = std::make_unique<DoubleActionRogueLikeCardData>();
            card->classToDoubleHit = UnitClass::Sniper;
            cards.push_back(std::move(card));
            break;
        }
        case 5:
            cards.push_back(std::make_unique<IncreaseExplosionAreaRoguelikeCardData>());
            break;
        case 6:
            cards.push_back(std::make_unique<ProjectilePenetrationRoguelikeCardData>());
            break;
        case 7:
            cards.push_back(std::make_unique<IncreaseCashProductionRoguelikeCardData>());
            break;
        case 8:
            cards.push_back(std::make_unique<DecreaseUnitPriceRoguelikeCardData>());
            break;
        default:
            cards.push_back(std::make_unique<IncreaseSpawnAmountRoguelikeCardData>());
            break;
        }
    }
    return cards;
}

// One battle frame with N units a side locked in a melee across the middle of the lane (as in
// BattleFrameBench, without the crowd), with `state.range(1)` upgrade cards active.
void BM_BattleFrameWithActiveCards(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    const int activeCards = static_cast<int>(state.range(1));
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
    RoguelikeData roguelikeData;
    roguelikeData.levels = {{0, false}, {1000000, false}};
    auto& roguelike = root.AddComponent<RoguelikeManager>();
    roguelike.data = &roguelikeData;
    roguelike.IgnoreFirstRoguelikeCard();
    auto& battle = root.AddComponent<GameplaySceneManager>();
    battle.teamsManager = &teams;
    battle.levelManager = &levelManager;
    battle.rogueLikeManager = &roguelike;
    app.Step();
    battle.SetUp();
    std::vector<std::unique_ptr<RoguelikeCardDataBase>> cards = ConsultedCards(activeCards);
    for (const auto& card : cards) {
        roguelike.CardsHelper()->AddActiveEffect(card->GetCardEffect());
    }

    engine::RandomGenerator layout(5);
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

BENCHMARK(BM_BattleFrameWithActiveCards)
    ->ArgNames({"perSide", "cards"})
    ->Args({100, 0})
    ->Args({100, 30})
    ->Args({500, 0})
    ->Args({500, 30})
    ->Unit(benchmark::kMicrosecond);

} // namespace
