// The roguelike run of one battle on the small test battle: experience and its queue of choices,
// the offers and their rules, and the stat cards on units present and future.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/App.h"
#include "roguelike/RoguelikeConditions.h"
#include "roguelike/RoguelikeManager.h"
#include "tests/battle/BattleHudFixture.h"

namespace lanefront::testing {
namespace {

// Plays battles on a small set of roguelike data and checks what experience, offers and stat cards
// do to them. SetUp only fills the data; a test may adjust it before StartBattle. Experience turns
// into queued requests, a request opens a screen of offered effects, and choosing one makes it
// active. Cards fetches the helper anew on each call and so follows an override. Activate skips
// the draw and sends a given card straight through selection, while Offer turns the pull list into
// card addresses that can be compared.
class RoguelikeTest : public BattleHudFixture {
protected:
    void SetUp() override {
        BattleHudFixture::SetUp();
        fallback.amount = 25;
        roguelikeData.levels = {{0, false}, {10, false}, {10, false}, {10, false}, {10, false}};
        roguelikeData.fallbackCard = &fallback;
        roguelikeData.addRandomUnitCard = &addUnit;
        // Cards and conditions are linked by address, so they are members of the fixture and not
        // locals of SetUp.
        addUnit.conditions = {&canAddUnit};
        db->UnlockedUnits() = {{UnitClass::Rifleman, 1}, {UnitClass::Shield, 1}, {UnitClass::Drone, 1}};
    }
    RoguelikeExperienceHelper& Xp() { return *roguelike->ExperienceHelper(); }
    RoguelikeCardsHelperBase& Cards() { return *roguelike->CardsHelper(); }
    // The new effect goes into the pull list first, because OnSelectCard takes a bare pointer and
    // something has to own the effect. The card must outlive its effect, which points back to it
    // through CardData.
    void Activate(const RoguelikeCardDataBase& card) {
        Cards().EffectsOnPullList.push_back(card.GetCardEffect());
        Cards().OnSelectCard(Cards().EffectsOnPullList.back().get());
    }
    std::vector<const RoguelikeCardDataBase*> Offer() {
        std::vector<const RoguelikeCardDataBase*> out;
        for (const auto& effect : Cards().EffectsOnPullList) {
            out.push_back(effect->CardData);
        }
        return out;
    }
    void ChooseFirst() { Cards().OnSelectCard(Cards().EffectsOnPullList.front().get()); }

    CashAmountRoguelikeCardData fallback;
    AddRandomUnitRoguelikeCardData addUnit;
    HasUnitToPullRogueLikeConditionData canAddUnit;
};

TEST_F(RoguelikeTest, ExperienceCardsAddToOneMultiplierAndRoundUp) {
    struct Case {
        int kill;
        std::vector<float> cards;
        int gained;
    };
    // Percentages are summed before they multiply: 10 * (1 + 0.50 + 0.25) = 17.5 becomes 18, while
    // card by card it would be 18.75 and so 19. In the second case 3 * 1.5 = 4.5 becomes 5.
    for (const Case& c : std::vector<Case>{{10, {50, 25}, 18}, {3, {50}, 5}, {10, {}, 10}}) {
        // A threshold of 1000 rules out a level-up, which would take its cost from CurrentXp and
        // spoil the difference measured below.
        roguelikeData.levels = {{0, false}, {1000, false}};
        StartBattle();
        std::vector<std::unique_ptr<IncreaseXPGainedRoguelikeCardData>> owned;
        for (float percentage : c.cards) {
            owned.push_back(std::make_unique<IncreaseXPGainedRoguelikeCardData>());
            owned.back()->percentageToIncrease = percentage;
            Activate(*owned.back());
        }
        int before = Xp().CurrentXp();
        Xp().AddExperience(c.kill);
        EXPECT_EQ(Xp().CurrentXp() - before, c.gained) << c.kill;
        // Runs while owned still holds the cards the effects point to, and keeps the bonus of one
        // case out of the next.
        Cards().ClearActiveEffects();
    }
}

TEST_F(RoguelikeTest, ALevelUpKeepsTheSurplusAndLeavesOneLevelPerKill) {
    StartBattle();
    Xp().AddExperience(8);
    Xp().AddExperience(5);
    // 8 + 5 = 13 passes the threshold of 10 and leaves 3. One level-up gives index 2, so the
    // battle begins on index 1.
    EXPECT_EQ(Xp().currentLevelIndex(), 2);
    EXPECT_EQ(Xp().CurrentXp(), 3);
    EXPECT_EQ(roguelike->PendingRequests(), 1u);
    Xp().AddExperience(25); // 28 over a threshold of 10: still one level
    EXPECT_EQ(Xp().currentLevelIndex(), 3);
    // 28 - 10 = 18 would pay for another level, yet it stays as experience and only one more
    // request joins the queue.
    EXPECT_EQ(Xp().CurrentXp(), 18);
    EXPECT_EQ(roguelike->PendingRequests(), 2u);
}

TEST_F(RoguelikeTest, OnlyEnemyDeathsGiveExperience) {
    StartBattle();
    UnitInfo& worth = const_cast<UnitInfo&>(Kind(UnitClass::Rifleman, UnitType::GROUND, 1));
    worth.xpOnKilled = 4;
    Kill(Spawn(worth, TeamsType::Player, {0, 0, 0}));
    EXPECT_EQ(Xp().CurrentXp(), 0);
    Kill(Spawn(worth, TeamsType::Enemy, {5, 0, 0}));
    EXPECT_EQ(Xp().CurrentXp(), 4);
}

TEST_F(RoguelikeTest, ThreeQuickLevelUpsOpenThreeScreensInARowAfterTheDelayAndFreezeTheBattle) {
    StartBattle();
    for (int i = 0; i < 3; ++i) {
        Xp().AddExperience(10);
    }
    StepFrames(80); // 1.33 s of game time
    EXPECT_FALSE(roguelike->IsOpen());
    // 92 frames in all are about 1.53 s, so the delay has to end between 1.33 s and 1.53 s of game
    // time.
    StepFrames(12);
    ASSERT_TRUE(roguelike->IsOpen());
    EXPECT_EQ(app->TimeScale(), 0);
    float clock = levelManager->ElapsedTime;
    StepFrames(120);
    EXPECT_EQ(levelManager->ElapsedTime, clock) << "the battle clock stands still";
    ChooseFirst();
    EXPECT_TRUE(roguelike->IsOpen()) << "the second opens at once";
    ChooseFirst();
    EXPECT_TRUE(roguelike->IsOpen());
    ChooseFirst();
    EXPECT_FALSE(roguelike->IsOpen());
    EXPECT_EQ(app->TimeScale(), 1);
    EXPECT_EQ(Cards().ActiveEffects().size(), 3u);
}

TEST_F(RoguelikeTest, NoScreenOpensOnceTheBattleHasEnded) {
    StartBattle();
    Xp().AddExperience(10);
    levelManager->IsGameFinished = true;
    // 180 frames are 3 s, about twice the delay, so a screen would be open by now if the finished
    // battle did not hold it back. The request stays queued and is not dropped.
    StepFrames(180);
    EXPECT_FALSE(roguelike->IsOpen());
    EXPECT_EQ(roguelike->PendingRequests(), 1u);
}

TEST_F(RoguelikeTest, TheFirstChoiceOfAnEmptyDeckHoldsOnlyNewUnitsOfDifferentKinds) {
    CashAmountRoguelikeCardData cashCard;
    cashCard.amount = 50;
    roguelikeData.cardsData = {&cashCard};
    // Has to be set before StartBattle, which opens the first choice itself: no frame is stepped
    // before the check.
    roguelike->ignoreFirstRoguelike = false;
    StartBattle();
    ASSERT_TRUE(roguelike->IsOpen());
    std::set<UnitClass> kinds;
    for (const auto& effect : Cards().EffectsOnPullList) {
        auto* unit = dynamic_cast<AddRandomUnitCardEffect*>(effect.get());
        ASSERT_NE(unit, nullptr) << "no cash card while the deck is empty";
        kinds.insert(unit->RandomClass);
    }
    EXPECT_EQ(kinds, (std::set<UnitClass>{UnitClass::Rifleman, UnitClass::Shield, UnitClass::Drone}));

    // With one unit owned, that unit is the whole offer: never an empty hand, never an empty offer.
    Cards().ClearEffectsOnPullList();
    db->UnlockedUnits() = {{UnitClass::Rifleman, 1}};
    Cards().SetupFirstRandomEffects(3);
    ASSERT_EQ(Cards().EffectsOnPullList.size(), 1u);
    ChooseFirst();
    ASSERT_EQ(cards->SelectedUnits.size(), 1u);
    EXPECT_EQ(cards->SelectedUnits[0].UnitClass, UnitClass::Rifleman);
}

TEST_F(RoguelikeTest, OffersNeverRepeatACardDropSpentOneTimeCardsAndFallBackWhenNothingIsLeft) {
    CashAmountRoguelikeCardData cashCard;
    IncreaseCashProductionRoguelikeCardData once;
    once.isOneTimeOnly = true;
    roguelikeData.cardsData = {&cashCard, &once};
    StartBattle();
    cards->AddNewUnitCard(UnitClass::Rifleman);
    // The draw is random, so one round proves little; two cards for three slots would soon show a
    // repeat in 20 rounds.
    for (int round = 0; round < 20; ++round) {
        Cards().SetupRandomEffects(3, false);
        std::vector<const RoguelikeCardDataBase*> offer = Offer();
        EXPECT_EQ(std::set<const RoguelikeCardDataBase*>(offer.begin(), offer.end()).size(), offer.size());
        Cards().ClearEffectsOnPullList();
    }
    Activate(once);
    Cards().SetupRandomEffects(3, false);
    EXPECT_EQ(Offer(), (std::vector<const RoguelikeCardDataBase*>{&cashCard}))
        << "a slot with nothing left stays out";
    Cards().ClearEffectsOnPullList();
    // The spent card is now the whole pool, so no slot can be filled and the fallback takes over.
    roguelikeData.cardsData = {&once};
    Cards().SetupRandomEffects(3, false);
    EXPECT_EQ(Offer(), (std::vector<const RoguelikeCardDataBase*>{&fallback})) << "never an empty offer";
}

TEST_F(RoguelikeTest, ConditionsAreEvaluatedInOrderThroughTheirNamedEvaluators) {
    StartBattle();
    HasSelectedUnitRoguelikeConditionData anyInDeck;
    // NONE matches any unit here: the condition fails on an empty deck and holds once a Rifleman
    // is in it.
    anyInDeck.selectedUnits = {UnitClass::NONE};
    HasCharacterUnlockedRoguelikeConditionData sniperOwned;
    sniperOwned.unitClassName = UnitClass::Sniper;
    EXPECT_EQ(anyInDeck.ConditionClassName(), "HasSelectedUnitRoguelikeCondition");
    EXPECT_EQ(canAddUnit.ConditionClassName(), "HasUnitToPullRogueLikeCondition");
    RoguelikeConditionHelper& conditions = *roguelike->ConditionHelper();
    CashAmountRoguelikeCardData card;
    EXPECT_TRUE(conditions.HasReachedAllConditions(card)) << "an empty list";
    card.conditions = {&canAddUnit, &anyInDeck};
    EXPECT_FALSE(conditions.HasReachedAllConditions(card));
    cards->AddNewUnitCard(UnitClass::Rifleman);
    EXPECT_TRUE(conditions.HasReachedAllConditions(card));
    // The list passed a moment ago, so the Sniper, which is not unlocked, turns the result alone:
    // one failing condition is enough.
    card.conditions.push_back(&sniperOwned);
    EXPECT_FALSE(conditions.HasReachedAllConditions(card));
}

TEST_F(RoguelikeTest, TheTutorialHelperShowsItsFixedCardsFirstThenDrawsAndStepsAsideWhenCleared) {
    CashAmountRoguelikeCardData pool;
    roguelikeData.cardsData = {&pool};
    StartBattle();
    std::vector<CashAmountRoguelikeCardData> fixed(5);
    auto owned = std::make_unique<FtueRoguelikeCardsHelper>(*roguelike, roguelikeData);
    // Taken before the move below, which leaves owned empty.
    FtueRoguelikeCardsHelper& ftue = *owned;
    ftue.SetupCards({&fixed[0], &fixed[1]});
    roguelike->OverrideCardsHelper(std::move(owned));
    ASSERT_EQ(&Cards(), &ftue);
    Cards().SetupRandomEffects(3, false);
    EXPECT_EQ(Offer(), (std::vector<const RoguelikeCardDataBase*>{&fixed[0], &fixed[1], &pool}));
    Cards().ClearEffectsOnPullList();
    // A new list starts again from its first card; with five cards for three slots the last two
    // stay out and nothing is drawn.
    ftue.SetupCards({&fixed[0], &fixed[1], &fixed[2], &fixed[3], &fixed[4]});
    Cards().SetupRandomEffects(3, false);
    EXPECT_EQ(Offer(), (std::vector<const RoguelikeCardDataBase*>{&fixed[0], &fixed[1], &fixed[2]}));
    roguelike->OverrideCardsHelper(nullptr);
    EXPECT_NE(&Cards(), &ftue);
}

TEST_F(RoguelikeTest, AHealthCardKeepsTheShareOfHealthAndReachesLaterSpawnsAndTheirBars) {
    StartBattle();
    const UnitInfo& kind = Kind(UnitClass::Rifleman, UnitType::GROUND, 1, 10, 1, 100);
    UnitBase& hurt = Spawn(kind, TeamsType::Player, {0, 0, 0});
    // 30 of 100 is a share of 30 %. With the maximum raised to 150 that share is 45; adding the
    // full 50 points would give 80 instead.
    hurt.CurrentStats.CurrentHealth = 30;
    IncreaseMaxHealthRoguelikeCardData health;
    health.statsPercentage = 50;
    Activate(health);
    EXPECT_FLOAT_EQ(hurt.CurrentStats.MaxHealth, 150);
    EXPECT_FLOAT_EQ(hurt.CurrentStats.CurrentHealth, 45);
    // Spawned after the card was chosen, so the bonus has to reach new units too, and they start
    // full at the raised maximum.
    UnitBase& fresh = Spawn(kind, TeamsType::Player, {1, 0, 0});
    EXPECT_FLOAT_EQ(fresh.CurrentStats.MaxHealth, 150);
    EXPECT_FLOAT_EQ(fresh.CurrentStats.CurrentHealth, 150);
    UnitBase& enemy = Spawn(kind, TeamsType::Enemy, {5, 0, 0});
    EXPECT_FLOAT_EQ(enemy.CurrentStats.MaxHealth, 100) << "a player card";
}

TEST_F(RoguelikeTest, StatCardsAddSharesOfTheBaseStat) {
    StartBattle();
    const UnitInfo& kind = Kind(UnitClass::Rifleman, UnitType::GROUND, 1, 10);
    UnitBase& unit = Spawn(kind, TeamsType::Player, {0, 0, 0});
    IncreaseAttackRoguelikeCardData attack;
    attack.statsPercentage = 20;
    IncreaseSpeedRoguelikeCardData speed;
    speed.statsPercentage = 10;
    for (int i = 0; i < 2; ++i) {
        Activate(attack);
        Activate(speed);
    }
    EXPECT_FLOAT_EQ(unit.CurrentStats.Attack, 14) << "+40 % of the base, not +44 %";
    // Measured against the unit's own base speed, as the test sets none: 1 + 0.1 + 0.1 = 1.2,
    // where compounding would give 1.21.
    EXPECT_FLOAT_EQ(unit.CurrentStats.Speed / unit.BaseStats.Speed, 1.2f);
}

TEST_F(RoguelikeTest, CardTextsFollowTheirFormats) {
    StartBattle();
    IncreaseAttackRoguelikeCardData attack;
    attack.statsPercentage = 12.5f;
    CashAmountRoguelikeCardData cashCard;
    cashCard.amount = 50;
    DoubleActionRogueLikeCardData twice;
    EXPECT_EQ(attack.GetCardEffect()->GetAmountToChangeText(), "12.5%");
    // The next call asks the card for its effect again, so the text follows the changed
    // percentage; a whole number shows no decimals.
    attack.statsPercentage = 20;
    EXPECT_EQ(attack.GetCardEffect()->GetAmountToChangeText(), "20%");
    EXPECT_EQ(cashCard.GetCardEffect()->GetAmountToChangeText(), "+50");
    EXPECT_FALSE(cashCard.GetCardEffect()->AffectedClasses().has_value());
    EXPECT_EQ(twice.GetCardEffect()->GetAmountToChangeText(), "");
    EXPECT_EQ(cashCard.GetCardEffect()->EffectKindName(), "CashAmountCardEffect");
}

} // namespace
} // namespace lanefront::testing
