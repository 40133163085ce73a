// The menu: the start order, the tabs, the map's fill, the announcement, the unit collection
// and the card shop.

#include "tests/meta/MenuSceneFixture.h"

namespace lanefront::testing {
namespace {

// [SECTION] start order and tabs

TEST_F(MenuSceneTest, WithNoFillPendingEverythingIsSetUpInTheMenusFirstFrame) {
    // The Shield is both owned and marked as unlocked in the last game, which is what makes the
    // menu announce it.
    SaveRecord([](auto& record) {
        record.UnlockedUnits = {{UnitClass::Rifleman, 1}, {UnitClass::Shield, 1}};
        record.UnlockedUnitOnLastGame = UnitClass::Shield;
    });
    MainMenuSceneManager& menu = IntoTheMenu();
    EXPECT_NE(LastAnalyticsEvent().find("main_menu_loaded"), std::string::npos);
    EXPECT_TRUE(menu.UnlockUnitMenu()->IsShown());
    EXPECT_EQ(menu.UnlockUnitMenu()->unitName->text, "Shield");
    EXPECT_EQ(menu.UnlockUnitMenu()->spawnCostText->text, "x35");
    // The pending unit has to be cleared in memory as well as in the save checked next; if either
    // kept it, the announcement could return on a later visit.
    EXPECT_EQ(Db().UnlockedUnit(), UnitClass::NONE);
    EXPECT_EQ(ReadSave().UnlockedUnitOnLastGame, UnitClass::NONE) << "cleared and saved once shown";
    // Only two kinds are owned, so the other four cards stand for locked units.
    EXPECT_EQ(Units().Tab()->instantiatedUnitViews.size(), 6u) << "one card per kind of the catalog";
    // With no fill to wait for, the map is already the active tab and its start button is showing
    // when the menu has started.
    EXPECT_EQ(Tabs().activeUiTab, &Map());
    EXPECT_FALSE(Units().Tab()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Map().startGameButton->GetGameObject().ActiveSelf());
    EXPECT_EQ(Map().stateTitleName->text, "1-Nevada");
    EXPECT_EQ(Map().levelTitleName->text, "LEVEL 1");

    // Confirmed, then a second visit: nothing is announced.
    FinishTransition();
    int closed = 0;
    // Counts the close callbacks, so that one tap on the confirm button can be shown to fire
    // exactly one.
    menu.UnlockUnitMenu()->OnCloseUnlockUnitMenuCallback().Subscribe([&closed] { ++closed; });
    app->Step();
    Tap(menu.UnlockUnitMenu()->confirmButton.Get());
    EXPECT_FALSE(menu.UnlockUnitMenu()->IsShown());
    EXPECT_EQ(closed, 1);
    // Loads the menu scene again within the same App, so the second visit sees whatever the first
    // one left in the database.
    GameManager::Instance()->GameSceneManager()->ChangeScene(GameSceneManager::ScenesEnum::MENU, false);
    StepUntil([&] {
        // During the change the instance may still be the old menu or be null, so both are ruled
        // out before HasStarted is called. `menu` serves only as an address to compare with here,
        // since its object belongs to the scene being left.
        return MainMenuSceneManager::Instance() != &menu && MainMenuSceneManager::Instance() &&
               MainMenuSceneManager::Instance()->HasStarted();
    });
    EXPECT_FALSE(MainMenuSceneManager::Instance()->UnlockUnitMenu()->IsShown());
}

// Runs the start-up twice with the same save and a different flag, so a difference in the tab that
// opens can come only from the flag.
TEST_F(MenuSceneTest, TheUnitsTabOpensFirstOnlyAfterTheWayToTheUpgrades) {
    for (bool fromUpgrades : {false, true}) {
        SCOPED_TRACE(fromUpgrades ? "from the upgrade button" : "any other way");
        // The old App is destroyed before the new one is created, so the two never exist side by
        // side. The save is then written afresh for this pass.
        app.reset();
        app = std::make_unique<engine::App>();
        SaveRecord([](auto&) {});
        IntoTheMenu([fromUpgrades](GameManager& game) { game.IsToOpenFromUnitsMenu = fromUpgrades; });
        // The two tabs have different types, so one side is cast to their common base to give the
        // conditional a single type.
        MainMenuUITab* expected = fromUpgrades ? static_cast<MainMenuUITab*>(Units().Tab()) : &Map();
        MainMenuUITab* other = fromUpgrades ? static_cast<MainMenuUITab*>(&Map()) : Units().Tab();
        EXPECT_EQ(Tabs().activeUiTab, expected);
        EXPECT_TRUE(expected->GetGameObject().ActiveSelf());
        EXPECT_FALSE(other->GetGameObject().ActiveSelf());
    }
}

// Widths are compared with the button's stored initial value rather than with an earlier reading,
// so growth from repeated selection cannot hide.
TEST_F(MenuSceneTest, TappingTheOpenTabChangesNothingAndWidthsNeverAccumulate) {
    SaveRecord([](auto&) {});
    IntoTheMenu();
    FinishTransition();
    MainMenuTabButton& mapButton = *Map().TabButton();
    MainMenuTabButton& unitsButton = *Units().Tab()->TabButton();
    float unselected = unitsButton.initialHorizontalValue;
    // A zero width would let the width comparisons below pass without proving anything.
    ASSERT_GT(unselected, 0);
    EXPECT_FLOAT_EQ(mapButton.Rect()->GetWidth(), unselected * mapButton.horizontalMultiplierWhenSelected);
    int opened = 0;
    Tabs().OnTabOpened.Subscribe([&opened](const MainMenuUITab&) { ++opened; });

    // The map is already open, so this tap must neither raise OnTabOpened nor scale the button a
    // second time.
    Tap(mapButton.Button());
    EXPECT_EQ(opened, 0) << "no hide and show";
    EXPECT_FLOAT_EQ(mapButton.Rect()->GetWidth(), unselected * mapButton.horizontalMultiplierWhenSelected);
    // Three rounds of two switches give the six openings expected below. If each selection
    // multiplied the current width by a factor m without a reset, the map button, selected once at
    // the start and three times here, would end at m to the fourth power.
    for (int i = 0; i < 3; ++i) {
        Tap(unitsButton.Button());
        app->Step();
        Tap(mapButton.Button());
        app->Step();
    }
    EXPECT_EQ(opened, 6);
    EXPECT_EQ(Tabs().activeUiTab, &Map());
    EXPECT_FLOAT_EQ(mapButton.Rect()->GetWidth(), unselected * mapButton.horizontalMultiplierWhenSelected);
    // The units button was selected three times as well and has to return to its plain width once
    // it is deselected.
    EXPECT_FLOAT_EQ(unitsButton.Rect()->GetWidth(), unselected);
}

// [SECTION] the map

TEST_F(MenuSceneTest, TheStateJustWonFillsOverOneSecondAfterTheCloudsThenTheMenuIsSetUp) {
    // One win is saved for Nevada, and the key set before the menu starts names it as the state
    // just completed. Together they make a fill pending, from the progress before that win (0) to
    // the progress after it (34%).
    SaveRecord([](auto& record) { record.StateSaveData = {{"nevada", 1}}; });
    IntoTheMenu([](GameManager& game) { game.LastCompletedStateKey = "nevada"; });
    StateView& nevada = ViewOf("nevada");
    EXPECT_TRUE(Map().HasFillAnimation());
    EXPECT_FALSE(Map().startGameButton->GetGameObject().ActiveSelf());
    EXPECT_TRUE(Units().Tab()->instantiatedUnitViews.empty()) << "the collection waits for the fill";
    // No tab is active during the fill; both the tabs and the collection are set up once it ends.
    EXPECT_EQ(Tabs().activeUiTab, nullptr);
    EXPECT_FALSE(Units().Tab()->GetGameObject().ActiveInHierarchy()) << "only the map shows while it fills";
    EXPECT_FLOAT_EQ(nevada.stateCompletedImage->fillAmount, 0) << "from one won level earlier";
    // The title already names the next level, although the picture still shows the old progress.
    EXPECT_EQ(Map().levelTitleName->text, "LEVEL 2");

    // The fill must not run during the scene transition, so the amount is read again at the moment
    // the transition ends.
    FinishTransition();
    EXPECT_FLOAT_EQ(nevada.stateCompletedImage->fillAmount, 0) << "the fill waits behind the clouds";
    for (int i = 0; i < 30; ++i) {
        app->Step();
    }
    // Halfway along an even fill would be 0.17. The wide bounds leave room for easing and for a
    // frame or so of offset at the start.
    float half = nevada.stateCompletedImage->fillAmount;
    EXPECT_GT(half, 0.05f);
    EXPECT_LT(half, 0.30f);
    EXPECT_FALSE(Map().startGameButton->GetGameObject().ActiveSelf());
    // The start button coming back marks the end of the fill. The limit of 60 frames is tight
    // enough to catch a fill that takes much longer than planned.
    StepUntil([&] { return Map().startGameButton->GetGameObject().ActiveSelf(); }, 60);
    // One of three levels is 33.3%, rounded up to 34, and the image and the label must agree on
    // it.
    EXPECT_FLOAT_EQ(nevada.stateCompletedImage->fillAmount, 0.34f);
    EXPECT_EQ(nevada.stateProgress->text, "34%");
    EXPECT_FALSE(Map().HasFillAnimation());
    EXPECT_EQ(Units().Tab()->instantiatedUnitViews.size(), 6u);
    EXPECT_EQ(Tabs().activeUiTab, &Map());
}

TEST_F(MenuSceneTest, TheMapShowsEachStatesSituationAndCentresTheCurrentOne) {
    SaveRecord([](auto& record) {
        // Nevada is finished, Utah has one win and Colorado has none, which gives one completed,
        // one ongoing and one locked state on the same map.
        record.StateSaveData = {{"nevada", 3}, {"utah", 1}};
        record.UnlockedUnits = {{UnitClass::Rifleman, 1}, {UnitClass::Shield, 1}};
    });
    IntoTheMenu();
    EXPECT_EQ(Map().stateTitleName->text, "2-Utah");
    EXPECT_EQ(Map().levelTitleName->text, "LEVEL 2");
    StateView& nevada = ViewOf("nevada");
    StateView& utah = ViewOf("utah");
    StateView& colorado = ViewOf("colorado");
    EXPECT_TRUE(nevada.completedPinContainer->ActiveSelf());
    EXPECT_FALSE(nevada.unlockUnitPinContainer->ActiveSelf()) << "its Shield is owned";
    // One win out of Utah's four levels.
    EXPECT_FLOAT_EQ(utah.stateCompletedImage->fillAmount, 0.25f);
    EXPECT_FALSE(utah.unreachedState->ActiveSelf());
    EXPECT_TRUE(utah.unlockUnitPinContainer->ActiveSelf()) << "the Grenadier of its second level";
    // The label reads state number, then level number: second state, second level.
    EXPECT_EQ(utah.unlockUnitPinText->text, "2-2");
    EXPECT_TRUE(colorado.unreachedState->ActiveSelf());
    EXPECT_FALSE(colorado.stateProgress->GetGameObject().ActiveSelf());
    const StateViewInfo& beyond = Map().stateInfos.back();
    // The last entry has no state key, so it stands for a place beyond the campaign and must look
    // unreached.
    ASSERT_TRUE(beyond.stateKey.empty());
    EXPECT_TRUE(beyond.View()->unreachedState->ActiveSelf());
    auto* focus = utah.GetGameObject().GetComponent<engine::RectTransform>();
    // An anchored position of zero puts the current state at the centre of its parent.
    EXPECT_EQ(focus->GetAnchoredPosition(), (engine::Vector2{0, 0}));

    int callbacks = 0;
    MainMenuSceneManager::Instance()->StatesMenuManager()->OnClickToStartStateCallback.Subscribe(
        [&callbacks] { ++callbacks; });
    FinishTransition();
    // The selection saved by this tap must match the title shown above, so LEVEL 2 of Utah leads
    // to the key "Utah 2".
    Tap(Map().startGameButton.Get());
    EXPECT_EQ(callbacks, 1);
    StepUntil([] { return !GameManager::Instance()->GameSceneManager()->IsInTransition(); });
    EXPECT_EQ(Db().SelectedLevelData().LevelData()->levelKey, "Utah 2");
}

// [SECTION] the collection and its level-ups

TEST_F(MenuSceneTest, ALevelUpIsPaidInCopiesOnlyAndNeedsThemAll) {
    // Level 2 needs 2 copies.
    for (int copies : {2, 1}) {
        SCOPED_TRACE(std::to_string(copies) + " copies");
        app.reset();
        app = std::make_unique<engine::App>();
        SaveRecord([copies](auto& record) {
            // The 500 coins are there to show that the upgrade leaves them alone, whether or not
            // it goes through.
            record.ItemsAmount = {{ItemKey::SoftCurrency, 500}, {ItemKey::RiflemanCopy, copies + 0}};
        });
        IntoTheMenu([](GameManager& game) { game.IsToOpenFromUnitsMenu = true; });
        FinishTransition();
        UnitView& card = CardOf(UnitClass::Rifleman);
        bool enough = copies >= 2;
        EXPECT_EQ(card.unitUpgradeBarView->upgradeArrow->ActiveSelf(), enough);
        EXPECT_EQ(card.unitUpgradeBarView->IsPulsing(), enough);
        EXPECT_EQ(card.unitUpgradeBarView->upgradeFillBarText->text, std::to_string(copies) + "/2");
        app->Step();
        Tap(card.viewButton.Get());
        UnitStatsContainer& panel = *Units().UnitStatsContainer();
        ASSERT_TRUE(panel.GetGameObject().ActiveSelf());
        EXPECT_EQ(panel.upgradeButton->IsInteractable(), enough);
        EXPECT_EQ(panel.healthView->currentStatsText->text, "100.00");
        EXPECT_EQ(panel.healthView->statsToAddText->text, "+12.00");
        // A gain of zero is shown as empty text, not as "+0.00".
        EXPECT_EQ(panel.speedView->statsToAddText->text, "") << "a stat that does not change";
        app->Step();
        panel.OnClickOnUpgradeButton(); // a disabled button takes no tap; the rule must hold anyway
        // With two copies the level rises and both are used up. With one copy the direct call has
        // to leave the level and the copy as they were.
        EXPECT_EQ(Db().GetUnlockedUnit(UnitClass::Rifleman)->UnitLevel, enough ? 2 : 1);
        EXPECT_EQ(Db().GetItemAmount(ItemKey::RiflemanCopy), enough ? 0 : copies);
        EXPECT_EQ(Db().GetItemAmount(ItemKey::SoftCurrency), 500) << "no currency is spent";
        // The card and the open panel each hold their own level text, so both must refresh after
        // the upgrade.
        EXPECT_EQ(card.levelText->text, enough ? "LEVEL 2" : "LEVEL 1");
        EXPECT_EQ(panel.levelText->text, enough ? "LEVEL 2" : "LEVEL 1");
        // Holds in both passes: after the upgrade no copies are left, and with one copy the bar
        // was not pulsing to begin with.
        EXPECT_FALSE(card.unitUpgradeBarView->IsPulsing());
    }
}

TEST_F(MenuSceneTest, LockedAndTopLevelCardsShowTheirLooks) {
    // Level 8 is the top level here, so the Rifleman has nothing further to collect, while the
    // Sniper is not owned at all.
    SaveRecord([](auto& record) { record.UnlockedUnits = {{UnitClass::Rifleman, 8}}; });
    IntoTheMenu();
    UnitView& sniper = CardOf(UnitClass::Sniper);
    EXPECT_EQ(sniper.levelText->text, "LEVEL 0");
    // A locked kind counts towards the single copy of its first level.
    EXPECT_EQ(sniper.unitUpgradeBarView->upgradeFillBarText->text, "0/1");
    EXPECT_FALSE(sniper.viewButton->IsInteractable());
    EXPECT_EQ(sniper.backgroundImage->color, sniper.lockedUnitBackgroundSprite.color);
    UnitView& rifleman = CardOf(UnitClass::Rifleman);
    EXPECT_EQ(rifleman.unitUpgradeBarView->upgradeFillBarText->text, "MAX");
    EXPECT_FLOAT_EQ(rifleman.unitUpgradeBarView->upgradeFillBarImage->fillAmount, 1);
    // Called directly because the menu opened on the map, so the card cannot be tapped.
    Units().ShowUnitStatsContainer(*rifleman.unitLevels);
    UnitStatsContainer& panel = *Units().UnitStatsContainer();
    EXPECT_FALSE(panel.upgradeButton->interactable);
    // At the top level there is no next value, so the gain is empty while the current stats, such
    // as the cost, still show.
    EXPECT_EQ(panel.damageView->statsToAddText->text, "");
    EXPECT_EQ(panel.costView->currentStatsText->text, "20.00");
}

// [SECTION] the card shop

TEST_F(MenuSceneTest, BothBuyButtonsSellAtExactlyTheirPriceAndRefuseOneLess) {
    // Four passes: each quantity is tried with the exact price and with one coin less, in a fresh
    // App, so no money or copies carry over.
    for (int quantity : {1, 10}) {
        for (int missing : {0, 1}) {
            SCOPED_TRACE(::testing::Message() << "x" << quantity << ", " << missing << " short");
            app.reset();
            app = std::make_unique<engine::App>();
            SaveRecord([](auto&) {});
            IntoTheMenu([](GameManager& game) { game.IsToOpenFromUnitsMenu = true; });
            int price = Price() * quantity;
            // The save holds no items, so this amount is the whole balance.
            Db().AddItem({ItemKey::SoftCurrency, price - missing});
            FinishTransition();
            // The money arrived after the menu was set up, so the views are refreshed before their
            // colours are checked.
            Units().Tab()->UpdateViews();
            BuyUnitCopiesButtonView& button = BuyButton(quantity);
            EXPECT_EQ(button.currencyQuantityText->text, std::to_string(price));
            EXPECT_EQ(button.cardTitleText->text, "Get Card x" + std::to_string(quantity));
            bool affordable = missing == 0;
            EXPECT_EQ(button.cardBackgroundImage->color, affordable
                                                             ? button.ableToBuyBackgroundSprite.color
                                                             : button.unableToBuyBackgroundSprite.color);
            app->Step();
            // Tap expects the button to take the tap even when the money is one short, so the
            // refusal has to come from the purchase and not from a disabled button.
            Tap(button.buyButton.Get());
            EXPECT_EQ(Db().GetItemAmount(ItemKey::SoftCurrency), affordable ? 0 : price - missing);
            // With one kind owned, every card drawn is a copy of it.
            EXPECT_EQ(Db().GetItemAmount(ItemKey::RiflemanCopy), affordable ? quantity : 0);
            EXPECT_EQ(Units().cardsResultContainer->IsShown(), affordable);
            // The currency counter has to match the database after a sale and after a refusal
            // alike.
            auto* counter = app->FindObjectOfType<SoftCurrencyView>();
            EXPECT_EQ(counter->quantityText->text, std::to_string(Db().GetItemAmount(ItemKey::SoftCurrency)));
            // Only the x10 purchase gets there; a single copy leaves the bar at 1 of 2.
            EXPECT_EQ(CardOf(UnitClass::Rifleman).unitUpgradeBarView->IsPulsing(),
                      affordable && quantity >= 2)
                << "once the copies reach the 2 that level 2 needs";
        }
    }
}

TEST_F(MenuSceneTest, ThePanelReusesItsCardsAndShowsOnlyTheLastPurchase) {
    SaveRecord([](auto& record) {
        record.UnlockedUnits = {{UnitClass::Rifleman, 1}, {UnitClass::Sniper, 1}};
        record.ItemsAmount = {{ItemKey::SoftCurrency, 10000}};
    });
    IntoTheMenu();
    UnitCardShopHelper& shop = *Units().UnitCardShopHelper();
    // The larger purchase comes first, so the second one can be served from the five cards that
    // already exist.
    shop.BuyCards(5);
    CardsResultContainer& panel = *Units().cardsResultContainer;
    ASSERT_EQ(panel.instantiatedCardResults.size(), 5u);
    // Index 1 is the button that sells ten.
    EXPECT_EQ(panel.buyUnitCopiesButtons[1]->currencyQuantityText->text, std::to_string(10 * Price()))
        << "the panel's own buttons are set up as soon as it shows";
    shop.BuyCards(3);
    EXPECT_EQ(panel.instantiatedCardResults.size(), 5u) << "no new card objects";
    int shown = 0;
    for (const auto& card : panel.instantiatedCardResults) {
        // The two cards left over from the first purchase stay in the list but are switched off,
        // so only active ones count.
        if (card->GetGameObject().ActiveSelf()) {
            ++shown;
            std::string name = card->unitNameText->text;
            EXPECT_TRUE(name == "Rifleman" || name == "Sniper") << name;
        }
    }
    EXPECT_EQ(shown, 3);
    // The draw may split between the two owned kinds in any way, so only the sum is fixed: 5 + 3 =
    // 8.
    EXPECT_EQ(Db().GetItemAmount(ItemKey::RiflemanCopy) + Db().GetItemAmount(ItemKey::SniperCopy), 8);
    EXPECT_EQ(Db().GetItemAmount(ItemKey::SoftCurrency), 10000 - 8 * Price());
}

} // namespace
} // namespace lanefront::testing
