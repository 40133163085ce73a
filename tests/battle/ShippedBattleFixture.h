#pragma once
// The shipped scenes on a fresh install: start-up goes straight into the first battle.

#include "battle/GameplaySceneManager.h"
#include "core/GameSceneManager.h"
#include "engine/platform/Screen.h"
#include "roguelike/RoguelikeManager.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {

class ShippedBattleFixture : public GameTestFixture {
protected:
    void TearDown() override {
        engine::Screen::SetSize(engine::Screen::DEFAULT_WIDTH, engine::Screen::DEFAULT_HEIGHT);
        GameTestFixture::TearDown();
    }
    // Runs from start-up until the first battle is set up. Unless asked for, the tutorials count
    // as played once the battle scene is loaded: the battle opens as every later one does and the
    // scenes after it run without theirs.
    GameplaySceneManager& IntoTheFirstBattle(bool withTutorial = false) {
        Shipped().RegisterScenes(app->Scenes());
        app->Scenes().LoadSceneNow(GameSceneManager::INITIALIZE_SCENE_INDEX);
        for (int i = 0; i < 600 && !GameplaySceneManager::Instance(); ++i) {
            app->Step();
        }
        if (!withTutorial) {
            MarkTutorialsPlayed();
        }
        for (int i = 0;
             i < 600 && !(GameplaySceneManager::Instance() && GameplaySceneManager::Instance()->IsSetUp());
             ++i) {
            app->Step();
        }
        EXPECT_NE(GameplaySceneManager::Instance(), nullptr);
        return *GameplaySceneManager::Instance();
    }
    // Answers an open upgrade choice with its first card, as a tap on it would; false when
    // none is open.
    bool ChooseFirstOfferedCard() {
        GameplaySceneManager* battle = GameplaySceneManager::Instance();
        RoguelikeManager* roguelike = battle ? battle->RogueLikeManager() : nullptr;
        if (!roguelike || !roguelike->IsOpen()) {
            return false;
        }
        RoguelikeCardsHelperBase* cards = roguelike->CardsHelper();
        cards->OnSelectCard(cards->EffectsOnPullList.front().get());
        return true;
    }
    // Into the first battle with its opening choice answered, so its clock runs.
    GameplaySceneManager& IntoTheRunningBattle() {
        GameplaySceneManager& battle = IntoTheFirstBattle();
        EXPECT_TRUE(ChooseFirstOfferedCard()) << "the battle opens on a choice";
        app->Step();
        return battle;
    }
};

} // namespace lanefront::testing
