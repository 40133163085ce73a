// Every card kind, chosen the way a tap chooses it, changes the one battle rule it names, and
// does so at once: the rules ask the live helper each time, so nothing is left stale.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "battle/projectiles/SimpleProjectile.h"
#include "battle/units/CombatManager.h"
#include "battle/units/UnitsActionManager.h"
#include "catalog/UnitInfo.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/ComponentRegistry.h"
#include "roguelike/RoguelikeManager.h"
#include "tests/battle/BattleHudFixture.h"

namespace lanefront::testing {
namespace {

// Adds to the battle fixture a small catalog of three unlocked kinds and a way to create and
// choose cards. The catalog and the effects work with plain pointers, so the objects behind them
// are owned here for the length of a test.
class CardEffectsTest : public BattleHudFixture {
protected:
    void SetUp() override {
        BattleHudFixture::SetUp();
        roguelikeData.levels = {{0, false}, {100000, false}};
        for (UnitClass kind : {UnitClass::Rifleman, UnitClass::Shield, UnitClass::Drone}) {
            // The fixture hands out its unit kinds as const; the cast allows the card values to be
            // filled in on that same object, which the catalog and the spawned units then share.
            UnitInfo& info = const_cast<UnitInfo&>(Kind(kind, UnitType::GROUND, 1, 10, 1, 100));
            // The price and amount are the starting points for later rows: a discount of 5 takes
            // 20 to 15, and an increase of 2 takes 1 to 3.
            info.cardInfo.spawnCost = 20;
            info.cardInfo.spawnAmount = 1;
            levels.push_back(std::make_unique<UnitLevels>());
            // A list of one entry means that each kind has level 1 only, which is the level the
            // units are unlocked at below.
            levels.back()->unitInfoPerLevel = {&info};
            catalog.unitLevels.push_back(levels.back().get());
        }
        // Stores the address of a member, so the manager must not use the catalog after this
        // fixture is gone.
        GameManager::Instance()->UnitsDataManager()->availableUnitsData = &catalog;
        db->UnlockedUnits() = {{UnitClass::Rifleman, 1}, {UnitClass::Shield, 1}, {UnitClass::Drone, 1}};
    }

    template <class Data>
    Data& Card() {
        // Each card is allocated on its own, so references to earlier cards stay valid when the
        // vector grows. The newest card is always owned.back(), which some rows rely on.
        owned.push_back(std::make_unique<Data>());
        return static_cast<Data&>(*owned.back());
    }
    RoguelikeCardsHelperBase& Cards() { return *roguelike->CardsHelper(); }
    // As a tap on the card of an open offer does.
    void Choose(const RoguelikeCardDataBase& card) {
        // The effect is placed in the offer first because selecting takes a pointer to an effect;
        // the list owns it at that moment.
        Cards().EffectsOnPullList.push_back(card.GetCardEffect());
        Cards().OnSelectCard(Cards().EffectsOnPullList.back().get());
    }

    AvailableUnitsData catalog;
    // Owns the level lists to which the catalog holds plain pointers.
    std::vector<std::unique_ptr<UnitLevels>> levels;
    std::vector<std::unique_ptr<RoguelikeCardDataBase>> owned;
};

// Works through a table with one row per effect: read the rule, choose the card, read the rule
// again and compare the difference. Units, bullet and managers exist before any card is chosen, so
// a value copied at creation and never asked for again would fail.
TEST_F(CardEffectsTest, EachKindChangesTheRuleItNamesFromTheMomentItIsChosen) {
    StartBattle();
    const UnitInfo& rifleman = *catalog.GetUnit(UnitClass::Rifleman, 1);
    UnitBase& player = Spawn(rifleman, TeamsType::Player, {0, 0, 0});
    // The enemy acts as the ranged Shield that several cards name. It stands 4 away from the
    // player unit, inside the search range of 10 used for the hiding card.
    const UnitInfo& gunner = Kind(UnitClass::Shield, UnitType::GROUND, 6);
    UnitBase& enemy = Spawn(gunner, TeamsType::Enemy, {4, 0, 0});
    CombatManager& combat = *battle->CombatManager();
    auto& bullet = app->CreateGameObject("Bullet").AddComponent<SimpleProjectile>();
    // Penetration is granted per class, so the bullet needs an owner class that matches the card.
    bullet.OwnerClass = UnitClass::Rifleman;
    std::vector<UnitType> anyType = {UnitType::GROUND, UnitType::AERIAL};

    // Both card and rule are functions, so that they are evaluated when the row runs and not when
    // the table is built. The last value is the expected difference between two readings, not the
    // final reading.
    struct Row {
        const char* effect;
        std::function<const RoguelikeCardDataBase&()> card;
        std::function<float()> rule;
        float change;
    };
    std::vector<Row> rows = {
        {"AddRandomUnitCardEffect",
         [&]() -> const RoguelikeCardDataBase& { return Card<AddRandomUnitRoguelikeCardData>(); },
         [&] { return static_cast<float>(cards->SelectedUnits.size()); }, 1},
        {"AddSpecificUnitCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<AddSpecificUnitRoguelikeCardData>();
             // Asked for when the row runs, because the row before has already put a random unit
             // into the deck, and the class must be one that can still be pulled.
             card.unitClass = cards->GetAllAvailableUnitsToPull().front().UnitClass;
             return card;
         },
         [&] { return static_cast<float>(cards->SelectedUnits.size()); }, 1},
        {"SpawnRandomUnitCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<SpawnRandomUnitRoguelikeCardData>();
             // Each spawned unit joins the player's team, so a card for 2 raises the team size by
             // 2.
             card.amountToSpawn = 2;
             return card;
         },
         [&] { return static_cast<float>(teams->PlayerTeam().size()); }, 2},
        {"IncreaseAttackCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<IncreaseAttackRoguelikeCardData>();
             // 20 percent on the base attack of 10 gives the expected rise of 2.
             card.statsPercentage = 20;
             return card;
         },
         [&] { return player.CurrentStats.Attack; }, 2},
        {"IncreaseMaxHealthCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<IncreaseMaxHealthRoguelikeCardData>();
             // 50 percent on the base maximum health of 100 gives the expected rise of 50.
             card.statsPercentage = 50;
             return card;
         },
         [&] { return player.CurrentStats.MaxHealth; }, 50},
        {"IncreaseRangeCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<IncreaseRangeStatsRoguelikeCardData>();
             card.statsPercentage = 50;
             return card;
         },
         [&] { return player.CurrentStats.RangeToHit; }, 0.5f},
        {"IncreaseSpeedCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<IncreaseSpeedRoguelikeCardData>();
             card.statsPercentage = 10;
             return card;
         },
         [&] { return player.CurrentStats.Speed; }, 0.2f},
        {"BlockHitsByRangeClassEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<BlockHitsByRangeClassRoguelikeCardData>();
             // The rule is asked with a base chance of 0, so the result is the card's 20 alone.
             // The team, range class and target in that call are the ones the card requires.
             card.percentageToBlock = 20;
             card.playerClassToBlock = UnitClass::Rifleman;
             card.enemyRangeClassAffected = UnitRangeClass::Ranged;
             return card;
         },
         [&] {
             return combat.GetChanceToBlockWithEffects(0, TeamsType::Enemy, UnitRangeClass::Ranged, player);
         },
         20},
        {"CashAmountCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<CashAmountRoguelikeCardData>();
             card.amount = 30;
             return card;
         },
         [&] { return cash->PlayerMoney(); }, 30},
        {"DecreaseDamageReceivedCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<DecreaseDamageReceivedRoguelikeCardData>();
             // An incoming damage of 20 lowered by 25 percent becomes 15, hence the change of -5.
             card.percentageToDecrease = 25;
             card.playerClassToReceiveLessDamage = UnitClass::Rifleman;
             card.enemyRangeClassAffected = UnitRangeClass::Ranged;
             return card;
         },
         [&] {
             return combat.GetTotalDamageWithEffects(UnitClass::Shield, TeamsType::Enemy,
                                                     UnitRangeClass::Ranged, 20, player);
         },
         -5},
        {"DecreaseUnitPriceCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<DecreaseUnitPriceRoguelikeCardData>();
             // A flat amount and not a percentage: the cost of 20 set in SetUp becomes 15.
             card.amountToDecrease = 5;
             card.affectedClass = UnitClass::Rifleman;
             return card;
         },
         [&] { return static_cast<float>(cards->GetCurrentUnitCost(rifleman)); }, -5},
        {"DoubleActionCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             // Sets the field on the new card directly; the return below picks up the same card as
             // the newest one owned.
             Card<DoubleActionRogueLikeCardData>().classToDoubleHit = UnitClass::Rifleman;
             return *owned.back();
         },
         [&] { return battle->UnitsActionManager()->HasDoubleAction(player) ? 1.0f : 0.0f; }, 1},
        {"HideTargetCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<HideTargetRoguelikeCardData>();
             card.classToHide = UnitClass::Rifleman;
             card.affectedEnemyRangeClass = UnitRangeClass::Ranged;
             return card;
         },
         [&] {
             // Searches from the enemy's side. The player unit must be found before the card,
             // giving 1, and be passed over afterwards, giving 0, which makes the change -1.
             return teams->GetUnitOnRangeFromOpposingTeam(enemy, 10, TeamsType::Enemy, anyType) == &player
                        ? 1.0f
                        : 0.0f;
         },
         -1},
        {"IncreaseCashProductionCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             // Faster production means a shorter wait: half of the interval goes, and the expected
             // change of -1 corresponds to an interval of 2.
             Card<IncreaseCashProductionRoguelikeCardData>().timePercentageToDecrease = 50;
             return *owned.back();
         },
         [&] { return cash->GetTimeToAddMoney(); }, -1},
        {"IncreaseDamageReceivedCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<IncreaseDamageReceivedRoguelikeCardData>();
             // The player's hit of 20 on a Shield grows by 50 percent to 30, hence 10. This card
             // is keyed to the classes of attacker and target.
             card.percentageToIncrease = 50;
             card.playerClassToIncreaseDamage = UnitClass::Rifleman;
             card.enemyAffectedClass = UnitClass::Shield;
             return card;
         },
         [&] {
             return combat.GetTotalDamageWithEffects(UnitClass::Rifleman, TeamsType::Player,
                                                     UnitRangeClass::Melee, 20, enemy);
         },
         10},
        {"IncreaseExplosionAreaEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<IncreaseExplosionAreaRoguelikeCardData>();
             // A radius of 2 grows by 50 percent to 3.
             card.percentageToIncrease = 50;
             card.affectedPlayerClasses = {UnitClass::Rifleman};
             return card;
         },
         [&] { return combat.GetExplosionRadiusWithEffects(2, UnitClass::Rifleman, TeamsType::Player); }, 1},
        {"IncreaseSpawnAmountCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<IncreaseSpawnAmountRoguelikeCardData>();
             // Added to the spawn amount of 1 from SetUp, so one purchase brings 3 units.
             card.amountToIncrease = 2;
             card.affectedClass = UnitClass::Rifleman;
             return card;
         },
         [&] { return static_cast<float>(cards->GetCurrentUnitSpawnAmount(rifleman)); }, 2},
        {"IncreaseXPGainedCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             Card<IncreaseXPGainedRoguelikeCardData>().percentageToIncrease = 50;
             return *owned.back();
         },
         [&] {
             RoguelikeExperienceHelper& xp = *roguelike->ExperienceHelper();
             // This rule changes what it measures: each reading grants 10 experience and reports
             // how much arrived. That is 10 without the card and 15 with 50 percent more, so the
             // difference is 5.
             int before = xp.CurrentXp();
             xp.AddExperience(10);
             return static_cast<float>(xp.CurrentXp() - before);
         },
         5},
        {"ProjectilePenetrationCardEffect",
         [&]() -> const RoguelikeCardDataBase& {
             auto& card = Card<ProjectilePenetrationRoguelikeCardData>();
             // The bullet already exists when the card is chosen, so it has to ask for its
             // penetration and not remember it.
             card.amountToIncrease = 1;
             card.affectedClass = UnitClass::Rifleman;
             return card;
         },
         [&] { return static_cast<float>(bullet.GetPenetrationAmount()); }, 1},
    };

    std::set<std::string> covered;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.effect);
        Cards().ClearActiveEffects(); // each card alone; the unit cards' deck stays
        // Built after the clearing and before the first reading, so that creating a card cannot be
        // mistaken for its effect.
        const RoguelikeCardDataBase& card = row.card();
        float before = row.rule();
        Choose(card);
        // Makes sure that the newest active effect is the one this row names; otherwise a change
        // could be credited to the wrong kind.
        ASSERT_EQ(Cards().ActiveEffects().back()->EffectKindName(), row.effect);
        // The values are floats computed from percentages, so a small tolerance replaces an exact
        // comparison.
        EXPECT_NEAR(row.rule() - before, row.change, 1e-4f);
        covered.insert(row.effect);
    }
    // Compares in both directions: a registered kind without a row fails, and so does a row whose
    // effect is no longer registered.
    std::set<std::string> registered;
    for (const auto& entry : CardEffectKinds().Entries()) {
        registered.insert(entry.behaviourName);
    }
    EXPECT_EQ(covered, registered) << "a card kind without a row here is a rule nobody checked";
}

// A card kind that was registered as an asset "type" but never given an effect.
class UnpairedRoguelikeCardData : public RoguelikeCardDataBase {};

// Loads one valid card and one whose kind has no effect, and expects the loader to refuse only the
// second, in a message that leads to the entry.
TEST(CardEffectKindsTest, ACardKindWithoutAnEffectIsRefusedWithItsFileAndField) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("lf_unpaired_card_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(folder);
    {
        // The stream lives in its own block so that the file is flushed and closed before the
        // database reads it.
        std::ofstream out(folder / "cards.json");
        out << R"([{"id": "card_cash", "type": "CashAmountRoguelikeCardData", "amount": 5, "cardDescription": "x"},
                   {"id": "card_orphan", "type": "UnpairedRoguelikeCardData", "cardDescription": "y"}])";
    }
    engine::App app;
    engine::AssetRegistry assetKinds;
    assetKinds.Register<CashAmountRoguelikeCardData>("CashAmountRoguelikeCardData");
    // Registered as an asset kind, so the type name itself is known and the missing effect is the
    // only thing left to object to.
    assetKinds.Register<UnpairedRoguelikeCardData>("UnpairedRoguelikeCardData");
    engine::ComponentRegistry componentKinds;
    engine::AssetDatabase database(assetKinds, componentKinds);
    engine::AssetFolders folders;
    folders.data = folder.string();
    std::vector<engine::DataError> errors = database.Load(folders);
    // Removed before the assertions, since a failing ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(folder);
    // Exactly one error also shows that the cash card beside it was accepted.
    ASSERT_EQ(errors.size(), 1u) << engine::ToString(errors);
    std::string error = errors.front().ToString();
    EXPECT_NE(error.find("cards.json"), std::string::npos) << error;
    EXPECT_NE(error.find("card_orphan"), std::string::npos) << error;
    EXPECT_NE(error.find("type"), std::string::npos) << error;
    EXPECT_NE(error.find("UnpairedRoguelikeCardData"), std::string::npos) << error;
}

} // namespace
} // namespace lanefront::testing
