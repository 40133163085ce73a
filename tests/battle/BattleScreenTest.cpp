// The shipped battle scene's screen: after the set-up the cash counter shows the initial cash,
// the hand shows the first campaign's units with their prices, the clock and the state names
// are written, a tap on a card deploys, and every element stays on screen in any window shape.

#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "battle/LevelManager.h"
#include "battle/TeamsManager.h"
#include "core/GameSceneManager.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "meta/SoftCurrencyView.h"
#include "roguelike/RoguelikeCardsSelectorUI.h"
#include "roguelike/RoguelikeManager.h"
#include "tests/battle/ShippedBattleFixture.h"

namespace lanefront::testing {
namespace {

class BattleScreenTest : public ShippedBattleFixture {
protected:
    InGameUnitCard& Slot(int i) {
        return *app->FindObjectOfType<InGameCardContainer>()->instantiatedCards.at(i).Get();
    }
};

TEST_F(BattleScreenTest, TheSetUpShowsTheInitialCashAndTheHandComesFromTheFirstChoice) {
    GameplaySceneManager& battle = IntoTheFirstBattle();
    ASSERT_TRUE(battle.IsSetUp());
    // A fresh player owns only the Rifleman: the battle opens paused on that one card, with an
    // empty hand, so nothing but a unit can be chosen.
    RoguelikeManager& roguelike = *battle.RogueLikeManager();
    ASSERT_TRUE(roguelike.IsOpen());
    EXPECT_EQ(app->TimeScale(), 0);
    ASSERT_EQ(roguelike.CardsHelper()->EffectsOnPullList.size(), 1u);
    EXPECT_FALSE(Slot(0).IsActive());
    auto& view = *app->FindObjectOfType<RoguelikeCardsSelectorUI>()->cardViews[0];
    EXPECT_EQ(view.descriptionText->text, "Add the RIFLEMAN to your hand");
    EXPECT_EQ(view.quantityAffect->text, "+1");
    app->Step(); // the views start listening on the frame after they are shown
    app->GetService<engine::UiSystem>()->UpdateCanvases(); // as before a draw or a tap
    engine::EventSystem::Current()->QueueTap(
        *view.ButtonView()->GetGameObject().GetComponent<engine::RectTransform>());
    app->Step();
    EXPECT_FALSE(roguelike.IsOpen());
    EXPECT_EQ(app->TimeScale(), 1);

    GameplayPlayerInfo& cash = *battle.GameplayPlayerInfo();
    EXPECT_EQ(cash.PlayerMoney(), 50);
    EXPECT_EQ(cash.playerMoneyUI->playerMoneyText->text, "50");
    EXPECT_EQ(cash.playerMoneyUI->fillInImage->fillAmount, 0);
    EXPECT_EQ(Slot(0).unitNameText->text, "RIFLEMAN");
    EXPECT_EQ(Slot(0).priceText->text, "20");
    EXPECT_FALSE(Slot(1).IsActive());
    EXPECT_FALSE(Slot(2).IsActive());
    EXPECT_FALSE(Slot(3).IsActive());
    LevelManager& level = *battle.LevelManager();
    EXPECT_EQ(level.currentStateName->text, "Nevada");
    EXPECT_EQ(level.lastStateName->text, "Arizona");
    EXPECT_EQ(level.SoftCurrencyView()->quantityText->text, "0");

    engine::EventSystem::Current()->QueueTap(*Slot(0).GetGameObject().GetComponent<engine::RectTransform>());
    app->Step();
    EXPECT_EQ(battle.TeamsManager()->PlayerTeam().size(), 1u);
    EXPECT_EQ(cash.PlayerMoney(), 30);
}

TEST_F(BattleScreenTest, EveryScreenElementStaysInsideTheWindowWhateverItsShape) {
    IntoTheFirstBattle();
    for (auto [w, h] :
         std::vector<std::pair<int, int>>{{1080, 1920}, {540, 960}, {720, 1600}, {1280, 720}, {1024, 768}}) {
        engine::Screen::SetSize(w, h);
        app->Step();
        app->GetService<engine::UiSystem>()->UpdateCanvases(); // as before a draw or a tap
        engine::Rect hand = Slot(3).GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect();
        EXPECT_GT(hand.x + hand.width, static_cast<float>(w) * 0.8f)
            << "the hand spans the bottom at " << w << "x" << h;

        EXPECT_GT(app->FindObjectsOfType<engine::Graphic>().size(), 20u);
        for (engine::Graphic* g : app->FindObjectsOfType<engine::Graphic>()) {
            engine::Rect r = g->GetRectTransform()->GetScreenRect();
            const float slack = 1;
            EXPECT_GE(r.x, -slack) << g->GetGameObject().GetName() << " at " << w << "x" << h;
            EXPECT_GE(r.y, -slack) << g->GetGameObject().GetName() << " at " << w << "x" << h;
            EXPECT_LE(r.x + r.width, static_cast<float>(w) + slack)
                << g->GetGameObject().GetName() << " at " << w << "x" << h;
            EXPECT_LE(r.y + r.height, static_cast<float>(h) + slack)
                << g->GetGameObject().GetName() << " at " << w << "x" << h;
        }
    }
}

} // namespace
} // namespace lanefront::testing
