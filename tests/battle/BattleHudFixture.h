/*
 * Wires a complete battle HUD by hand, the way a loaded scene would, on top of the base fixture's
 * battle. SetUp builds from the outside in: database and campaign, canvas, cash, counter, coins,
 * camera, then the hand, because later parts take pointers to earlier ones. It does not start the
 * battle, so a test can still change data before it calls StartBattle or steps the app. The
 * helpers at the end act through the same entry points as play does: a hit for a kill, a UI tap
 * for a card.
 */
#pragma once
// The small battle of BattleTestFixture with the battle cash (its counter and production bar),
// the soft-currency counter, the coins and a hand of four card slots, each with two soldier
// icons, on a screen canvas; a player database and a one-state campaign (5 soft currency a kill).

#include <memory>
#include <vector>

#include "battle/CoinDrop.h"
#include "battle/CoinDropVfxHelper.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/InGameCardManager.h"
#include "battle/effects/GameplayVFXManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/SoftCurrencyView.h"
#include "meta/StatesManager.h"
#include "tests/battle/BattleTestFixture.h"

namespace lanefront::testing {

using HandCardEffects = FakeCardEffects;

// Tests derive from this class and reach the wired parts through its members; the raw pointers are
// null until SetUp has run.
class BattleHudFixture : public BattleTestFixture {
protected:
    static constexpr int SLOTS = 4;

    void SetUp() override {
        BattleTestFixture::SetUp();
        // The fixture owns the campaign, and the states manager below is given its state list. The
        // reward per kill behind the tests' 40, 45, 50 comes from here.
        campaign = std::make_unique<TestCampaign>(std::vector<int>{3});
        db = &MakeDatabase();
        auto& statesObject = app->CreateGameObject("States");
        auto& states = statesObject.AddComponent<StatesManager>();
        states.allStates = campaign->StateList();
        GameManager::Instance()->statesManager = &states;

        canvas = &engine::CreateUiObject(*app, "Canvas", static_cast<engine::RectTransform*>(nullptr));
        canvas->GetGameObject().AddComponent<engine::Canvas>();
        canvas->GetGameObject().AddComponent<engine::CanvasScaler>();
        events = app->GetService<engine::EventSystem>(); // the first canvas brings it

        // Tests compute with these values, for example 51 after the first 2 s, so a change here
        // changes their expected amounts. The cash component gets the address of this data.
        moneyData.durationBetweenMoneyAdditions = 2;
        moneyData.moneyToAdd = 1;
        moneyData.initialMoney = 50;
        auto& root = battle->GetGameObject();
        cash = &root.AddComponent<GameplayPlayerInfo>();
        cash->playerInfoData = &moneyData;
        auto& moneyUiRect = engine::CreateUiObject(*app, "Money", canvas);
        moneyUi = &moneyUiRect.GetGameObject().AddComponent<PlayerMoneyUI>();
        moneyUi->playerMoneyText =
            &engine::CreateUiObject(*app, "Text", &moneyUiRect).GetGameObject().AddComponent<engine::Text>();
        moneyUi->fillInImage =
            &engine::CreateUiObject(*app, "Fill", &moneyUiRect).GetGameObject().AddComponent<engine::Image>();
        cash->playerMoneyUI = moneyUi;
        battle->gameplayPlayerInfo = cash;

        // The view reads the database when it is enabled, so the database made at the top of SetUp
        // and the text must both exist before the last SetActive(true).
        auto& counterRect = engine::CreateUiObject(*app, "SoftCurrency", canvas);
        counterRect.SetSizeDelta({200, 80});
        counterRect.GetGameObject().SetActive(false); // enabled once its text is wired, as a scene loads
        counter = &counterRect.GetGameObject().AddComponent<SoftCurrencyView>();
        counter->quantityText = &counterRect.GetGameObject().AddComponent<engine::Text>();
        counterRect.GetGameObject().SetActive(true);
        levelManager->softCurrencyView = counter;

        // The fixture keeps ownership of the template; the effects manager gets only a plain
        // pointer to it.
        coinTemplate = std::make_unique<engine::ObjectTemplate>("coin");
        coinTemplate->Root().AddComponent<CoinDrop>();
        vfx = &root.AddComponent<GameplayVFXManager>();
        vfx->coinDropTemplate = coinTemplate.get();
        battle->gameplayVFXManager = vfx;

        auto& cameraObject = app->CreateGameObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 30, -30});
        cameraObject.AddComponent<engine::Camera>();

        auto& handRect = engine::CreateUiObject(*app, "Hand", canvas);
        container = &handRect.GetGameObject().AddComponent<InGameCardContainer>();
        for (int i = 0; i < SLOTS; ++i) {
            auto& slotRect = engine::CreateUiObject(*app, "Slot", &handRect);
            // The slots' x positions are -400, -140, 120 and 380. A step of 260 with a width of
            // 240 leaves a gap of 20, so cards never overlap and a tap belongs to one slot.
            slotRect.SetAnchoredPosition({-400.0f + 260 * static_cast<float>(i), -800});
            slotRect.SetSizeDelta({240, 320});
            engine::GameObject& slot = slotRect.GetGameObject();
            auto& card = slot.AddComponent<InGameUnitCard>();
            // The image and the button sit on the slot object itself, which is the object Tap
            // expects to be reported as clicked.
            card.backgroundImage = &slot.AddComponent<engine::Image>();
            card.cardButton = &slot.AddComponent<engine::Button>();
            card.activeContainer = &engine::CreateUiObject(*app, "Active", &slotRect).GetGameObject();
            card.inactiveContainer = &engine::CreateUiObject(*app, "Inactive", &slotRect).GetGameObject();
            engine::RectTransform* active = card.activeContainer->GetComponent<engine::RectTransform>();
            card.priceText =
                &engine::CreateUiObject(*app, "Price", active).GetGameObject().AddComponent<engine::Text>();
            card.unitNameText =
                &engine::CreateUiObject(*app, "Name", active).GetGameObject().AddComponent<engine::Text>();
            // Each card gets three icons, hidden at first, so that ShownIcons counts just the ones
            // switched on later.
            for (int icon = 0; icon < 3; ++icon) {
                auto& image = engine::CreateUiObject(*app, "Icon", active)
                                  .GetGameObject()
                                  .AddComponent<engine::Image>();
                // Icons lie over the card, and this keeps them from taking the tap in its place.
                image.raycastTarget = false;
                image.GetGameObject().SetActive(false);
                card.unitIcons.emplace_back(&image);
            }
            container->instantiatedCards.emplace_back(&card);
        }
        auto& managerObject = app->CreateGameObject("Cards");
        cards = &managerObject.AddComponent<InGameCardManager>();
        cards->inGameCardContainer = container;
        battle->inGameCardManager = cards;
    }

    // The index is not checked: it must be from 0 to SLOTS - 1, and the card must still exist,
    // since the handle is dereferenced directly.
    InGameUnitCard& Slot(int i) { return *container->instantiatedCards[i].Get(); }
    int ShownIcons(int slot) {
        int shown = 0;
        for (const auto& icon : Slot(slot).unitIcons) {
            shown += icon->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return shown;
    }
    // Kills a unit the way a blow does.
    void Kill(UnitBase& unit) {
        // The blow is credited to the opposing team and is large enough to kill at once. Going
        // through GetHit lets the death run its normal course, with the kill count and the coin
        // drop the tests look at.
        unit.GetHit(unit.CurrentTeam() == TeamsType::Player ? TeamsType::Enemy : TeamsType::Player, 1e6f);
    }
    // Taps a card through the UI, as a finger would.
    bool Tap(int slot) {
        engine::GameObject* clicked =
            events->TapNow(*Slot(slot).GetGameObject().GetComponent<engine::RectTransform>());
        // True only if the slot's own object took the click; another object or none gives false.
        // The tap has already had its effect by then, whatever the result.
        return clicked == &Slot(slot).GetGameObject();
    }

    std::unique_ptr<TestCampaign> campaign;
    PlayerDataBase* db = nullptr;
    engine::EventSystem* events = nullptr;
    engine::RectTransform* canvas = nullptr;
    GameplayPlayerInfoData moneyData;
    GameplayPlayerInfo* cash = nullptr;
    PlayerMoneyUI* moneyUi = nullptr;
    SoftCurrencyView* counter = nullptr;
    std::unique_ptr<engine::ObjectTemplate> coinTemplate;
    GameplayVFXManager* vfx = nullptr; // for its coin drops
    // Dereferences the manager's helper without a check, so it must exist by the time of the call;
    // the coin tests call this after StartBattle.
    CoinDropVfxHelper& Coins() { return *vfx->CoinDrops(); }
    InGameCardContainer* container = nullptr;
    InGameCardManager* cards = nullptr;
    // Built with the fixture, before SetUp runs. Editing its lists is not enough: a test calls
    // Sync() after each change, as the production card test does.
    HandCardEffects effects;
};

} // namespace lanefront::testing
