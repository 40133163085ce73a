// Level rewards grant themselves through their claimers: items on every win, a unit kind only
// while the player does not own it.

#include "engine/ui/Graphic.h"
#include "meta/RewardDataBase.h"
#include "meta/SoftCurrencyView.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {
namespace {

class RewardDataTest : public GameTestFixture {};

TEST_F(RewardDataTest, AUnitRewardNeverResetsAnOwnedUnitAndUnlocksANewOneAtLevel1) {
    PlayerDataBase& db = MakeDatabase();
    db.UnlockUnit(UnitClass::Rifleman, 3);
    // Clears any pending announcement first, so the check for NONE below speaks about the claim
    // alone.
    db.ClearNewUnlockedUnit();
    UnitRewardData rifleman, sniper;
    rifleman.unitToUnlock = UnitClass::Rifleman;
    sniper.unitToUnlock = UnitClass::Sniper;

    EXPECT_FALSE(rifleman.CanClaim());
    // Claims although CanClaim said no: the claim itself must leave level 3 alone and not drop it
    // to 1.
    rifleman.ClaimReward();
    EXPECT_EQ(db.GetUnlockedUnit(UnitClass::Rifleman)->UnitLevel, 3);
    EXPECT_EQ(db.UnlockedUnit(), UnitClass::NONE) << "nothing to announce";

    EXPECT_TRUE(sniper.CanClaim());
    sniper.ClaimReward();
    ASSERT_NE(db.GetUnlockedUnit(UnitClass::Sniper), nullptr);
    EXPECT_EQ(db.GetUnlockedUnit(UnitClass::Sniper)->UnitLevel, 1);
    EXPECT_EQ(ReadSave().UnlockedUnitOnLastGame, UnitClass::Sniper) << "announced on the next visit";
    // The Sniper is owned by now, so a second claim must not add another entry; the two are
    // Rifleman and Sniper.
    sniper.ClaimReward();
    EXPECT_EQ(db.UnlockedUnits().size(), 2u);
}

TEST_F(RewardDataTest, AnItemRewardPaysOnEveryWinAndTheCounterFollowsAtOnce) {
    PlayerDataBase& db = MakeDatabase();
    engine::GameObject& counter = app->CreateGameObject("Counter");
    auto& text = counter.AddComponent<engine::Text>();
    auto& view = counter.AddComponent<SoftCurrencyView>();
    // The view is wired by hand because no scene is loaded here.
    view.quantityText = &text;
    view.SetCurrencyText();
    EXPECT_EQ(text.text, "0");
    ItemRewardData coins;
    coins.itemAmount = {ItemKey::SoftCurrency, 50};
    // No frame is stepped and SetCurrencyText is not called again, so the new text has to come
    // from the claim itself.
    coins.ClaimReward();
    EXPECT_EQ(text.text, "50");
    // Unlike a unit reward, the same item reward pays again: 50 + 50 = 100.
    coins.ClaimReward();
    EXPECT_EQ(text.text, "100");
    EXPECT_EQ(db.GetItemAmount(ItemKey::SoftCurrency), 100);
}

} // namespace
} // namespace lanefront::testing
