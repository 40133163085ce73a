/*
 * Checks how a battle earns and spends cash, and what an enemy's death adds: a kill count, a coin
 * drop and a new figure on the soft-currency counter. Time moves only through app->Step(), 1/60 s
 * a frame at normal scale, so waits are counted in frames. Kills go through the fixture's Kill,
 * and the tests read the coin list straight afterwards, without a step in between. Expected
 * amounts rest on the fixture's numbers: 50 cash at the start and 1 more every 2 s.
 */
#include "battle/RunObserver.h"
#include "tests/battle/BattleHudFixture.h"

namespace lanefront::testing {
namespace {

class BattleCashTest : public BattleHudFixture {};

TEST_F(BattleCashTest, CounterShowsTheInitialCashAtSetUpAndTheBarStartsEmpty) {
    StartBattle();
    EXPECT_EQ(cash->PlayerMoney(), 50);
    EXPECT_EQ(moneyUi->playerMoneyText->text, "50");
    app->Step();
    // One frame is 1/60 s of a 2 s interval, so the bar should stand near 0.008.
    EXPECT_LT(moneyUi->fillInImage->fillAmount, 0.02f);
}

TEST_F(BattleCashTest, AFrameThatOvershootsTheIntervalAddsOneTickAndDropsTheOvershoot) {
    StartBattle();
    std::vector<float> seen;
    cash->OnChangePlayerMoney.Subscribe([&](float money) { seen.push_back(money); });
    app->SetTimeScale(static_cast<float>(0.46 / engine::App::FIXED_STEP)); // 0.46 s of game time a frame
    StepFrames(4);                                                         // 1.84 s
    EXPECT_TRUE(seen.empty());
    app->Step(); // 2.3 s: over the 2 s interval
    EXPECT_EQ(seen, std::vector<float>{51});
    EXPECT_EQ(cash->ElapsedAddMoneyTime(), 0);
    // Had the 0.3 s of overshoot been carried over, the fourth frame would reach 0.3 + 1.84 = 2.14
    // s and pay early; cash still at 51 shows the interval restarted from zero.
    StepFrames(4); // 1.84 s of the next interval: the overshoot did not count
    EXPECT_EQ(cash->PlayerMoney(), 51);
    app->Step();
    EXPECT_EQ(cash->PlayerMoney(), 52);
}

TEST_F(BattleCashTest, ProductionCardsShortenWhatIsLeftAndNeverGoBelowATenthOfASecond) {
    effects.Sync();
    struct Case {
        std::vector<float> percentages;
        float interval;
    };
    // Each card cuts what the earlier ones left: two of 20 give 2 * 0.8 * 0.8 = 1.28 s. Five of 50
    // would come to 0.0625 s and a single 100 to 0, so both end at the 0.1 s floor.
    for (const Case& c : std::vector<Case>{{{}, 2.0f},
                                           {{20, 20}, 2.0f * 0.8f * 0.8f},
                                           {{50, 50, 50}, 0.25f},
                                           {{50, 50, 50, 50, 50}, 0.1f},
                                           {{100}, 0.1f}}) {
        // Syncing an empty list undoes the previous case, so that every case starts again from 2
        // s.
        effects.production.clear();
        effects.Sync();
        for (float p : c.percentages) {
            effects.production.push_back({p});
            effects.Sync();
        }
        EXPECT_NEAR(cash->GetTimeToAddMoney(), c.interval, 1e-5f) << c.percentages.size() << " cards";
    }
}

TEST_F(BattleCashTest, SpendingClampsAtZeroAndAddingIsNotClamped) {
    StartBattle();
    cash->RemoveMoney(80);
    EXPECT_EQ(cash->PlayerMoney(), 0);
    EXPECT_EQ(moneyUi->playerMoneyText->text, "0");
    // This adds to 0, not to the overspend of 50 - 80 = -30, which would leave -17.5.
    cash->AddMoney(12.5f);
    EXPECT_EQ(moneyUi->playerMoneyText->text, "12.5");
    EXPECT_TRUE(cash->HasMoneyToBuy(12));
    EXPECT_FALSE(cash->HasMoneyToBuy(13));
}

TEST_F(BattleCashTest, EnemyDeathsDropCoinsCarryingTheSavedAmountPlusTheKillsSoFar) {
    db->AddItem({ItemKey::SoftCurrency, 40});
    StartBattle();
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 1);
    std::vector<int> arrived;
    // Declared after the vector it fills, so it is destroyed first and the callback cannot outlive
    // what it captures.
    engine::Subscription listener = RunObserver::Of(*app).OnCoinReachedCounter.SubscribeScoped(
        [&](int shown) { arrived.push_back(shown); });
    Kill(Spawn(soldier, TeamsType::Enemy, {0, 0, 0}));
    app->Step();
    Kill(Spawn(soldier, TeamsType::Enemy, {0, 0, 0}));
    EXPECT_EQ(cash->KilledEnemies(), 2);
    ASSERT_EQ(Coins().InstantiatedCoinDrops().size(), 2u) << "the first coin is still in flight";
    // One coin needs 3.75 s, or 225 frames, and the second started a frame later; 240 frames let
    // both arrive. The saved 40 plus 5 a kill gives 45, then 50.
    StepFrames(60 * 4); // hops 1.75 s, rest 1.5 s, flight 0.5 s
    EXPECT_EQ(arrived, (std::vector<int>{45, 50}));
    EXPECT_EQ(counter->quantityText->text, "50");
    EXPECT_EQ(db->GetItemAmount(ItemKey::SoftCurrency), 40) << "kills are granted at the end of the battle";
    for (const auto& coin : Coins().InstantiatedCoinDrops()) {
        EXPECT_FALSE(coin->GetGameObject().ActiveSelf()) << "back in the pool";
    }
    Kill(Spawn(soldier, TeamsType::Enemy, {0, 0, 0}));
    EXPECT_EQ(Coins().InstantiatedCoinDrops().size(), 2u) << "a pooled coin is reused";
}

TEST_F(BattleCashTest, APlayerDeathDropsNoCoinAndIsNoKill) {
    StartBattle();
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 1);
    Kill(Spawn(soldier, TeamsType::Player, {0, 0, 0}));
    EXPECT_EQ(cash->KilledEnemies(), 0);
    EXPECT_TRUE(Coins().InstantiatedCoinDrops().empty());
}

TEST_F(BattleCashTest, ACoinBouncesForOneAndThreeQuarterSecondsAroundItsLandingPoint) {
    StartBattle();
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 1);
    Kill(Spawn(soldier, TeamsType::Enemy, {2, 0, 0}));
    CoinDrop& coin = *Coins().InstantiatedCoinDrops()[0].Get();
    EXPECT_FLOAT_EQ(coin.BounceSeconds(), 1.75f);
    EXPECT_LE(std::abs(coin.groundPosition.x - 2), coin.randomDistanceRadius);
    float top = 0;
    for (int i = 0; i < 105; ++i) { // 1.75 s
        app->Step();
        top = std::max(top, coin.GetTransform().GetPosition().y);
    }
    // Height is sampled once a frame and can miss the exact peak, hence a wider tolerance here
    // than for the resting position.
    EXPECT_NEAR(top, coin.jumpHeight, 0.05f);
    EXPECT_NEAR(coin.GetTransform().GetPosition().x, coin.groundPosition.x, 1e-3f);
    EXPECT_NEAR(coin.GetTransform().GetPosition().y, 0, 1e-3f);
    EXPECT_TRUE(coin.GetGameObject().ActiveSelf()) << "resting before the flight";
}

TEST_F(BattleCashTest, ACoinsLandingPointDrawsFromTheVisualStreamOnly) {
    StartBattle();
    const UnitInfo& soldier = Kind(UnitClass::Rifleman, UnitType::GROUND, 1);
    UnitBase& enemy = Spawn(soldier, TeamsType::Enemy, {2, 0, 0});
    // Both generators are copied after the spawn and before the kill, so the comparison covers
    // only draws made by the death and its coin.
    engine::RandomGenerator rules = engine::Random::Generator();
    engine::RandomGenerator looks = engine::VisualRandom::Generator();
    Kill(enemy);
    // Without a coin the check on the rules' sequence would pass while proving nothing.
    ASSERT_EQ(Coins().InstantiatedCoinDrops().size(), 1u);
    EXPECT_EQ(engine::Random::Generator().NextUInt(), rules.NextUInt()) << "the rules' sequence is untouched";
    EXPECT_NE(engine::VisualRandom::Generator().NextUInt(), looks.NextUInt());
}

TEST_F(BattleCashTest, SoftCurrencyViewFollowsTheDatabaseUntilForcedAhead) {
    StartBattle();
    EXPECT_EQ(counter->quantityText->text, "0");
    db->AddItem({ItemKey::SoftCurrency, 25});
    EXPECT_EQ(counter->quantityText->text, "25");
    counter->ForceCurrencyText(31);
    EXPECT_EQ(counter->quantityText->text, "31");
    counter->GetGameObject().SetActive(false);
    db->AddItem({ItemKey::SoftCurrency, 5});
    EXPECT_EQ(counter->quantityText->text, "31") << "a hidden counter does not listen";
    // Showing the counter reads the database again, 25 + 5 = 30, which also replaces the forced
    // 31.
    counter->GetGameObject().SetActive(true);
    EXPECT_EQ(counter->quantityText->text, "30");
}

} // namespace
} // namespace lanefront::testing
