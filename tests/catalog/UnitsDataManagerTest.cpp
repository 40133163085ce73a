/*
 * Checks the lookups against a small hand-made catalog: one kind, Grenadier, with five levels of
 * stats but copy counts for levels 2 to 4 only. The manager reads that catalog through pointers to
 * the fixture's members, and the owned level comes from the player database, so a test changes
 * either one and asks again. The unequal lengths of the two tables are what the maximum-level test
 * rests on. A last test covers the team helpers and the attack cooldown without the fixture.
 */
#include "catalog/UnitsDataManager.h"
#include "engine/core/GameObject.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

class UnitsDataManagerTest : public GameTestFixture {
protected:
    void SetUp() override {
        GameTestFixture::SetUp();
        // Levels 1 to 5 get 100, 110, 120, 130 and 140 health. sniperInfos owns the entries and
        // unitInfoPerLevel points at them; the pointers survive growth of the vector because the
        // unique_ptrs move and the objects do not.
        for (int i = 0; i < 5; ++i) {
            auto info = std::make_unique<UnitInfo>();
            info->unitClass = UnitClass::Grenadier;
            info->stats.MaxHealth = 100.0f + 10.0f * static_cast<float>(i);
            sniperInfos.push_back(std::move(info));
            grenadier.unitInfoPerLevel.push_back(sniperInfos.back().get());
        }
        grenadier.itemCopyKey = ItemKey::GrenadierCopy;
        grenadier.unitRarity = UnitRarity::Normal;
        available.unitLevels = {&grenadier};
        // Each pair is a level and the copies needed to reach it.
        levelUp.levelUpInfos = {{2, 10}, {3, 20}, {4, 40}};
        sprites.spriteInfos = {{"portrait-grenadier", UnitClass::Grenadier}};
        manager = &app->CreateGameObject("root").AddComponent<UnitsDataManager>();
        manager->availableUnitsData = &available;
        manager->unitsLevelUpData = &levelUp;
        manager->unitSpritesData = &sprites;
        db = &MakeDatabase();
    }
    std::vector<std::unique_ptr<UnitInfo>> sniperInfos;
    UnitLevels grenadier;
    AvailableUnitsData available;
    UnitsLevelUpData levelUp;
    UnitSpritesData sprites;
    UnitsDataManager* manager = nullptr;
    PlayerDataBase* db = nullptr;
};

TEST_F(UnitsDataManagerTest, LevelsAreOneBasedAndZeroReadsAsOne) {
    EXPECT_EQ(grenadier.GetUnitInfoForLevel(0), grenadier.GetUnitInfoForLevel(1));
    EXPECT_EQ(grenadier.GetUnitInfoForLevel(5)->stats.MaxHealth, 140.0f);
    EXPECT_EQ(grenadier.GetUnitInfoForLevel(6), nullptr);
    EXPECT_EQ(grenadier.GetUnitInfoForLevel(-1), nullptr);
    // Level 0 reads as level 1 in a lookup, but it does not count as a level that exists.
    EXPECT_FALSE(grenadier.HasLevel(0));
    EXPECT_EQ(available.GetUnit(UnitClass::Grenadier, 3), grenadier.GetUnitInfoForLevel(3));
    EXPECT_EQ(available.GetUnit(UnitClass::Grenadier, 6), nullptr);
    EXPECT_EQ(available.GetUnit(UnitClass::Sniper, 1), nullptr);
    db->UnlockUnit(UnitClass::Grenadier, 2);
    EXPECT_EQ(available.GetUnit(UnitClass::Grenadier), grenadier.GetUnitInfoForLevel(2))
        << "at the owned level";
}

TEST_F(UnitsDataManagerTest, MaximumLevelIsWhereEitherTableRunsOut) {
    db->UnlockUnit(UnitClass::Grenadier, 1);
    std::vector<bool> onMax;
    // At 4 the kind still has a fifth level but no copy count for it, so 4 is already the maximum.
    // At 5 both tables are used up.
    for (int level = 1; level <= 5; ++level) {
        db->UnlockUnit(UnitClass::Grenadier, level);
        onMax.push_back(manager->IsUnitOnMaxLevel(UnitClass::Grenadier));
        EXPECT_EQ(manager->GetCurrentUnitLevel(UnitClass::Grenadier), level);
    }
    EXPECT_EQ(onMax, (std::vector<bool>{false, false, false, true, true}))
        << "5 levels, copies up to 4: max is 4";
    EXPECT_EQ(levelUp.GetCopiesNeededToLevelUpTo(3), 20);
    EXPECT_EQ(levelUp.GetCopiesNeededToLevelUpTo(5), 0);
    // The database is still at level 5 from the loop. A count for level 5 changes nothing there,
    // as there is no sixth level; back at 4, both tables now have a next step.
    levelUp.levelUpInfos.push_back({5, 80});
    EXPECT_TRUE(manager->IsUnitOnMaxLevel(UnitClass::Grenadier)) << "and at 5 the kind's levels run out";
    db->UnlockUnit(UnitClass::Grenadier, 4);
    EXPECT_FALSE(manager->IsUnitOnMaxLevel(UnitClass::Grenadier));
}

TEST_F(UnitsDataManagerTest, LookupsFallBackToTheirDocumentedValues) {
    EXPECT_EQ(manager->GetCurrentUnitLevel(UnitClass::Grenadier), 0) << "not owned";
    // Owning Shield is not enough, as the catalog has no such kind: level 0, not at maximum and
    // Rare are the fallback answers.
    db->UnlockUnit(UnitClass::Shield, 3);
    EXPECT_EQ(manager->GetCurrentUnitLevel(UnitClass::Shield), 0) << "owned but not in the catalog";
    EXPECT_FALSE(manager->IsUnitOnMaxLevel(UnitClass::Shield));
    EXPECT_EQ(manager->GetUnitRarity(UnitClass::Shield), UnitRarity::Rare);
    EXPECT_EQ(manager->GetUnitRarity(UnitClass::Grenadier), UnitRarity::Normal);
    EXPECT_EQ(manager->GetUnitByItem(ItemKey::GrenadierCopy), UnitClass::Grenadier);
    EXPECT_EQ(manager->GetUnitByItem(ItemKey::SoftCurrency), UnitClass::NONE);
    EXPECT_EQ(manager->GetUnitSprite(UnitClass::Grenadier), "portrait-grenadier");
    engine::ObjectTemplate enemyGrenadier("grenadier-enemy"), playerGrenadier("grenadier-player");
    UnitTemplatesData templates;
    // The enemy entry comes first, so a lookup that matched on the class alone would return the
    // wrong template.
    templates.unitTemplatesInfo = {{UnitClass::Grenadier, TeamsType::Enemy, &enemyGrenadier},
                                   {UnitClass::Grenadier, TeamsType::Player, &playerGrenadier}};
    EXPECT_EQ(templates.GetUnitTemplate(UnitClass::Grenadier, TeamsType::Player), &playerGrenadier);
    EXPECT_EQ(templates.GetUnitTemplate(UnitClass::Drone, TeamsType::Player), nullptr);
}

TEST(TeamsExtensionTest, OpposingTeamAndSameTeam) {
    EXPECT_EQ(TeamsExtension::GetOpposingTeam(TeamsType::Enemy), TeamsType::Player);
    EXPECT_EQ(TeamsExtension::GetOpposingTeam(TeamsType::Player), TeamsType::Enemy);
    // NONE is treated like Player here and gets Enemy as its opponent.
    EXPECT_EQ(TeamsExtension::GetOpposingTeam(TeamsType::NONE), TeamsType::Enemy);
    EXPECT_TRUE(TeamsExtension::IsSameTeam(TeamsType::NONE, TeamsType::NONE));
    EXPECT_FALSE(TeamsExtension::IsSameTeam(TeamsType::Player, TeamsType::Enemy));
    UnitStats stats;
    stats.BaseAttackSpeed = 2;
    // The cooldown is one divided by the attack speed, so a speed of 2 gives 0.5.
    EXPECT_FLOAT_EQ(stats.BaseAttackCooldown(), 0.5f);
}

} // namespace
} // namespace lanefront::testing
