#include "app/common/AutoplayBot.h"

#include <vector>

#include "battle/BattlePauseUI.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "battle/ResultUI.h"
#include "battle/playeractions/PlayerActionButton.h"
#include "battle/playeractions/PlayerActions.h"
#include "battle/units/UnitBase.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "meta/MainMenuSceneManager.h"
#include "meta/StatesUiTab.h"
#include "meta/UnitCardShopHelper.h"
#include "meta/UnitsMenuManager.h"
#include "persistence/PlayerDataBase.h"
#include "roguelike/RoguelikeCardsSelectorUI.h"
#include "roguelike/cards/CardEffects.h"
#include "tutorials/FtueManagerBase.h"

namespace app {

AutoplayBot::~AutoplayBot() {
    Stop();
}

// The hook captures this and game_ is a plain pointer, so Stop has to run before the app goes
// away. hook_ holds one id: end one watch before starting another.
void AutoplayBot::Watch(engine::App& game) {
    game_ = &game;
    hook_ = game.AddPhaseHook(engine::FramePhase::Input, [this] {
        // The counter goes up before the test, so the first look comes on frame 15 and the next on
        // frame 30.
        if (++frame_ % FRAMES_BETWEEN_LOOKS == 0) {
            Look();
        }
    });
}

void AutoplayBot::Stop() {
    // An id of 0 stands for no hook. Clearing both fields below makes a second Stop, such as the
    // one from the destructor, do nothing.
    if (game_ && hook_) {
        game_->RemovePhaseHook(hook_);
    }
    game_ = nullptr;
    hook_ = 0;
}

void AutoplayBot::See() {
    sight_.pause = game_->FindIndexedObjectOfType<lanefront::BattlePauseUI>();
    sight_.tutorials = game_->FindIndexedObjectsOfType<lanefront::FtueManagerBase>();
    sight_.result = game_->FindIndexedObjectOfType<lanefront::ResultUI>();
    sight_.choice = game_->FindIndexedObjectOfType<lanefront::RoguelikeCardsSelectorUI>();
    sight_.hand = game_->FindIndexedObjectOfType<lanefront::InGameCardContainer>();
    sight_.strike = game_->FindIndexedObjectOfType<lanefront::PlayerActionButton>();
}

void AutoplayBot::Look() {
    See();
    if (!ResumePause() && !FollowTutorial() && !PlayMenu() && !LeaveResult() && !ChooseUpgrade() &&
        deploys_ && !CallAirStrike()) {
        PlayCards();
    }
}

namespace {
// True means that the tap was queued, not that a button has reacted to it. Without a current event
// system or a RectTransform on the target, nothing is queued.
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

// A running tutorial comes first, as a new player would follow it: the bot taps what the hand
// points at, or anywhere while a text waits to be read; while the overlay is up and neither is
// there yet (the hand comes after a moment, a wait runs), nothing below it can be tapped.
bool AutoplayBot::FollowTutorial() {
    for (lanefront::FtueManagerBase* tutorial : sight_.tutorials) {
        if (!tutorial->IsRunning()) {
            continue;
        }
        if (engine::RectTransform* target = tutorial->PointedTarget()) {
            if (Tap(target->GetGameObject())) {
                ++taps_;
            }
            return true;
        }
        lanefront::FtuePart* step = tutorial->CurrentPart();
        engine::Canvas* overlay = tutorial->tutorialCanvas.Get();
        if (step && step->WaitsForAnyTap() && overlay && Tap(overlay->GetGameObject())) {
            ++taps_;
            return true;
        }
        if (tutorial->IsOverlayShown()) {
            return true;
        }
    }
    return false;
}

// Returns false outside the menu, and also when the chosen button can't be tapped, which lets Look
// go on to the battle screens. Overlays come first, then level-ups, then card packs, then the
// start of a level.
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
        // While the upgrade button stays usable, each look at the panel taps it again; the first
        // look that finds it off taps close instead.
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
            // The strict comparison keeps the first of equal packs. With packs of 1, 10 and 50 and
            // currency for 10, pack moves from the 1 to the 10 and stays there, because the 50
            // fails CanBuyCards.
            if (button && shop->CanBuyCards(button->quantityToBuy) &&
                (!pack || button->quantityToBuy > pack->quantityToBuy)) {
                pack = button.Get();
            }
        }
    }
    bool onUnits = tabs->activeUiTab == collection;
    if (ready || pack) {
        // From another tab this takes two looks: one opens the units tab, and a later one, with
        // that tab active, taps the card or the pack.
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

// Chooses the way back after a loss for LeaveResult. Missing data counts as nothing waiting, which
// leads to the retry button.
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
        // The maximum level is ruled out first, so no price is asked for a level past it. A unit
        // at level 3 is ready when its copies reach the number needed for level 4.
        if (levels && !units->IsUnitOnMaxLevel(owned.UnitClass) &&
            db->GetItemAmount(levels->ItemCopyKey()) >=
                units->UnitsLevelUp()->GetCopiesNeededToLevelUpTo(owned.UnitLevel + 1)) {
            return true;
        }
    }
    return false;
}

// A pause (the window lost focus under a watching person, say) is resumed as a finger would.
bool AutoplayBot::ResumePause() {
    lanefront::BattlePauseUI* pause = sight_.pause;
    if (!pause || !pause->IsPaused() || !pause->resumeButton || !Tap(pause->resumeButton->GetGameObject())) {
        return false;
    }
    ++taps_;
    return true;
}

bool AutoplayBot::LeaveResult() {
    lanefront::ResultUI* result = sight_.result;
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

int AutoplayBot::KindsInHand() const {
    lanefront::InGameCardContainer* hand = sight_.hand;
    int kinds = 0;
    for (const engine::Ref<lanefront::InGameUnitCard>& card :
         hand ? hand->instantiatedCards : std::vector<engine::Ref<lanefront::InGameUnitCard>>{}) {
        if (card && card->activeContainer && card->activeContainer->ActiveSelf()) {
            ++kinds;
        }
    }
    return kinds;
}

bool AutoplayBot::ChooseUpgrade() {
    lanefront::RoguelikeCardsSelectorUI* choice = sight_.choice;
    if (!choice) {
        return false; // hidden: no choice open
    }
    std::vector<lanefront::RoguelikeCardView*> shown;
    for (const engine::Ref<lanefront::RoguelikeCardView>& view : choice->cardViews) {
        if (view && view->GetGameObject().ActiveInHierarchy() && view->CurrentCard() && view->ButtonView()) {
            shown.push_back(view.Get());
        }
    }
    if (shown.empty()) {
        return false;
    }
    auto first = [&shown](auto wanted) -> lanefront::RoguelikeCardView* {
        for (lanefront::RoguelikeCardView* view : shown) {
            if (wanted(*view->CurrentCard())) {
                return view;
            }
        }
        return nullptr;
    };
    auto isNewUnit = [](const lanefront::CardEffectBase& card) {
        return dynamic_cast<const lanefront::AddRandomUnitCardEffect*>(&card) ||
               dynamic_cast<const lanefront::AddSpecificUnitCardEffect*>(&card);
    };
    auto isStatOrDamage = [](const lanefront::CardEffectBase& card) {
        return dynamic_cast<const lanefront::StatsChangeEffectBase*>(&card) ||
               dynamic_cast<const lanefront::IncreaseDamageReceivedCardEffect*>(&card);
    };
    lanefront::RoguelikeCardView* pick = KindsInHand() < 4 ? first(isNewUnit) : nullptr;
    if (!pick) {
        pick = first(isStatOrDamage);
    }
    if (!pick) {
        pick = shown.front();
    }
    engine::Button* button = pick->ButtonView();
    if (!button->IsInteractable() || !Tap(button->GetGameObject())) {
        return true; // the screen is up: nothing else is tappable
    }
    ++taps_;
    return true;
}

bool AutoplayBot::PlayCards() {
    lanefront::InGameCardContainer* hand = sight_.hand;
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
    if (deployPolicy_) {
        std::vector<DeployCardView> views;
        for (lanefront::InGameUnitCard* card : shown) {
            engine::Button* button = card->cardButton.Get();
            views.push_back({card->GetUnitCost(), button && button->IsInteractable()});
        }
        int pick = deployPolicy_(views);
        if (pick < 0 || pick >= static_cast<int>(shown.size()) || !views[static_cast<size_t>(pick)].usable ||
            !Tap(shown[static_cast<size_t>(pick)]->GetGameObject())) {
            return false;
        }
        ++taps_;
        return true;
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

// The graded bots of the simulator (a deploy policy) play only cards, so their figures stay
// about the cards.
bool AutoplayBot::CallAirStrike() {
    if (deployPolicy_) {
        return false;
    }
    lanefront::PlayerActionButton* strike = sight_.strike;
    lanefront::TeamsManager* teams = lanefront::GameplaySceneManager::Teams();
    engine::Button* button = strike ? strike->doActionButton.Get() : nullptr;
    if (!button || !button->IsInteractable() || !strike->airStrikeActionData || !teams ||
        !teams->IsInitialized()) {
        return false;
    }
    // The group the strike would aim at, counted as a player sees it on the field.
    const std::vector<lanefront::UnitBase*>& enemies = teams->EnemyTeam();
    float radius = strike->airStrikeActionData->airStrikeExplosionRadius;
    engine::Vector3 aim = lanefront::AirStrikeHelper::GetAirStrikePosition(&enemies, radius);
    int near = 0;
    for (const lanefront::UnitBase* enemy : enemies) {
        near += engine::Distance(enemy->GetTransform().GetPosition(), aim) <= radius ? 1 : 0;
    }
    if (near < AIR_STRIKE_GROUP || !Tap(button->GetGameObject())) {
        return false;
    }
    ++taps_;
    return true;
}

} // namespace app
