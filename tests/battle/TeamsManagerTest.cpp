#include <cmath>

#include "battle/units/MovementUnitHandler.h"
#include "tests/battle/BattleTestFixture.h"

namespace lanefront::testing {
namespace {

class TeamsManagerTest : public BattleTestFixture {};

TEST_F(TeamsManagerTest, OlderUnitInRangeWinsOverNearerNewerAndExactRangeCounts) {
    StartBattle();
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 5);
    UnitBase& seeker = Spawn(soldier, TeamsType::Player, {0, 0, 0});
    UnitBase& older = Spawn(soldier, TeamsType::Enemy, {3, 0, 4}); // exactly 5 away
    UnitBase& nearer = Spawn(soldier, TeamsType::Enemy, {1, 0, 0});
    // Both enemies are in range here, at 5 and at 1. Spawn order decides, not distance, and the
    // limit itself is inside the range.
    EXPECT_EQ(teams->GetUnitOnRangeFromOpposingTeam(seeker, 5, TeamsType::Player, {UnitType::GROUND}),
              &older);
    // 4.99 shuts out the older unit at 5, so the newer one at 1 is the first that qualifies.
    EXPECT_EQ(teams->GetUnitOnRangeFromOpposingTeam(seeker, 4.99f, TeamsType::Player, {UnitType::GROUND}),
              &nearer);
    EXPECT_EQ(teams->GetUnitOnRangeFromOpposingTeam(seeker, 0.5f, TeamsType::Player, {UnitType::GROUND}),
              nullptr);
    app->Step();
    EXPECT_EQ(seeker.TargetToHit(), &older) << "the handler asks the same question";
}

TEST_F(TeamsManagerTest, AUnitWhoseTemplateOverridesItsTeamFightsForThatTeam) {
    StartBattle();
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 5);
    // The first template is the player's rifleman: make it fight for the enemy.
    ASSERT_EQ(templatesData.unitTemplatesInfo[0].TeamType(), TeamsType::Player);
    // Spawning copies the template, so the override has to be in place before Spawn. It beats the
    // team passed to Spawn, which is still Player for this unit.
    templates[0]->Root().GetComponent<NormalUnit>()->overrideTeam = TeamsType::Enemy;
    UnitBase& turncoat = Spawn(soldier, TeamsType::Player, {0, 0, 0});
    app->Step();
    EXPECT_FALSE(turncoat.HasTargetToHit())
        << "alone on the field, it has nobody to hit, least of all itself";
    // The Shield has a range of 1 and stands exactly 1 away, so both units can reach each other.
    // It comes from another template, so the override leaves it on the player's side.
    UnitBase& defender = Spawn(Kind(UnitClass::Shield, UnitType::GROUND, 1), TeamsType::Player, {1, 0, 0});
    app->Step();
    EXPECT_EQ(turncoat.CurrentTeam(), TeamsType::Enemy);
    EXPECT_EQ(teams->EnemyTeam(), std::vector<UnitBase*>{&turncoat});
    EXPECT_EQ(teams->PlayerTeam(), std::vector<UnitBase*>{&defender});
    EXPECT_EQ(turncoat.TargetToHit(), &defender);
    EXPECT_EQ(defender.TargetToHit(), &turncoat);
}

TEST_F(TeamsManagerTest, AClonedUnitKeepsItsAuthoredFieldsAndStartsItsRunTimeStateOver) {
    StartBattle();
    UnitBase& live = Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 5), TeamsType::Player, {0, 0, 0});
    live.startActionAudioKey = AudioKey::Shot_2;
    live.hasAudioOnAction = true;
    live.timeToHitOnAnimation = 0.4f;
    live.overrideTeam = TeamsType::Player;
    ASSERT_TRUE(live.IsInitialized());
    // This test does not initialise the copy, so what it holds comes from cloning alone. live is
    // initialised, as asserted above, so a false flag on the clone shows that run-time state is
    // reset and not copied.
    std::unique_ptr<engine::Component> copy = live.CloneComponent();
    auto& clone = static_cast<UnitBase&>(*copy);
    EXPECT_EQ(clone.startActionAudioKey, AudioKey::Shot_2);
    EXPECT_TRUE(clone.hasAudioOnAction);
    EXPECT_FLOAT_EQ(clone.timeToHitOnAnimation, 0.4f);
    EXPECT_EQ(clone.overrideTeam, TeamsType::Player);
    EXPECT_EQ(clone.ragdollHandler.Get(), live.ragdollHandler.Get()) << "references are authored too";
    EXPECT_FALSE(clone.IsInitialized());
    EXPECT_FALSE(clone.IsInTeamList());
    EXPECT_EQ(clone.SpawnIndex(), 0u);
    EXPECT_EQ(clone.CurrentStats.MaxHealth, 0) << "stats come with Initialize";
    EXPECT_EQ(clone.MovementHandler(), nullptr);
}

// The grid must give the plain scan's answer for every seeker, range and filter.
TEST_F(TeamsManagerTest, GridQueryAgreesWithTheSpawnOrderScanOnCrowdedLanes) {
    StartBattle();
    engine::RandomGenerator layout(99);
    const UnitInfo& ground = Kind(UnitClass::Rifleman, UnitType::GROUND, 1);
    const UnitInfo& air = Kind(UnitClass::Drone, UnitType::AERIAL, 1);
    FakeCardEffects cards;
    cards.hide = {{UnitRangeClass::Melee, UnitClass::Drone}};
    cards.Sync();
    cards.Sync();
    std::vector<UnitBase*> all;
    for (int i = 0; i < 300; ++i) {
        TeamsType team = i % 2 ? TeamsType::Enemy : TeamsType::Player;
        const UnitInfo& info = layout.Range(0, 4) == 0 ? air : ground;
        all.push_back(&Spawn(info, team, {layout.Range(-18.0f, 18.0f), 0, layout.Range(-4.0f, 4.0f)}));
    }
    // Stragglers far beyond the battlefield, and one whose position is not a number, share the
    // edge cells without growing the grid; none of them may change an answer.
    for (float x : {5e6f, -5e6f, 1e30f, std::nanf("")}) {
        Spawn(ground, TeamsType::Enemy, {x, 0, 0});
    }
    app->Step(); // the units strike each other; some die, which must leave the grid too
    int checked = 0;
    for (UnitBase* seeker : teams->GetAllUnits()) {
        for (float range : {0.0f, 0.7f, 2.0f, 3.5f, 9.0f, 40.0f}) {
            for (const std::vector<UnitType>& filter : std::vector<std::vector<UnitType>>{
                     {UnitType::GROUND}, {UnitType::AERIAL}, {UnitType::GROUND, UnitType::AERIAL}}) {
                TeamsType team = seeker->CurrentTeam();
                UnitBase* byScan = teams->GetUnitOnRangeFromOpposingTeamByScan(*seeker, range, team, filter);
                ASSERT_EQ(teams->GetUnitOnRangeFromOpposingTeam(*seeker, range, team, filter), byScan);
                ++checked;
                // Two ranges from one walk: each answer is the one of its range alone.
                for (float other : {-1.0f, 0.0f, 0.7f, 3.5f, 9.0f, 40.0f}) {
                    UnitBase* inRange = nullptr;
                    UnitBase* inOther = nullptr;
                    teams->GetUnitsOnRangesFromOpposingTeam(*seeker, range, other, team, filter, inRange,
                                                            inOther);
                    ASSERT_EQ(inRange, byScan) << range << " with " << other;
                    ASSERT_EQ(inOther,
                              teams->GetUnitOnRangeFromOpposingTeamByScan(*seeker, other, team, filter))
                        << other << " with " << range;
                }
            }
        }
    }
    EXPECT_GT(checked, 1000);
}

TEST_F(TeamsManagerTest, HideCardsFilterOnlyEnemySeekersOfTheNamedRangeClass) {
    StartBattle();
    FakeCardEffects cards;
    cards.hide = {{UnitRangeClass::Melee, UnitClass::Shield}};
    cards.Sync();
    cards.Sync();
    UnitBase& shield = Spawn(Kind(UnitClass::Shield, UnitType::GROUND, 2), TeamsType::Player, {0, 0, 0});
    UnitBase& melee = Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 2), TeamsType::Enemy, {1, 0, 0});
    UnitBase& ranged = Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 6), TeamsType::Enemy, {1, 0, 1});
    std::vector<UnitType> ground{UnitType::GROUND};
    // The shield is 1 away and well inside the range of 5, so the null comes from the hide rule.
    EXPECT_EQ(teams->GetUnitOnRangeFromOpposingTeam(melee, 5, TeamsType::Enemy, ground), nullptr);
    EXPECT_EQ(teams->GetUnitOnRangeFromOpposingTeam(ranged, 5, TeamsType::Enemy, ground), &shield);
    EXPECT_EQ(teams->GetUnitOnRangeFromOpposingTeam(shield, 5, TeamsType::Player, ground), &melee);
}

TEST_F(TeamsManagerTest, BaseExactlyAtRangeToHitAlongXCountsWhateverZ) {
    StartBattle();
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 4);
    // Distance to a base is measured along x alone: this unit is exactly 4 short of the enemy
    // base, and its z of 30 adds nothing. The one at 4.01 just misses.
    UnitBase& atRange = Spawn(soldier, TeamsType::Player, {ENEMY_BASE_X - 4, 0, 30});
    UnitBase& outside = Spawn(soldier, TeamsType::Player, {ENEMY_BASE_X - 4.01f, 0, 0});
    EXPECT_TRUE(teams->IsOnRangeFromOpposingTeamBase(atRange));
    EXPECT_FALSE(teams->IsOnRangeFromOpposingTeamBase(outside));
    EXPECT_EQ(teams->GetOpposingTeamBase(TeamsType::Player), enemyBase);
    EXPECT_EQ(teams->GetOpposingTeamBase(TeamsType::Enemy), playerBase);
    EXPECT_EQ(teams->GetOpposingTeamBase(TeamsType::NONE), nullptr);
    app->Step();
    EXPECT_FALSE(atRange.MovementHandler()->CanMove());
    EXPECT_TRUE(atRange.CombatUnitHandler()->IsHittingBase());
    // An enemy arriving later is never taken as a target to hit.
    Spawn(soldier, TeamsType::Enemy, {ENEMY_BASE_X - 5, 0, 30});
    // The newcomer is 1 away, well inside the range of 4, so distance does not explain the missing
    // target: a unit that is hitting the base stays on it.
    StepFrames(3);
    EXPECT_FALSE(atRange.HasTargetToHit());
    EXPECT_FALSE(atRange.MovementHandler()->CanMove());
}

TEST_F(TeamsManagerTest, AUnitKeepsATargetThatWalksOutOfRangeAndMovesOnlyAfterItDies) {
    StartBattle();
    UnitBase& hunter = Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 2, 1), TeamsType::Player, {0, 0, 0});
    UnitBase& prey =
        Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 0.1f, 0, 1, 100000), TeamsType::Enemy, {1, 0, 0});
    app->Step();
    ASSERT_EQ(hunter.TargetToHit(), &prey);
    // This is five times the hunter's range of 2. Range matters when a target is picked, not for
    // keeping it.
    prey.GetTransform().SetPosition({10, 0, 0});
    StepFrames(30);
    EXPECT_EQ(hunter.TargetToHit(), &prey);
    EXPECT_FALSE(hunter.MovementHandler()->CanMove());
    float before = prey.CurrentStats.CurrentHealth;
    StepFrames(90);
    EXPECT_LT(prey.CurrentStats.CurrentHealth, before) << "a melee blow lands at any distance";
    // Health is written directly, without GetHit, so no blow is dealt. The target check must read
    // the health itself, and the hunter is free to move without another frame.
    prey.CurrentStats.CurrentHealth = 0;
    EXPECT_FALSE(hunter.HasTargetToHit()) << "a target at 0 health no longer counts";
    EXPECT_TRUE(hunter.MovementHandler()->CanMove());
}

TEST_F(TeamsManagerTest, AUnitThatCannotTargetAerialWalksPastADrone) {
    StartBattle();
    // The last argument lists the types this unit may target. The drone is 1 away and within its
    // range of 2, so its type is what rules it out.
    UnitBase& walker = Spawn(Kind(UnitClass::Shield, UnitType::GROUND, 2, 10, 1, 100, {UnitType::GROUND}),
                             TeamsType::Player, {0, 0, 0});
    Spawn(Kind(UnitClass::Drone, UnitType::AERIAL, 0.1f), TeamsType::Enemy, {1, 0, 0});
    StepFrames(2);
    EXPECT_FALSE(walker.HasTargetToHit());
    EXPECT_EQ(walker.TargetToMove.Get(), &enemyBase->GetTransform());
    EXPECT_TRUE(walker.MovementHandler()->CanMove());
}

TEST_F(TeamsManagerTest, ABaseHitBelowZeroEndsAtZeroAndFallsOnce) {
    StartBattle();
    int falls = 0;
    enemyBase->OnBaseDestroyed.Subscribe([&](TeamsType) { ++falls; });
    // The base starts at 1000, so 400 leaves 600. The next hit would give -4400, which is held at
    // 0, and the hit of 10 on a fallen base must not raise the event again.
    enemyBase->GetHit(TeamsType::Player, 400);
    EXPECT_FLOAT_EQ(enemyBase->CurrentHealth(), 600);
    enemyBase->GetHit(TeamsType::Player, 5000);
    EXPECT_EQ(enemyBase->CurrentHealth(), 0);
    enemyBase->GetHit(TeamsType::Player, 10);
    EXPECT_EQ(falls, 1);
    EXPECT_FALSE(enemyBase->isBaseAlive());
}

// Deals a killing blow from its Update, as a bullet does in the middle of a frame.
struct KillInUpdate : engine::Component {
    LF_COMPONENT(KillInUpdate)
public:
    engine::Ref<UnitBase> victim;
    void Update() override {
        // The Ref turns false once the drone is destroyed, and IsDied covers the time when it is
        // dead but still there, so a single blow is dealt.
        if (victim && !victim->IsDied()) {
            victim->GetHit(TeamsType::Player, 1000);
        }
    }
};

TEST_F(TeamsManagerTest, ADroneKilledMidFrameStaysUntilTheNextFrame) {
    StartBattle();
    UnitBase& drone = Spawn(Kind(UnitClass::Drone, UnitType::AERIAL, 0.1f), TeamsType::Enemy, {0, 0, 0});
    // The Ref is taken before the kill because it can still be asked after the object is gone,
    // unlike the drone reference.
    engine::Ref<engine::GameObject> body = &drone.GetGameObject();
    app->CreateGameObject("Shooter").AddComponent<KillInUpdate>().victim = &drone;
    app->Step();
    EXPECT_TRUE(drone.IsDied());
    EXPECT_TRUE(body) << "still there at the end of the frame it died in";
    app->Step();
    EXPECT_FALSE(body);
}

TEST_F(TeamsManagerTest, DeadDronesGoOnTheNextFrameOtherBodiesAfterFiveSecondsOfGameTime) {
    StartBattle();
    UnitBase& drone = Spawn(Kind(UnitClass::Drone, UnitType::AERIAL, 0.1f), TeamsType::Enemy, {0, 0, 0});
    UnitBase& soldier = Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 0.1f), TeamsType::Enemy, {0, 0, 5});
    std::vector<UnitBase*> heard;
    teams->OnUnitDieCallback.Subscribe([&](UnitBase* u) { heard.push_back(u); });
    engine::Ref<engine::GameObject> droneBody = &drone.GetGameObject();
    engine::Ref<engine::GameObject> soldierBody = &soldier.GetGameObject();
    // These blows land between frames, so the next Step is already the one that removes the drone.
    drone.GetHit(TeamsType::Player, 1000);
    soldier.GetHit(TeamsType::Player, 1000);
    EXPECT_TRUE(teams->EnemyTeam().empty()) << "removed from the list at once";
    EXPECT_EQ(heard, (std::vector<UnitBase*>{&drone, &soldier}));
    EXPECT_TRUE(soldier.IsDead());
    EXPECT_TRUE(soldier.RagdollHandler()->IsRagdollActive());
    app->Step();
    EXPECT_FALSE(droneBody);
    EXPECT_TRUE(soldierBody);
    app->SetTimeScale(0);
    // 400 frames would be 6.7 s on an ordinary clock, past the five seconds, but at time scale 0
    // they add nothing to the delay.
    StepFrames(400);
    EXPECT_TRUE(soldierBody) << "the delay runs on game time";
    app->SetTimeScale(1);
    StepFrames(297); // 298 scaled frames since the death: 4.97 s
    EXPECT_TRUE(soldierBody);
    // This brings the total to 301 scaled frames, about 5.02 s, just over the limit.
    StepFrames(3);
    EXPECT_FALSE(soldierBody);
}

TEST_F(TeamsManagerTest, SpawnPlacesFacesAppliesCardsAndGetAllUnitsIsACopy) {
    StartBattle();
    FakeCardEffects cards;
    cards.attackBoostPercent = 50;
    cards.Sync();
    cards.Sync();
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 2, 10);
    UnitBase* player = teams->InstantiateUnit(&soldier, TeamsType::Player);
    UnitBase* enemy = teams->InstantiateUnit(&soldier, TeamsType::Enemy);
    ASSERT_TRUE(player && enemy);
    // The 50 percent boost turns 10 into 15 in the current stats, while the base stats keep the
    // plain 10.
    EXPECT_FLOAT_EQ(player->CurrentStats.Attack, 15);
    EXPECT_FLOAT_EQ(player->BaseStats.Attack, 10);
    EXPECT_FLOAT_EQ(player->GetTransform().GetPosition().x, PLAYER_BASE_X);
    EXPECT_NEAR(player->GetTransform().GetEulerAngles().y, 270, 1e-3);
    EXPECT_NEAR(enemy->GetTransform().GetEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(teams->InstantiateUnit(&Kind(UnitClass::Sniper, UnitType::GROUND, 2), TeamsType::Player),
              nullptr)
        << "no template for the kind";
    std::vector<UnitBase*> all = teams->GetAllUnits();
    EXPECT_EQ(all, (std::vector<UnitBase*>{player, enemy}));
    // Emptying the returned vector must leave the real team list alone, so a caller may loop over
    // it while units leave their team.
    all.clear();
    EXPECT_EQ(teams->PlayerTeam().size(), 1u);
}

} // namespace
} // namespace lanefront::testing
