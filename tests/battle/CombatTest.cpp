/*
 * Checks attack timing, damage and block arithmetic, and turning, inside a started battle. The
 * timing tests spawn an attacker beside a victim that deals no damage, step the app in frames of
 * 1/60 s and read health or the cooldown clock, so their frame counts are part of what is checked.
 * The arithmetic test calls CombatManager directly and steps no frames, which keeps health changes
 * down to its own calls. Units are spawned after StartBattle(), and Sync() follows an edit of the
 * card lists before the combat manager is asked.
 */
#include "battle/units/CombatManager.h"
#include "tests/battle/BattleTestFixture.h"

namespace lanefront::testing {
namespace {

class CombatTest : public BattleTestFixture {};

// The start of an attack shows as a drop in CooldownElapsedTime(), which otherwise grows from
// frame to frame. The rate of 0.5 gives a cooldown of 2 s, so 300 frames (5 s) have room for the
// two starts the test needs.
TEST_F(CombatTest, AttacksStartOnTheFirstUpdateAndAgainOnTheFirstFrameAfterTheCooldown) {
    StartBattle();
    UnitBase& attacker =
        Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 2, 1, 0.5f), TeamsType::Player, {0, 0, 0});
    // The victim's huge health keeps it alive for the whole run; a dead target would cut the
    // series of attacks short.
    Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 0.1f, 0, 1, 1e6f), TeamsType::Enemy, {1, 0, 0});
    std::vector<double> starts;
    // Read before the first step, so that a drop on the very first frame is caught too.
    float last = attacker.CombatUnitHandler()->CooldownElapsedTime();
    for (int i = 0; i < 300; ++i) {
        app->Step();
        float now = attacker.CombatUnitHandler()->CooldownElapsedTime();
        if (now < last) {
            starts.push_back(app->GameTime());
        }
        last = now;
    }
    ASSERT_GE(starts.size(), 2u);
    // 300 steps were made, so the moment after the first one lies 299 frames before the present
    // time.
    EXPECT_NEAR(starts[0], app->GameTime() - 299.0 / 60, 1e-6)
        << "the first attack comes on the first update";
    double gap = starts[1] - starts[0];
    EXPECT_GT(gap, 2.0);
    // One frame past the cooldown gives a gap of about 2.017 s, which passes; two frames give
    // 2.033 s, over the limit of 2.025 s.
    EXPECT_LT(gap, 2.0 + 1.5 / 60) << "the first frame past 2 s";
}

TEST_F(CombatTest, ABlowLandsAfterTheWindUpAndAUnitThatDiesDuringItDealsNothing) {
    StartBattle();
    UnitBase& attacker =
        Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 2, 7), TeamsType::Player, {0, 0, 0});
    UnitBase& victim =
        Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 0.1f, 0, 1, 100), TeamsType::Enemy, {1, 0, 0});
    app->Step(); // the attack starts: 0.25 s of wind-up
    // This makes 15 frames, still too early for the blow. Two more make 17, and 100 - 7 leaves 93.
    StepFrames(14);
    EXPECT_FLOAT_EQ(victim.CurrentStats.CurrentHealth, 100);
    StepFrames(2);
    EXPECT_FLOAT_EQ(victim.CurrentStats.CurrentHealth, 93);
    // The total is now 63 frames, just over the 1 s between attacks, so the attacker is killed
    // inside its second wind-up. If that blow still landed in the 30 frames below, the victim
    // would drop to 86.
    StepFrames(60 - 16 + 2); // the next attack has started
    attacker.GetHit(TeamsType::Enemy, 1000);
    StepFrames(30);
    EXPECT_FLOAT_EQ(victim.CurrentStats.CurrentHealth, 93);
    EXPECT_TRUE(attacker.IsDead());
}

TEST_F(CombatTest, BlockDamageAndRadiusArithmetic) {
    StartBattle();
    CombatManager& combat = *battle->CombatManager();
    FakeCardEffects cards;
    cards.Sync();
    UnitBase& player =
        Spawn(Kind(UnitClass::Shield, UnitType::GROUND, 1, 10, 1, 1000), TeamsType::Player, {0, 0, 9});
    UnitBase& enemy =
        Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 6, 10, 1, 1000), TeamsType::Enemy, {0, 0, -9});

    EXPECT_FLOAT_EQ(combat.GetChanceToBlockWithEffects(0, TeamsType::Enemy, UnitRangeClass::Ranged, player),
                    0);
    // NONE and None stand for any class and any range. A ranged blow on the Shield unit matches
    // the first two cards, 30 + 20 = 50; the base has no class to match, so the second card alone
    // counts for it.
    cards.block = {{UnitClass::Shield, UnitRangeClass::None, 30},
                   {UnitClass::NONE, UnitRangeClass::Ranged, 20},
                   {UnitClass::Rifleman, UnitRangeClass::None, 40},
                   {UnitClass::NONE, UnitRangeClass::Melee, 15}};
    cards.Sync();
    EXPECT_FLOAT_EQ(combat.GetChanceToBlockWithEffects(0, TeamsType::Enemy, UnitRangeClass::Ranged, player),
                    50);
    EXPECT_FLOAT_EQ(
        combat.GetChanceToBlockWithEffects(0, TeamsType::Enemy, UnitRangeClass::Ranged, *playerBase), 20)
        << "the player's base is covered by cards of any class";
    // The last card would fit this melee blow, yet the 5 passed in comes back unchanged because
    // the defender is an enemy.
    EXPECT_FLOAT_EQ(combat.GetChanceToBlockWithEffects(5, TeamsType::Player, UnitRangeClass::Melee, enemy), 5)
        << "enemies never block";

    struct Roll {
        float chance;
        bool blocks;
    };
    for (Roll r : {Roll{0, false}, Roll{100, true}, Roll{250, true}}) {
        // Repeated because a single roll could agree by luck; at 0 and from 100 upwards the result
        // must not depend on chance.
        for (int i = 0; i < 50; ++i) {
            ASSERT_EQ(combat.IsBlocking(r.chance), r.blocks) << r.chance;
        }
    }

    // Left in place, these cards would give the melee hit on the player further down a 45 % chance
    // of being blocked, and the test would fail at random.
    cards.block.clear();
    cards.Sync();
    cards.increase = {{UnitClass::Shield, UnitClass::NONE, 50}, {UnitClass::NONE, UnitClass::Rifleman, 25}};
    cards.Sync();
    cards.decrease = {{UnitClass::NONE, UnitRangeClass::None, 60},
                      {UnitClass::Shield, UnitRangeClass::Ranged, 70}};
    cards.Sync();
    // Both increase cards match: 20 + 10 + 5 = 35. Applying them one after the other would give 20
    // * 1.5 * 1.25 = 37.5. The decrease card for any class plays no part, since the one hit is an
    // enemy.
    EXPECT_FLOAT_EQ(combat.GetTotalDamageWithEffects(UnitClass::Shield, TeamsType::Player,
                                                     UnitRangeClass::Melee, 20, enemy),
                    35)
        << "a player's blow on an enemy is only increased, each card on the incoming damage";
    EXPECT_FLOAT_EQ(combat.GetTotalDamageWithEffects(UnitClass::Rifleman, TeamsType::Enemy,
                                                     UnitRangeClass::Ranged, 20, player),
                    0)
        << "130 % of decrease gives 0, never healing";
    // Melee leaves out the 70 % card, which is for ranged blows, so 60 % comes off and 20 becomes
    // 8.
    EXPECT_TRUE(
        combat.HitOpponent(UnitClass::Rifleman, TeamsType::Enemy, UnitRangeClass::Melee, 20, &player));
    EXPECT_FLOAT_EQ(player.CurrentStats.CurrentHealth, 1000 - 8);
    EXPECT_FALSE(
        combat.HitOpponent(UnitClass::Rifleman, TeamsType::Player, UnitRangeClass::Melee, 20, &player))
        << "same team";
    EXPECT_FLOAT_EQ(player.CurrentStats.CurrentHealth, 992);

    cards.explosion = {{{UnitClass::Grenadier}, 50}, {{UnitClass::NONE}, 10}, {{UnitClass::Rocketman}, 100}};
    cards.Sync();
    // The percentages are added before they are applied: 2 * (1 + 0.5 + 0.1) = 3.2. The Rocketman
    // card does not match, and an enemy's radius stays as it was.
    EXPECT_FLOAT_EQ(combat.GetExplosionRadiusWithEffects(2, UnitClass::Grenadier, TeamsType::Player), 3.2f);
    EXPECT_FLOAT_EQ(combat.GetExplosionRadiusWithEffects(2, UnitClass::Grenadier, TeamsType::Enemy), 2);
}

TEST_F(CombatTest, WithNoCardsBlowsAreNeverBlockedAndDealExactlyTheirDamage) {
    StartBattle();
    UnitBase& enemy =
        Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 1, 10, 1, 1000), TeamsType::Enemy, {0, 0, 9});
    // A hundred blows of 3 take exactly 300; a single blocked one would leave 703.
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(battle->CombatManager()->HitOpponent(UnitClass::Shield, TeamsType::Player,
                                                         UnitRangeClass::Melee, 3, &enemy));
    }
    EXPECT_FLOAT_EQ(enemy.CurrentStats.CurrentHealth, 700);
}

TEST_F(CombatTest, ADoubleActionCardGivesPlayerUnitsOfItsClassASecondBlow) {
    StartBattle();
    FakeCardEffects cards;
    cards.doubleAction = {{UnitClass::Rifleman}};
    cards.Sync();
    cards.Sync();
    // With this slow rate no ordinary second attack falls within the frames stepped here, so a
    // second loss of 5 can come from the card alone. The two pairs stand 10 apart on z, giving
    // each attacker its own victim.
    const UnitInfo& rifleman = Kind(UnitClass::Rifleman, UnitType::GROUND, 2, 5, 0.1f);
    const UnitInfo& dummy = Kind(UnitClass::Shield, UnitType::GROUND, 0.1f, 0, 1, 1000);
    Spawn(rifleman, TeamsType::Player, {0, 0, 0});
    UnitBase& playersVictim = Spawn(dummy, TeamsType::Enemy, {1, 0, 0});
    Spawn(rifleman, TeamsType::Enemy, {0, 0, 10});
    UnitBase& enemysVictim = Spawn(dummy, TeamsType::Player, {1, 0, 10});
    StepFrames(16); // first blow at 0.25 s
    EXPECT_FLOAT_EQ(playersVictim.CurrentStats.CurrentHealth, 995);
    StepFrames(24); // the second blow comes 0.2 s + 0.25 s (27 frames) after the first
    EXPECT_FLOAT_EQ(playersVictim.CurrentStats.CurrentHealth, 995);
    // Frame 45 in all. The first blow fell around frame 16, so the second is due around frame 43,
    // between this check and the one at frame 40.
    StepFrames(5);
    EXPECT_FLOAT_EQ(playersVictim.CurrentStats.CurrentHealth, 990);
    StepFrames(120);
    EXPECT_FLOAT_EQ(playersVictim.CurrentStats.CurrentHealth, 990) << "never a third blow";
    EXPECT_FLOAT_EQ(enemysVictim.CurrentStats.CurrentHealth, 995) << "enemies are not affected";
}

TEST_F(CombatTest, LookAtTurnsAboutTheVerticalOnlyAndNotForATargetOnTheSameSpot) {
    StartBattle();
    UnitBase& unit = Spawn(Kind(UnitClass::Rifleman, UnitType::GROUND, 1), TeamsType::Player, {0, 0, 0});
    auto& above = app->CreateGameObject("Above");
    above.GetTransform().SetPosition({0, 5, 0});
    engine::Quaternion before = unit.GetTransform().GetRotation();
    // Straight overhead there is no horizontal direction to face, so the rotation must stay
    // exactly as it was.
    unit.LookAt(above.GetTransform());
    EXPECT_EQ(unit.GetTransform().GetRotation(), before);
    // Seen from above, the target lies along +x, a yaw of 90 degrees. It is also 7 higher, which
    // would tilt the unit by about 67 degrees if height were not left out.
    above.GetTransform().SetPosition({3, 7, 0});
    unit.LookAt(above.GetTransform());
    EXPECT_NEAR(unit.GetTransform().GetEulerAngles().y, 90, 1e-3);
    EXPECT_NEAR(unit.GetTransform().GetEulerAngles().x, 0, 1e-3);
}

} // namespace
} // namespace lanefront::testing
