/*
 * Checks the hand of unit cards: how slots are filled, what a card costs, when it can be tapped
 * and what a tap spawns. Tests reach the hand either through the container, with ready UnitInfo
 * objects, or through the cards object, which looks a class up at the player's level. Override
 * units and the opening money are set before StartBattle(), which builds the hand from them. Tests
 * that buy rely on an opening balance of 50 unless they set their own, and after a change to the
 * card effects they call Sync() before looking at the result.
 */
#include "engine/input/Input.h"
#include "tests/battle/BattleHudFixture.h"

namespace lanefront::testing {
namespace {

class DeployCardsTest : public BattleHudFixture {
protected:
    // Makes a unit kind and then writes its card values into the same object, so the pointer can
    // go straight into overrideUnits or a level list. The const_cast is defined behaviour as long
    // as the object behind Kind() was not itself created const.
    UnitInfo& CardKind(UnitClass kind, int cost, int amount) {
        UnitInfo& info = const_cast<UnitInfo&>(Kind(kind, UnitType::GROUND, 1));
        info.cardInfo.spawnCost = cost;
        info.cardInfo.spawnAmount = amount;
        info.visualInfo.unitName = "KIND";
        return info;
    }
    // Looks at the background alone; the soldier icons turn grey separately and are checked where
    // that matters.
    bool Grey(int slot) { return Slot(slot).backgroundImage->greyscale; }
};

TEST_F(DeployCardsTest, DebugUnitsFillTheFirstSlotsAndTheRestShowTheEmptyLook) {
    container->useOverrideUnits = true;
    container->overrideUnits = {&CardKind(UnitClass::Rifleman, 20, 1), &CardKind(UnitClass::Shield, 30, 2)};
    StartBattle();
    EXPECT_TRUE(Slot(0).IsActive());
    EXPECT_TRUE(Slot(1).IsActive());
    // An unused slot is not active as a card, but its object still shows the empty look: one
    // container is on, the other off.
    EXPECT_FALSE(Slot(2).IsActive());
    EXPECT_TRUE(Slot(2).inactiveContainer->ActiveSelf());
    EXPECT_FALSE(Slot(2).activeContainer->ActiveSelf());
    EXPECT_EQ(Slot(1).priceText->text, "30");
    EXPECT_EQ(Slot(1).unitNameText->text, "KIND");
    // A card shows one icon per soldier it spawns, here 1 and 2.
    EXPECT_EQ(ShownIcons(0), 1);
    EXPECT_EQ(ShownIcons(1), 2);
    EXPECT_NE(Slot(1).unitIcons[1]->sprite, nullptr) << "a kind without a portrait gets the plain icon";
    EXPECT_FALSE(Grey(0));
}

TEST_F(DeployCardsTest, PriceCardsOfTheClassOrAnyClassLowerThePriceDownToZero) {
    UnitInfo& rifleman = CardKind(UnitClass::Rifleman, 10, 1);
    effects.Sync();
    struct Case {
        std::vector<DecreaseUnitPriceEffectValues> cards;
        int price;
    };
    // The reductions of matching cards are added up: 10 - 4 = 6, while 10 - (4 + 8) would be -2
    // and stops at 0. A card for Shield leaves the Rifleman's price alone.
    for (const Case& c : std::vector<Case>{{{}, 10},
                                           {{{UnitClass::NONE, 4}}, 6},
                                           {{{UnitClass::NONE, 4}, {UnitClass::Rifleman, 8}}, 0},
                                           {{{UnitClass::Shield, 8}}, 10}}) {
        effects.price = c.cards;
        effects.Sync();
        EXPECT_EQ(cards->GetCurrentUnitCost(rifleman), c.price) << c.cards.size() << " cards";
    }
}

TEST_F(DeployCardsTest, ACardTheCashCannotPayIsGreyAndUntappableUntilProductionReachesThePrice) {
    moneyData.initialMoney = 0;
    // 9.5 and 0.5 are both exact as floats, so the balance can land on 10 precisely. An amount
    // such as 0.3 would overshoot, and the check for a balance of 0 after the purchase would fail.
    moneyData.moneyToAdd = 0.5f;
    container->useOverrideUnits = true;
    container->overrideUnits = {&CardKind(UnitClass::Rifleman, 10, 1)};
    StartBattle();
    cash->AddMoney(9.5f);
    EXPECT_TRUE(Grey(0));
    EXPECT_TRUE(Slot(0).unitIcons[0]->greyscale);
    EXPECT_FALSE(Slot(0).cardButton->IsInteractable());
    // The tap's own result is not looked at here; what counts is that no unit appears.
    Tap(0);
    EXPECT_TRUE(teams->PlayerTeam().empty());
    // Has no upper limit, so the test hangs instead of failing if production stops below the
    // price.
    while (cash->PlayerMoney() < 10) {
        app->Step();
    }
    EXPECT_FALSE(Grey(0));
    EXPECT_TRUE(Slot(0).cardButton->IsInteractable());
    EXPECT_TRUE(Tap(0));
    EXPECT_EQ(teams->PlayerTeam().size(), 1u);
    EXPECT_EQ(cash->PlayerMoney(), 0) << "buying with exactly the price leaves nothing";
    EXPECT_TRUE(Grey(0));
}

TEST_F(DeployCardsTest, ASpawnCardForAnyClassShowsAndSpawnsOneMoreSoldier) {
    container->useOverrideUnits = true;
    container->overrideUnits = {&CardKind(UnitClass::Shield, 20, 2)};
    effects.Sync();
    StartBattle();
    effects.spawn = {{UnitClass::Rifleman, 1}};
    effects.Sync();
    // Tells the hand that the spawn cards have changed. It comes after Sync() so that the icons
    // are recounted from the new list.
    cards->OnGetIncreaseSpawnCardEffect();
    EXPECT_EQ(ShownIcons(0), 2) << "a card for another class changes nothing";
    effects.spawn.push_back({UnitClass::NONE, 1});
    effects.Sync();
    cards->OnGetIncreaseSpawnCardEffect();
    EXPECT_EQ(ShownIcons(0), 3);
    int deployed = 0;
    cards->OnDeployUnitCallback.Subscribe([&] { ++deployed; });
    // One tap is one purchase: three soldiers, one callback, and the price of 20 taken once from
    // 50. The extra soldier is free.
    ASSERT_TRUE(Tap(0));
    EXPECT_EQ(teams->PlayerTeam().size(), 3u) << "all in the same frame";
    EXPECT_EQ(deployed, 1);
    EXPECT_EQ(cash->PlayerMoney(), 30);
}

TEST_F(DeployCardsTest, AFullHandTakesNoMoreCards) {
    StartBattle();
    // The list must be longer than SLOTS. A shorter one would be read past its end below, and one
    // of equal length would never offer a card to a full hand. The kinds all differ, so a replaced
    // or shifted card would show.
    std::vector<UnitClass> kinds{UnitClass::Rifleman, UnitClass::Shield, UnitClass::Drone,
                                 UnitClass::Grenadier, UnitClass::Sniper};
    for (UnitClass kind : kinds) {
        container->AddUnitCard(&CardKind(kind, 5, 1));
    }
    for (int i = 0; i < SLOTS; ++i) {
        EXPECT_EQ(Slot(i).GetUnitInfo()->UnitClass(), kinds[i]);
    }
}

TEST_F(DeployCardsTest, AnAddedUnitComesAtThePlayersLevelOncePerKind) {
    UnitLevels shieldLevels;
    shieldLevels.unitInfoPerLevel = {&CardKind(UnitClass::Shield, 30, 1),
                                     &CardKind(UnitClass::Shield, 40, 2)};
    AvailableUnitsData catalog;
    catalog.unitLevels = {&shieldLevels};
    GameManager::Instance()->UnitsDataManager()->availableUnitsData = &catalog;
    // Levels count from 1 and the list from 0, so Shield at level 2 takes entry 1, the one priced
    // 40.
    db->UnlockedUnits() = {{UnitClass::Rifleman, 1}, {UnitClass::Shield, 2}};
    StartBattle();
    // One attempt more than there are slots, so that duplicates would have filled the whole hand.
    for (int i = 0; i < SLOTS + 1; ++i) {
        cards->AddNewUnitCard(UnitClass::Shield);
    }
    EXPECT_EQ(Slot(0).GetUnitInfo(), shieldLevels.unitInfoPerLevel[1]);
    EXPECT_EQ(Slot(0).priceText->text, "40");
    // A second card of a kind in hand would only duplicate the first.
    EXPECT_EQ(cards->SelectedUnits.size(), 1u);
    EXPECT_FALSE(Slot(1).IsActive());
    std::vector<const UnitInfo*> selected = cards->GetSelectedUnitInfos();
    EXPECT_EQ(selected.back(), shieldLevels.unitInfoPerLevel[1]);
}

TEST_F(DeployCardsTest, UnitsToPullLeaveOutTheHandAndUnitsAPendingCardPromises) {
    db->UnlockedUnits() = {
        {UnitClass::Rifleman, 1}, {UnitClass::Shield, 2}, {UnitClass::Drone, 1}, {UnitClass::Sniper, 3}};
    effects.Sync();
    cards->SelectedUnits.push_back({UnitClass::Shield, 2});
    // The Sniper is not in the hand yet, but a pending card will bring it, so it must not be
    // offered a second time.
    effects.onPull = {UnitClass::Sniper};
    effects.Sync();
    std::vector<UnitSaveData> pull = cards->GetAllAvailableUnitsToPull();
    // What remains keeps the order of the unlocked list and the saved levels.
    EXPECT_EQ(pull, (std::vector<UnitSaveData>{{UnitClass::Rifleman, 1}, {UnitClass::Drone, 1}}));
    EXPECT_TRUE(cards->HasAvailableUnitsToPull());
    cards->SelectedUnits.push_back({UnitClass::Rifleman, 1});
    cards->SelectedUnits.push_back({UnitClass::Drone, 1});
    // The Sniper is still missing from the hand, but being promised is enough to rule it out.
    EXPECT_FALSE(cards->HasAvailableUnitsToPull());
}

TEST_F(DeployCardsTest, NumberKeysTapTheFirstFourSlots) {
    container->useOverrideUnits = true;
    // The amounts differ, so the number of spawned soldiers also tells which slot was tapped.
    container->overrideUnits = {&CardKind(UnitClass::Rifleman, 10, 1), &CardKind(UnitClass::Shield, 10, 2)};
    StartBattle();
    engine::Input::Get().PressKey("2");
    EXPECT_TRUE(teams->PlayerTeam().empty()) << "a key is a tap, taken in the next frame's input";
    app->Step();
    ASSERT_EQ(teams->PlayerTeam().size(), 2u);
    EXPECT_EQ(teams->PlayerTeam()[0]->CurrentClass(), UnitClass::Shield);
    // 40 is left after the first purchase, so neither key fails for want of money.
    engine::Input::Get().PressKey("3"); // an empty slot
    engine::Input::Get().PressKey("5"); // no fifth key
    app->Step();
    EXPECT_EQ(teams->PlayerTeam().size(), 2u);
}

TEST_F(DeployCardsTest, DebugMoneyButtonAddsItsAmount) {
    StartBattle();
    auto& rect = engine::CreateUiObject(*app, "Debug", canvas);
    rect.SetSizeDelta({100, 100});
    auto& button = rect.GetGameObject().AddComponent<engine::Button>();
    rect.GetGameObject().AddComponent<engine::Image>();
    auto& debug = rect.GetGameObject().AddComponent<DebugAddMoneyCard>();
    debug.buyButton = &button;
    // Gives the new component a frame with its button already assigned before the tap arrives.
    app->Step();
    events->TapNow(rect);
    // The opening 50 plus the card's default amount of 100.
    EXPECT_EQ(cash->PlayerMoney(), 150);
}

} // namespace
} // namespace lanefront::testing
