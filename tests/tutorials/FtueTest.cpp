// The guided tutorials: which sequencer runs in which battle and visit, when the flags are
// written, the overlay that lets only the lifted element take a tap, the time rules of the
// steps (game or real time, the pause, handing over in the same call), the fixed cards of an
// override, the money wait at the card's base price and the menu's two steps.

#include <gtest/gtest.h>

#include <vector>

#include "battle/BattlePauseUI.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "battle/TeamsManager.h"
#include "battle/playeractions/PlayerActionButton.h"
#include "battle/units/UnitBase.h"
#include "catalog/UnitInfo.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "engine/input/Input.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "meta/MainMenuSceneManager.h"
#include "meta/StatesUiTab.h"
#include "meta/UnitsMenuManager.h"
#include "persistence/PlayerKeysData.h"
#include "roguelike/RoguelikeCardsHelper.h"
#include "roguelike/RoguelikeCardsSelectorUI.h"
#include "roguelike/RoguelikeManager.h"
#include "roguelike/cards/CardEffects.h"
#include "roguelike/cards/RoguelikeCardData.h"
#include "tests/battle/ShippedBattleFixture.h"
#include "tests/meta/MenuSceneFixture.h"
#include "tutorials/FtueManagerBase.h"
#include "tutorials/FtueObserver.h"
#include "tutorials/FtueSteps.h"

namespace lanefront::testing {
namespace {

using Keys = PlayerKeysData::PlayedTutorial;

bool HasFlag(const char* key) {
    return engine::Preferences::Current().HasKey(key);
}

// A finger's tap anywhere: the press is the primary action.
void TapAnywhere(engine::App& app) {
    engine::Input::Get().Pointers().Push({engine::PointerEvent::Type::Down, 0, {5, 5}});
    engine::Input::Get().Pointers().Push({engine::PointerEvent::Type::Up, 0, {5, 5}});
    app.Step();
}

engine::GameObject* TapNow(const engine::Component* element) {
    auto* rect = element->GetGameObject().GetComponent<engine::RectTransform>();
    return engine::EventSystem::Current()->TapNow(*rect);
}

class FtueBattleTest : public ShippedBattleFixture {
protected:
    void SetUp() override {
        ShippedBattleFixture::SetUp();
        steps = FtueObserver::Of(*app).OnStepStarted.SubscribeScoped(
            [this](const FtueManagerBase& tutorial, int index, const FtuePart&) {
                started.push_back({tutorial.FtuePlayerPrefsKey(), index});
            });
    }
    GameplayFTUEManager& FirstTutorial() {
        EXPECT_NE(GameplayFTUEManager::Instance(), nullptr);
        return *GameplayFTUEManager::Instance();
    }
    // Answers the prompts that wait for a tap anywhere until a step waits for something else.
    void ReadTexts() {
        for (int i = 0; i < 20; ++i) {
            FtuePart* part = FirstTutorial().CurrentPart();
            if (!part || !part->WaitsForAnyTap()) {
                return;
            }
            TapAnywhere(*app);
        }
    }
    // Kills enemies, as the battle would, until a choice screen opens.
    void KillUntilAChoiceOpens(RoguelikeManager& roguelike) {
        for (int i = 0; i < 60 * 120 && !roguelike.IsOpen(); ++i) {
            for (UnitBase* enemy : GameplaySceneManager::Teams()->EnemyTeam()) {
                if (!enemy->IsDied()) {
                    enemy->GetHit(TeamsType::Player, 1e6f);
                    break;
                }
            }
            app->Step();
        }
        ASSERT_TRUE(roguelike.IsOpen());
    }
    UnitInfo& Rifleman() {
        const AvailableUnitsData* catalog = Shipped().Database().Get<AvailableUnitsData>("available_units");
        EXPECT_NE(catalog, nullptr);
        return const_cast<UnitInfo&>(*catalog->GetUnit(UnitClass::Rifleman, 1));
    }

    struct Started {
        std::string tutorial;
        int index;
    };
    std::vector<Started> started;
    engine::Subscription steps;
};

TEST_F(FtueBattleTest, AFreshInstallRunsTheFirstBattlesTutorialAndTheNextBattleTheSecondOnes) {
    GameplaySceneManager& battle = IntoTheFirstBattle(true);
    EXPECT_TRUE(FirstTutorial().IsRunning());
    EXPECT_EQ(Level2FtueManager::Instance(), nullptr) << "the second battle's sequencer removed itself";
    // The steps that finish at once came before the first waiting step: the battle opens with the
    // Rifleman in the hand and no battle-start choice.
    ASSERT_EQ(battle.InGameCardManager()->SelectedUnits.size(), 1u);
    EXPECT_EQ(battle.InGameCardManager()->SelectedUnits[0].UnitClass, UnitClass::Rifleman);
    EXPECT_FALSE(battle.RogueLikeManager()->IsOpen());
    EXPECT_EQ(FirstTutorial().CurrentStateIndex(), 2);
    EXPECT_FALSE(HasFlag(Keys::hasPlayedGameplayFtueTutorial));

    // Left before its last step (a loss, a quit): the next battle plays it again from step 0.
    started.clear();
    app->Scenes().LoadSceneNow(GameSceneManager::GAMEPLAY_SCENE_INDEX);
    for (int i = 0;
         i < 200 && !(GameplaySceneManager::Instance() && GameplaySceneManager::Instance()->IsSetUp()); ++i) {
        app->Step();
    }
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.front().tutorial, Keys::hasPlayedGameplayFtueTutorial);
    EXPECT_EQ(started.front().index, 0);
    EXPECT_EQ(Level2FtueManager::Instance(), nullptr);

    // Once the first battle's tutorial has been played to its end, the roles swap.
    (void)engine::Preferences::Current().SetInt(Keys::hasPlayedGameplayFtueTutorial, 1);
    app->Scenes().LoadSceneNow(GameSceneManager::GAMEPLAY_SCENE_INDEX);
    for (int i = 0;
         i < 200 && !(GameplaySceneManager::Instance() && GameplaySceneManager::Instance()->IsSetUp()); ++i) {
        app->Step();
    }
    app->Step();
    EXPECT_EQ(GameplayFTUEManager::Instance(), nullptr);
    ASSERT_NE(Level2FtueManager::Instance(), nullptr);
    EXPECT_TRUE(Level2FtueManager::Instance()->IsRunning());
}

// The guided purchase must be payable while the battle is paused: the cash is raised to 2, or to
// the card's price when that is more, and never lowered.
struct TopUpCase {
    float cash;
    int price;
    float expected;
};

class FtueDeployTest : public FtueBattleTest, public ::testing::WithParamInterface<TopUpCase> {};

TEST_P(FtueDeployTest, TheCashIsToppedUpAndOnlyThePointedCardTakesATap) {
    const TopUpCase c = GetParam();
    GameplaySceneManager& battle = IntoTheFirstBattle(true);
    Rifleman().cardInfo.spawnCost = c.price;
    battle.InGameCardManager()->inGameCardContainer->UpdateUnitCosts();
    GameplayPlayerInfo& cash = *battle.GameplayPlayerInfo();
    cash.AddMoney(c.cash - cash.PlayerMoney());
    ReadTexts();
    auto* deploy = dynamic_cast<DeployUnitGameplayFtuePart*>(FirstTutorial().CurrentPart());
    ASSERT_NE(deploy, nullptr);
    EXPECT_FLOAT_EQ(cash.PlayerMoney(), c.expected);
    EXPECT_EQ(app->TimeScale(), 0.0f);
    for (int i = 0; i < 10; ++i) {
        app->Step(); // the pointer comes after 0.1 s of real time, paused or not
    }
    InGameUnitCard* card = deploy->inGameCardView.Get();
    EXPECT_EQ(FirstTutorial().PointedTarget(), card->activeContainer->GetComponent<engine::RectTransform>());
    // Everything else is under the overlay: the pause button and the air strike take nothing.
    engine::Button* pause = app->FindObjectOfType<BattlePauseUI>()->pauseButton.Get();
    engine::Button* strike = app->FindObjectOfType<PlayerActionButton>()->doActionButton.Get();
    EXPECT_EQ(TapNow(pause), nullptr);
    EXPECT_EQ(TapNow(strike), nullptr);
    EXPECT_EQ(TapNow(card), &card->GetGameObject());
    EXPECT_EQ(battle.TeamsManager()->PlayerTeam().size(), 1u) << "the card's soldier spawned";
    EXPECT_EQ(FirstTutorial().CurrentStateIndex(), 5);
    EXPECT_EQ(FirstTutorial().PointedTarget(), nullptr);
    EXPECT_EQ(card->GetGameObject().GetTransform().GetParent()->GetGameObject().GetName(), "Hand")
        << "the card went back into the hand";
    EXPECT_EQ(card->GetGameObject().GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(app->TimeScale(), 0.0f) << "the next prompt pauses again";
}

INSTANTIATE_TEST_SUITE_P(Cash, FtueDeployTest,
                         ::testing::Values(TopUpCase{0.5f, 1, 2.0f}, TopUpCase{0.5f, 20, 20.0f},
                                           TopUpCase{30.0f, 20, 30.0f}));

// The tutorial's override shows its two fixed cards first and a random one third; its step has
// already finished when the screen is open, so the card is recorded by the default helper and the
// choice after it is an ordinary offer.
TEST_F(FtueBattleTest, AnOverrideShowsItsFixedCardsOnceThenTheOffersAreOrdinary) {
    GameplaySceneManager& battle = IntoTheFirstBattle(true);
    RoguelikeManager& roguelike = *battle.RogueLikeManager();
    ReadTexts();
    auto* deploy = dynamic_cast<DeployUnitGameplayFtuePart*>(FirstTutorial().CurrentPart());
    ASSERT_NE(deploy, nullptr);
    TapNow(deploy->inGameCardView.Get());
    app->Step();
    ReadTexts();
    ASSERT_NE(dynamic_cast<OverrideRoguelikeCardsGameplayFtuePart*>(FirstTutorial().CurrentPart()), nullptr);
    KillUntilAChoiceOpens(roguelike);

    auto* choose = dynamic_cast<ChooseUpgradeGameplayFtuePart*>(FirstTutorial().CurrentPart());
    ASSERT_NE(choose, nullptr) << "the override finished inside the opening of its screen";
    EXPECT_NE(dynamic_cast<DefaultRoguelikeCardsHelper*>(roguelike.CardsHelper()), nullptr);
    RoguelikeCardView* first = choose->roguelikeCardView.Get();
    ASSERT_NE(first->CurrentCard(), nullptr);
    // Lifted above the overlay from where the choice lays it out: left of the second card.
    engine::UiSystem::Ensure(*app).UpdateCanvases();
    RoguelikeCardView* second = roguelike.cardSelectorUI->cardViews.at(1).Get();
    auto centre = [](const engine::Component* view) {
        return view->GetGameObject().GetComponent<engine::RectTransform>()->GetScreenRect().Center();
    };
    EXPECT_LT(centre(first).x, centre(second).x - 100);
    EXPECT_EQ(first->CurrentCard()->CardData->Id(), "card_more_soldiers");
    for (int i = 0; i < 10; ++i) {
        app->Step();
    }
    EXPECT_EQ(FirstTutorial().PointedTarget(),
              first->ButtonView()->GetGameObject().GetComponent<engine::RectTransform>());
    EXPECT_EQ(TapNow(first->ButtonView()), &first->ButtonView()->GetGameObject());
    EXPECT_FALSE(roguelike.IsOpen());
    EXPECT_EQ(roguelike.CardsHelper()->ActiveEffects().size(), 1u) << "recorded by the default helper";
    EXPECT_GT(FirstTutorial().CurrentStateIndex(), 8);

    ReadTexts();
    KillUntilAChoiceOpens(roguelike);
    bool onlyFixed = true;
    for (const auto& effect : roguelike.CardsHelper()->EffectsOnPullList) {
        onlyFixed = onlyFixed && effect->CardData->Id() == "card_more_soldiers";
    }
    EXPECT_FALSE(onlyFixed);
    EXPECT_NE(dynamic_cast<DefaultRoguelikeCardsHelper*>(roguelike.CardsHelper()), nullptr);
}

// With a deck whose entry costs 4 and unitsToBuy 3, the money step finishes at the first change
// that brings the cash to 12, even when a price card has made the unit cheaper.
TEST_F(FtueBattleTest, TheMoneyStepWaitsForTheBasePriceOfItsUnitsAndTheNextChange) {
    GameplaySceneManager& battle = IntoTheFirstBattle();
    Rifleman().cardInfo.spawnCost = 4;
    InGameCardManager& cards = *battle.InGameCardManager();
    if (cards.SelectedUnits.empty()) {
        cards.AddNewUnitCard(UnitClass::Rifleman);
    }
    while (ChooseFirstOfferedCard()) {
        app->Step();
    }
    // A price card: every unit costs 5 less.
    RoguelikeCardsHelperBase& helper = *battle.RogueLikeManager()->CardsHelper();
    const auto* cheaper = Shipped().Database().Get<RoguelikeCardDataBase>("card_cheaper_units");
    ASSERT_NE(cheaper, nullptr);
    helper.EffectsOnPullList.push_back(cheaper->GetCardEffect());
    helper.OnSelectCard(helper.EffectsOnPullList.back().get());
    app->Step();

    engine::GameObject& host = app->CreateGameObject("SecondTutorial");
    auto& sequencer = host.AddComponent<Level2FtueManager>();
    engine::GameObject& stepObject = app->CreateGameObject("Money", &host.GetTransform());
    auto& money = stepObject.AddComponent<WaitReachMoneyLevel2FtuePart>();
    money.unitIndexOnSelectedUnits = 0;
    sequencer.ftueParts = {&money};
    (void)engine::Preferences::Current().SetInt(Keys::hasPlayedGameplayFtueTutorial, 1);
    (void)engine::Preferences::Current().DeleteKey(Keys::hasPlayedLevel2FtueTutorial);
    EXPECT_FLOAT_EQ(money.MoneyNeeded(), 12.0f);

    GameplayPlayerInfo& cash = *battle.GameplayPlayerInfo();
    app->SetTimeScale(0); // no production in between: only the changes below
    cash.AddMoney(20 - cash.PlayerMoney());
    sequencer.TryInitialize();
    EXPECT_EQ(sequencer.CurrentPart(), &money) << "the amount held at the start is not compared";
    cash.AddMoney(-9); // 11
    EXPECT_EQ(sequencer.CurrentPart(), &money);
    cash.AddMoney(1); // 12
    EXPECT_FALSE(sequencer.IsRunning());
    EXPECT_TRUE(HasFlag(Keys::hasPlayedLevel2FtueTutorial));
}

// Sequencers built by hand, outside any scene document, for the rules of the framework itself.
class FtueSequencerTest : public GameTestFixture {
protected:
    template <class Sequencer>
    Sequencer& MakeSequencer() {
        engine::GameObject& host = app->CreateGameObject("Tutorial");
        auto& sequencer = host.AddComponent<Sequencer>();
        engine::RectTransform& overlay = engine::CreateUiObject(*app, "Overlay");
        overlay.GetGameObject().AddComponent<engine::Canvas>();
        overlay.GetGameObject().SetActive(false);
        sequencer.tutorialCanvas = overlay.GetGameObject().template GetComponent<engine::Canvas>();
        return sequencer;
    }
    template <class Step>
    Step& AddStep(FtueManagerBase& sequencer) {
        engine::GameObject& object = app->CreateGameObject("Step", &sequencer.GetGameObject().GetTransform());
        object.SetActive(false);
        Step& step = object.AddComponent<Step>();
        sequencer.ftueParts.emplace_back(&step);
        return step;
    }
};

TEST_F(FtueSequencerTest, AnEmptyTutorialWritesItsFlagAtOnceAndAPlayedOneRemovesItself) {
    auto& sequencer = MakeSequencer<GameplayFTUEManager>();
    int done = 0;
    sequencer.OnTutorialDone.Subscribe([&done] { ++done; });
    sequencer.TryInitialize();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(HasFlag(Keys::hasPlayedGameplayFtueTutorial));
    EXPECT_FALSE(sequencer.IsRunning());

    auto& again = MakeSequencer<StartLevel2FtueManager>();
    (void)engine::Preferences::Current().SetInt(Keys::hasPlayedStartLevel2FtueTutorial, 1);
    EXPECT_TRUE(again.CanRunFtue()) << "the menu's runs until the second battle's is played too";
    (void)engine::Preferences::Current().SetInt(Keys::hasPlayedLevel2FtueTutorial, 1);
    EXPECT_FALSE(again.CanRunFtue());
    again.TryInitialize();
    EXPECT_EQ(StartLevel2FtueManager::Instance(), nullptr);
    app->Step();
    EXPECT_EQ(app->FindObjectOfType<StartLevel2FtueManager>(), nullptr);
}

TEST_F(FtueSequencerTest, ATextStepThatDoesNotWaitHandsOverInTheSameCallAndLeavesItsTextShown) {
    auto& sequencer = MakeSequencer<GameplayFTUEManager>();
    auto& text = AddStep<HighlightWithTextGameplayFtuePart>(sequencer);
    text.finishWithAction = false;
    engine::GameObject& label = app->CreateGameObject("Label");
    label.SetActive(false);
    text.textObject = &label;
    auto& next = AddStep<HighlightWithTextGameplayFtuePart>(sequencer);
    sequencer.TryInitialize();
    EXPECT_EQ(sequencer.CurrentPart(), &next);
    EXPECT_TRUE(label.ActiveSelf());
    EXPECT_TRUE(sequencer.IsOverlayShown());
    EXPECT_TRUE(next.WaitsForAnyTap());
    EXPECT_EQ(app->TimeScale(), 0.0f) << "the waiting prompt pauses";
    TapAnywhere(*app);
    EXPECT_FALSE(sequencer.IsRunning());
    EXPECT_EQ(app->TimeScale(), 1.0f);
    EXPECT_TRUE(HasFlag(Keys::hasPlayedGameplayFtueTutorial));
}

// A first-battle delay counts game time only; the second battle's counts real time, paused or not.
TEST_F(FtueSequencerTest, DelaysStartedDuringAPauseCountGameOrRealTime) {
    auto& first = MakeSequencer<GameplayFTUEManager>();
    AddStep<DelayGameplayFtuePart>(first).delayTime = 2;
    auto& second = MakeSequencer<Level2FtueManager>();
    AddStep<DelayLevel2FtuePart>(second).delayTime = 1;
    app->SetTimeScale(0);
    first.TryInitialize();
    ASSERT_TRUE(first.IsRunning());
    (void)engine::Preferences::Current().SetInt(Keys::hasPlayedGameplayFtueTutorial, 1);
    second.TryInitialize();
    ASSERT_TRUE(second.IsRunning());
    for (int frame = 0; frame < 3 * 60; ++frame) {
        app->Step();
    }
    EXPECT_TRUE(first.IsRunning()) << "no game time passed";
    EXPECT_FALSE(second.IsRunning()) << "a second of real time passed";
    app->SetTimeScale(1);
    int frames = 0;
    while (first.IsRunning() && frames < 10 * 60) {
        app->Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 2 * 60, 2);
}

// The pointer comes 0.1 s of real time after it is asked for, while the game is paused too; the
// element lifted above the overlay goes back to its place among its siblings.
TEST_F(FtueSequencerTest, ThePointerComesAfterATenthOfARealSecondAndALiftedElementGoesBack) {
    auto& sequencer = MakeSequencer<GameplayFTUEManager>();
    engine::RectTransform& pointer =
        engine::CreateUiObject(*app, "Pointer", &sequencer.tutorialCanvas->GetTransform());
    pointer.GetGameObject().SetActive(false);
    sequencer.pointerView = &pointer;
    engine::RectTransform& row = engine::CreateUiObject(*app, "Row");
    engine::RectTransform& a = engine::CreateUiObject(*app, "A", &row);
    engine::RectTransform& b = engine::CreateUiObject(*app, "B", &row);
    sequencer.SetObjectClickable(&a.GetTransform());
    sequencer.SetObjectClickable(&a.GetTransform()); // twice is once
    EXPECT_EQ(&a.GetTransform().GetParent()->GetGameObject(), &sequencer.tutorialCanvas->GetGameObject());
    EXPECT_EQ(b.GetTransform().GetSiblingIndex(), 1) << "a placeholder keeps A's place";
    app->SetTimeScale(0);
    sequencer.ShowPointerWithDelay(&b, {80, -80});
    for (int frame = 0; frame < 5; ++frame) {
        app->Step();
    }
    EXPECT_FALSE(pointer.GetGameObject().ActiveSelf());
    for (int frame = 0; frame < 2; ++frame) {
        app->Step();
    }
    EXPECT_TRUE(pointer.GetGameObject().ActiveSelf());
    sequencer.RemoveFromObjectClickable(&a.GetTransform());
    sequencer.RemoveFromObjectClickable(&a.GetTransform()); // not lifted any more: nothing
    app->Step();
    EXPECT_EQ(a.GetTransform().GetParent(), &row.GetTransform());
    EXPECT_EQ(a.GetTransform().GetSiblingIndex(), 0);
    EXPECT_EQ(row.GetTransform().GetChildCount(), 2);
}

class MenuTutorialTest : public MenuSceneTest {
protected:
    void Visit(UnitClass announced) {
        SaveRecord([announced](auto& record) { record.UnlockedUnitOnLastGame = announced; });
        (void)engine::Preferences::Current().DeleteKey(Keys::hasPlayedStartLevel2FtueTutorial);
        (void)engine::Preferences::Current().DeleteKey(Keys::hasPlayedLevel2FtueTutorial);
        IntoTheMenu();
        StepUntil([] {
            return StartLevel2FtueManager::Instance() && StartLevel2FtueManager::Instance()->IsRunning() &&
                   !GameManager::Instance()->GameSceneManager()->IsInTransition();
        });
        ASSERT_NE(StartLevel2FtueManager::Instance(), nullptr);
    }
    StatesUiTab& Map() { return *MainMenuSceneManager::Instance()->StatesMenuManager()->Tab(); }
};

TEST_F(MenuTutorialTest, TheNewUnitIsClosedFirstThenTheStartButtonIsTheOnlyWayOn) {
    Visit(UnitClass::Shield);
    StartLevel2FtueManager& tutorial = *StartLevel2FtueManager::Instance();
    auto* close = dynamic_cast<CloseNewUnitLevel2FtuePart*>(tutorial.CurrentPart());
    ASSERT_NE(close, nullptr);
    engine::Button* confirm = close->closeNewUnit.Get();
    StepUntil([&tutorial] { return tutorial.PointedTarget() != nullptr; }, 300);
    EXPECT_EQ(tutorial.PointedTarget(), close->ButtonRect());
    EXPECT_EQ(TapNow(Map().startGameButton.Get()), nullptr) << "the overlay takes the tap";
    EXPECT_EQ(TapNow(confirm), &confirm->GetGameObject());
    EXPECT_FALSE(MainMenuSceneManager::Instance()->UnlockUnitMenu()->IsShown());
    ASSERT_NE(dynamic_cast<InitLevelStartLevel2FtuePart*>(tutorial.CurrentPart()), nullptr);
    StepUntil([&tutorial] { return tutorial.PointedTarget() != nullptr; }, 300);
    EXPECT_EQ(TapNow(Map().startGameButton.Get()), &Map().startGameButton->GetGameObject());
    EXPECT_TRUE(HasFlag(Keys::hasPlayedStartLevel2FtueTutorial));
    EXPECT_TRUE(tutorial.IsOverlayShown()) << "the overlay stays while the battle loads";
}

TEST_F(MenuTutorialTest, WithoutANewUnitTheCloseStepIsSkippedInTheSameCall) {
    Visit(UnitClass::NONE);
    StartLevel2FtueManager& tutorial = *StartLevel2FtueManager::Instance();
    EXPECT_NE(dynamic_cast<InitLevelStartLevel2FtuePart*>(tutorial.CurrentPart()), nullptr);
    EXPECT_EQ(tutorial.CurrentStateIndex(), 1);
}

} // namespace
} // namespace lanefront::testing
