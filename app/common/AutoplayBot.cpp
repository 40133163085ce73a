#include "app/common/AutoplayBot.h"

#include <vector>

#include "battle/InGameCardManager.h"
#include "battle/ResultUI.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "meta/MainMenuSceneManager.h"
#include "meta/StatesUiTab.h"
#include "meta/UnitCardShopHelper.h"
#include "meta/UnitsMenuManager.h"
#include "persistence/PlayerDataBase.h"

namespace app {

AutoplayBot::~AutoplayBot() {
    Stop();
}

void AutoplayBot::Watch(engine::App& game) {
    game_ = &game;
    hook_ = game.AddPhaseHook(engine::FramePhase::Input, [this] {
        if (++frame_ % FRAMES_BETWEEN_LOOKS == 0) {
            Look();
        }
    });
}

void AutoplayBot::Stop() {
    if (game_ && hook_) {
        game_->RemovePhaseHook(hook_);
    }
    game_ = nullptr;
    hook_ = 0;
}

void AutoplayBot::Look() {
    if (!PlayMenu() && !LeaveResult()) {
        PlayCards();
    }
}

namespace {
bool Tap(engine::GameObject& target) {
    engine::EventSystem* events = engine::EventSystem::Current();
    auto* rect = target.GetComponent<engine::RectTransform>();
    return events && rect && events->QueueTap(*rect);
}

bool TapButton(engine::Button* button) {
    return button && button->IsInteractable() && Tap(button->GetGameObject());
}

engine::Button* TabButtonOf(const lanefront::MainMenuUITab* tab) {
    return tab && tab->TabButton() ? tab->TabButton()->Button() : nullptr;
}
} // namespace

bool AutoplayBot::PlayMenu() {
    lanefront::MainMenuSceneManager* menu = lanefront::MainMenuSceneManager::Instance();
    if (!menu || !menu->StatesMenuManager() || !menu->UnitsMenuManager() || !menu->MainMenuTabUiManager()) {
        return false;
    }
    lanefront::StatesUiTab* map = menu->StatesMenuManager()->Tab();
    lanefront::UnitsMenuManager* units = menu->UnitsMenuManager();
    lanefront::UnitsTabUI* collection = units->Tab();
    lanefront::MainMenuTabUIManager* tabs = menu->MainMenuTabUiManager();
    if (!map || !collection || !tabs->activeUiTab) {
        return true; // the map is still filling: nothing to tap yet
    }
    auto tapped = [this](engine::Button* button) {
        if (!TapButton(button)) {
            return false;
        }
        ++taps_;
        return true;
    };
    // Whatever covers the tabs first: the announcement, the shop's result, the inspect panel.
    if (lanefront::UnlockUnitMenu* unlock = menu->UnlockUnitMenu(); unlock && unlock->IsShown()) {
        return tapped(unlock->confirmButton.Get());
    }
    if (lanefront::CardsResultContainer* result = units->cardsResultContainer.Get();
        result && result->IsShown()) {
        return tapped(result->closeButton.Get());
    }
    if (lanefront::UnitStatsContainer* panel = units->UnitStatsContainer();
        panel && panel->GetGameObject().ActiveInHierarchy()) {
        engine::Button* upgrade = panel->upgradeButton.Get();
        return tapped(upgrade && upgrade->IsInteractable() ? upgrade : panel->closeButton.Get());
    }
    // A card whose bar shows the upgrade arrow can be levelled up.
    lanefront::UnitView* ready = nullptr;
    for (const engine::Ref<lanefront::UnitView>& view : collection->instantiatedUnitViews) {
        lanefront::UnitUpgradeBarView* bar = view ? view->unitUpgradeBarView.Get() : nullptr;
        if (bar && bar->upgradeArrow && bar->upgradeArrow->ActiveSelf()) {
            ready = view.Get();
            break;
        }
    }
    // The biggest pack the currency pays for.
    lanefront::BuyUnitCopiesButtonView* pack = nullptr;
    if (lanefront::UnitCardShopHelper* shop = units->UnitCardShopHelper()) {
        for (const engine::Ref<lanefront::BuyUnitCopiesButtonView>& button : collection->buyButtons) {
            if (button && shop->CanBuyCards(button->quantityToBuy) &&
                (!pack || button->quantityToBuy > pack->quantityToBuy)) {
                pack = button.Get();
            }
        }
    }
    bool onUnits = tabs->activeUiTab == collection;
    if (ready || pack) {
        if (!onUnits) {
            return tapped(TabButtonOf(collection));
        }
        return tapped(ready ? ready->viewButton.Get() : pack->buyButton.Get());
    }
    if (onUnits) {
        return tapped(TabButtonOf(map));
    }
    return tapped(map->startGameButton.Get());
}

bool AutoplayBot::UpgradesAreWaiting() {
    lanefront::GameManager* game = lanefront::GameManager::Instance();
    lanefront::PlayerDataBase* db = lanefront::PlayerDataBase::Instance();
    const lanefront::UnitsDataManager* units = game ? game->UnitsDataManager() : nullptr;
    if (!db || !units || !units->AvailableUnitsData() || !units->UnitsLevelUp()) {
        return false;
    }
    const lanefront::S_ItemAmount& price = units->UnitCardPrice();
    if (db->GetItemAmount(price.Key) >= price.Amount) {
        return true;
    }
    for (const lanefront::UnitSaveData& owned : db->UnlockedUnits()) {
        const lanefront::UnitLevels* levels = units->AvailableUnitsData()->GetUnitLevels(owned.UnitClass);
        if (levels && !units->IsUnitOnMaxLevel(owned.UnitClass) &&
            db->GetItemAmount(levels->ItemCopyKey()) >=
                units->UnitsLevelUp()->GetCopiesNeededToLevelUpTo(owned.UnitLevel + 1)) {
            return true;
        }
    }
    return false;
}

bool AutoplayBot::LeaveResult() {
    lanefront::ResultUI* result = game_->FindObjectOfType<lanefront::ResultUI>();
    if (!result) {
        resultLooks_ = 0;
        return false; // hidden: the battle goes on
    }
    if (++resultLooks_ < LOOKS_ON_RESULT) {
        return true; // still reading it
    }
    // A win moves on through the map to the next level. A loss tries the level again, through
    // the unit upgrades when the soft currency buys a card or some unit's copies pay for its next
    // level (the start button there leads back to the same level), else at once.
    engine::Button* button = result->isWin          ? result->winFinishButton.Get()
                             : UpgradesAreWaiting() ? result->upgradeUnitButton.Get()
                                                    : result->retryButton.Get();
    if (!button || !button->IsInteractable() || !Tap(button->GetGameObject())) {
        return false;
    }
    ++taps_;
    resultLooks_ = 0;
    return true;
}

bool AutoplayBot::PlayCards() {
    lanefront::InGameCardContainer* hand = game_->FindObjectOfType<lanefront::InGameCardContainer>();
    if (!hand) {
        return false;
    }
    // The slots that show a unit, in hand order.
    std::vector<lanefront::InGameUnitCard*> shown;
    for (const engine::Ref<lanefront::InGameUnitCard>& card : hand->instantiatedCards) {
        if (card && card->activeContainer && card->activeContainer->ActiveSelf()) {
            shown.push_back(card.Get());
        }
    }
    if (shown.empty()) {
        return false;
    }
    lanefront::InGameUnitCard* next = shown[static_cast<size_t>(nextSlot_) % shown.size()];
    engine::Button* button = next->cardButton.Get();
    if (!button || !button->IsInteractable() || !Tap(next->GetGameObject())) {
        return false; // saving up for it
    }
    ++taps_;
    nextSlot_ = (nextSlot_ + 1) % static_cast<int>(shown.size());
    return true;
}

} // namespace app
