// The bot in the menu acts as a careful player: level-ups, the shop, then the start button.

#include "app/common/AutoplayBot.h"
#include "tests/meta/MenuSceneFixture.h"

namespace lanefront::testing {
namespace {

using MenuBotTest = MenuSceneTest;

TEST_F(MenuBotTest, TheBotLevelsUpBuysWhatItCanAndThenStartsTheNextLevel) {
    SaveRecord([](auto& record) {
        record.ItemsAmount = {{ItemKey::SoftCurrency, 1150}, {ItemKey::RiflemanCopy, 1}};
    });
    app::AutoplayBot bot;
    bot.Watch(*app);
    IntoTheMenu();
    StepUntil([this] { return GameplayStarted(); }, 60 * 60);
    bot.Stop();
    // Ten cards first (1000), then levels 2 and 3 (2 + 4 of the 11 copies), then one more card (100):
    // 6 copies, short of the 8 of level 4, and 50 left, short of any card.
    EXPECT_EQ(Db().GetItemAmount(ItemKey::SoftCurrency), 50);
    EXPECT_EQ(Db().GetUnlockedUnit(UnitClass::Rifleman)->UnitLevel, 3);
    EXPECT_EQ(Db().GetItemAmount(ItemKey::RiflemanCopy), 6);
    EXPECT_TRUE(GameplayStarted());
}

} // namespace
} // namespace lanefront::testing
