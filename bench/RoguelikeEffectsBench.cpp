#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/GameplaySceneManager.h"
#include "battle/LevelData.h"
#include "battle/units/UnitActions.h"
#include "battle/units/UnitBase.h"
#include "bench/MeleeLaneBattle.h"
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
    bench::MeleeLaneBattle lane(app);
    RoguelikeData roguelikeData;
    roguelikeData.levels = {{0, false}, {1000000, false}};
    auto& roguelike = lane.Root().AddComponent<RoguelikeManager>();
    roguelike.data = &roguelikeData;
    roguelike.IgnoreFirstRoguelikeCard();
    lane.SetUp();
    std::vector<std::unique_ptr<RoguelikeCardDataBase>> cards = ConsultedCards(activeCards);
    for (const auto& card : cards) {
        roguelike.CardsHelper()->AddActiveEffect(card->GetCardEffect());
    }
    lane.FillLane(perSide);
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
