// The shipped battle's pause and speed, and the feedback of the hand: the pause freezes the
// battle through a hold that combines with the other users of the time scale (a choice screen,
// a scene change, the end of the battle), Escape and the window losing focus open it, the 1x /
// 2x choice is kept in the preferences, a tap on a card the cash cannot pay shakes it with a
// hint, a deploy flashes the spawn line, and a loss dims the hand and says the coins were kept.

#include <gtest/gtest.h>

#include "battle/BattlePauseUI.h"
#include "battle/CardTapFeedback.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "battle/LevelManager.h"
#include "battle/TeamBase.h"
#include "battle/TeamsManager.h"
#include "battle/effects/SpawnLineFlash.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/battle/ShippedBattleFixture.h"

namespace lanefront::testing {
namespace {

class BattlePauseTest : public ShippedBattleFixture {
protected:
    BattlePauseUI& Pause() { return *app->FindObjectOfType<BattlePauseUI>(); }
    LevelManager& Level() { return *GameplaySceneManager::Instance()->LevelManager(); }
    bool PanelShown() { return Pause().panel->ActiveSelf(); }
    // Battle time a few frames add.
    float ClockAdvance(int frames = 10) {
        float before = Level().ElapsedTime;
        for (int i = 0; i < frames; ++i) {
            app->Step();
        }
        return Level().ElapsedTime - before;
    }
    void TapObject(engine::GameObject& object) {
        engine::EventSystem::Current()->TapNow(*object.GetComponent<engine::RectTransform>());
    }
    InGameUnitCard& Slot(int i) {
        return *app->FindObjectOfType<InGameCardContainer>()->instantiatedCards.at(i).Get();
    }
};

TEST_F(BattlePauseTest, PauseHoldsThroughAChoiceScreenAndAResumeLeavesAnOpenChoiceFrozen) {
    IntoTheRunningBattle();
    ASSERT_GT(ClockAdvance(), 0);

    TapObject(Pause().pauseButton->GetGameObject());
    EXPECT_TRUE(Pause().IsPaused());
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(ClockAdvance(), 0);

    // A choice screen opens and closes while paused: it sets the scale to 0, then back to 1.
    engine::Time::SetTimeScale(0);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(ClockAdvance(), 0) << "still paused";
    engine::Input::Get().PressKey("Escape"); // resume
    EXPECT_FALSE(PanelShown());
    EXPECT_GT(ClockAdvance(), 0);

    // Paused while a choice screen is open: resuming leaves the battle frozen behind it.
    engine::Time::SetTimeScale(0);
    engine::Input::Get().PressKey("Escape");
    EXPECT_TRUE(PanelShown());
    TapObject(Pause().resumeButton->GetGameObject());
    EXPECT_FALSE(Pause().IsPaused());
    EXPECT_EQ(ClockAdvance(), 0) << "the choice screen still holds the battle";
    engine::Time::SetTimeScale(1); // the choice is made
    EXPECT_GT(ClockAdvance(), 0);
}

TEST_F(BattlePauseTest, FocusLossPausesAndASceneChangeLetsGoOfThePause) {
    IntoTheRunningBattle();
    engine::Input::Get().SetFocus(false);
    EXPECT_TRUE(Pause().IsPaused());
    engine::Input::Get().SetFocus(true);
    EXPECT_TRUE(Pause().IsPaused()) << "coming back leaves the panel for the player to resume";

    // Restart from the pause panel: the clouds cover, the battle loads again and runs.
    TapObject(Pause().restartButton->GetGameObject());
    EXPECT_FALSE(app->AnyPauseHeld());
    GameSceneManager* scenes = GameManager::Instance()->GameSceneManager();
    ASSERT_TRUE(scenes->IsInTransition());
    engine::Input::Get().PressKey("Escape");
    EXPECT_FALSE(app->AnyPauseHeld()) << "nothing to pause under the clouds";
    for (int i = 0; i < 600 && scenes->IsInTransition(); ++i) {
        app->Step();
    }
    ASSERT_NE(GameplaySceneManager::Instance(), nullptr);
    EXPECT_GT(ClockAdvance(), 0);

    // Paused, then the scene goes by another way: the hold goes with the battle scene.
    ASSERT_TRUE(Pause().Pause());
    Level().BackToMainMenu();
    for (int i = 0; i < 600 && scenes->IsInTransition(); ++i) {
        app->Step();
    }
    EXPECT_EQ(app->FindObjectOfType<BattlePauseUI>(), nullptr);
    EXPECT_FALSE(app->AnyPauseHeld());
    EXPECT_EQ(app->TimeScale(), 1);
}

TEST_F(BattlePauseTest, NoPauseAfterAWinAndTheSpeedChoiceIsKept) {
    IntoTheRunningBattle();
    EXPECT_EQ(Pause().speedText->text, "1x");
    TapObject(Pause().speedButton->GetGameObject());
    EXPECT_EQ(app->GameSpeed(), 2);
    EXPECT_EQ(Pause().speedText->text, "2x");
    EXPECT_EQ(engine::Preferences::Current().GetInt(BattlePauseUI::SPEED_PREFERENCE_KEY), 2);

    GameplaySceneManager::Instance()->TeamsManager()->enemyTeamBase->GetHit(TeamsType::Player, 1e9f);
    EXPECT_TRUE(Level().IsGameFinished);
    EXPECT_FALSE(Pause().Pause());
    EXPECT_FALSE(Pause().pauseButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(app->TimeScale(), 0) << "the win froze the battle itself";

    // The next battle starts at the kept speed; the menu in between runs at 1x.
    Level().Retry();
    GameSceneManager* scenes = GameManager::Instance()->GameSceneManager();
    int loadedAt2x = -1;
    for (int i = 0; i < 600 && scenes->IsInTransition(); ++i) {
        app->Step();
        if (app->FindObjectOfType<BattlePauseUI>() && loadedAt2x < 0) {
            loadedAt2x = app->GameSpeed();
        }
    }
    EXPECT_EQ(loadedAt2x, 2);
}

TEST_F(BattlePauseTest, AnUnaffordableTapShakesWithAHintAndADeployFlashesTheLine) {
    IntoTheRunningBattle();
    GameplayPlayerInfo& cash = *GameplaySceneManager::Instance()->GameplayPlayerInfo();
    // The opening choice put the rifleman (20 cash) in the first slot.
    auto& feedback = *Slot(0).GetGameObject().GetComponent<CardTapFeedback>();
    cash.RemoveMoney(cash.PlayerMoney() - 12);
    ASSERT_FALSE(Slot(0).cardButton->IsInteractable());
    TapObject(Slot(0).GetGameObject());
    ASSERT_TRUE(feedback.IsHintShown());
    EXPECT_EQ(feedback.Hint()->text, "needs 8");
    auto* active = Slot(0).activeContainer->GetComponent<engine::RectTransform>();
    app->Step();
    app->Step();
    EXPECT_NE(active->GetAnchoredPosition().x, 0) << "shaking";
    for (int i = 0; i < 90; ++i) {
        app->Step();
    }
    EXPECT_FALSE(feedback.IsHintShown());
    EXPECT_EQ(active->GetAnchoredPosition().x, 0);

    // A tap that buys shows no hint, even though the card can no longer be paid after it.
    cash.AddMoney(20 - cash.PlayerMoney()); // exactly the rifleman's price
    auto& rifleman = feedback;
    auto* flash = app->FindObjectOfType<SpawnLineFlash>();
    ASSERT_NE(flash, nullptr);
    EXPECT_FALSE(flash->IsFlashing());
    TapObject(Slot(0).GetGameObject());
    EXPECT_EQ(cash.PlayerMoney(), 0);
    EXPECT_FALSE(rifleman.IsHintShown());
    EXPECT_TRUE(flash->IsFlashing());
}

TEST_F(BattlePauseTest, ALossDimsTheHandAndSaysTheCoinsWereKept) {
    IntoTheRunningBattle();
    GameplaySceneManager::Instance()->TeamsManager()->playerTeamBase->GetHit(TeamsType::Enemy, 1e9f);
    auto* group = Pause().handGroup.Get();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->alpha, 0.5f);
    EXPECT_FALSE(group->interactable);
    EXPECT_EQ(Pause().coinsKeptText->text, "You keep the 0 coins from kills");
    EXPECT_GT(ClockAdvance(), 0) << "the battle goes on behind the loss";
}

} // namespace
} // namespace lanefront::testing
