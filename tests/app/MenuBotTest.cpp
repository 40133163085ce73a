// The bot in the menu acts as a careful player: level-ups, the shop, then the start button.

#include "app/common/AutoplayBot.h"
#include "tests/meta/MenuSceneFixture.h"

namespace lanefront::testing {
namespace {

using MenuBotTest = MenuSceneTest;

TEST_F(MenuBotTest, TheBotLevelsUpBuysWhatItCanAndThenStartsTheNextLevel) {
    SaveRecord([](auto& record) { record.ItemsAmount = {{ItemKey::RiflemanCopy, 1}}; });
    app::AutoplayBot bot;
    bot.Watch(*app);
    int price = 0;
    IntoTheMenu([&price](GameManager& game) {
        price = game.UnitsDataManager()->UnitCardPrice().Amount;
        PlayerDataBase::Instance()->AddItem({ItemKey::SoftCurrency, 11 * price + price / 2});
    });
    StepUntil([this] { return GameplayStarted(); }, 60 * 60);
    bot.Stop();
    // Ten cards first, then levels 2 and 3 (2 + 4 of the 11 copies), then one more card: 6 copies,
    // short of the 8 of level 4, and half a card's price left.
    EXPECT_EQ(Db().GetItemAmount(ItemKey::SoftCurrency), price / 2);
    EXPECT_EQ(Db().GetUnlockedUnit(UnitClass::Rifleman)->UnitLevel, 3);
    EXPECT_EQ(Db().GetItemAmount(ItemKey::RiflemanCopy), 6);
    EXPECT_TRUE(GameplayStarted());
}

} // namespace
} // namespace lanefront::testing
