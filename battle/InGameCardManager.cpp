/*
 * Deals units into the battle's hand of cards, sells them for battle cash and puts the bought
 * soldiers on the player's side. A unit joins the deck first and then takes a free slot, which
 * listens to the cash and turns grey when the price is out of reach. A click or a number key
 * reaches the card, which takes the money and hands the spawning to the manager. Price and soldier
 * count are worked out on demand from the catalog figure and the active upgrade cards, so an
 * upgrade leaves no stored figure to correct.
 */
#include "battle/InGameCardManager.h"
#include "battle/RunObserver.h"

#include <algorithm>

#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/TeamsManager.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/core/App.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "persistence/PlayerDataBase.h"
#include "roguelike/RoguelikeCardsHelper.h"

namespace lanefront {

namespace {
// Looked up afresh at each use, since the cash belongs to the live battle. Outside one it is null,
// and callers test for that.
GameplayPlayerInfo* BattleCash() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    return battle ? battle->GameplayPlayerInfo() : nullptr;
}
InGameCardManager* BattleCards() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    return battle ? battle->InGameCardManager() : nullptr;
}
// Follows the chain from game to units manager to catalog and gives null at the first absent link,
// so callers test one pointer instead of three.
const AvailableUnitsData* Catalog() {
    GameManager* game = GameManager::Instance();
    const UnitsDataManager* units = game ? game->UnitsDataManager() : nullptr;
    return units ? units->AvailableUnitsData() : nullptr;
}
// NONE on an upgrade card is a wildcard: such a card applies to every kind, another one to the
// kind it names.
bool Affects(UnitClass affected, UnitClass unit) {
    return affected == UnitClass::NONE || affected == unit;
}
} // namespace

// [SECTION] InGameCardManager

void InGameCardManager::Initialize() {
    InGameCardContainer* container = inGameCardContainer.Get();
    if (!container) {
        return;
    }
    if (container->useOverrideUnits) {
        // Through the deck, like chosen units, so the cards that read it see the same hand.
        PlayerDataBase* db = PlayerDataBase::Instance();
        for (const UnitInfo* info : container->overrideUnits) {
            // The deck grows inside this loop, so a kind listed twice among the overrides is dealt
            // once.
            if (info && !IsInDeck(info->UnitClass())) {
                // A kind the player has not unlocked still joins the deck, at level 1.
                const UnitSaveData* owned = db ? db->GetUnlockedUnit(info->UnitClass()) : nullptr;
                SelectedUnits.emplace_back(info->UnitClass(), owned ? owned->UnitLevel : 1);
                container->AddUnitCard(info);
            }
        }
    }
    // Comes after the dealing, because it gives the empty look to slots that are still inactive
    // and leaves dealt cards alone.
    container->SetInactiveCards();
}

bool InGameCardManager::IsInDeck(UnitClass unitClass) const {
    return std::any_of(SelectedUnits.begin(), SelectedUnits.end(),
                       [unitClass](const UnitSaveData& unit) { return unit.UnitClass == unitClass; });
}

void InGameCardManager::AddNewUnitCard(UnitClass unitClass) {
    PlayerDataBase* db = PlayerDataBase::Instance();
    UnitSaveData* record = db ? db->GetUnlockedUnit(unitClass) : nullptr;
    // One card per kind: a second card of a kind in hand would only duplicate the first.
    if (!record || IsInDeck(unitClass)) {
        return;
    }
    // The deck takes its own copy of the record, so a later level change in the database does not
    // reach this battle's entry. The entry is made even if the hand has no free slot, and from
    // then on the kind is no longer offered.
    SelectedUnits.push_back(*record);
    const AvailableUnitsData* catalog = Catalog();
    const UnitInfo* info = catalog ? catalog->GetUnit(unitClass) : nullptr;
    if (InGameCardContainer* container = inGameCardContainer.Get(); container && info) {
        container->AddUnitCard(info);
    }
}

// Starts from the catalog price and subtracts the amount of each active price card that applies to
// the kind.
int InGameCardManager::GetCurrentUnitCost(const UnitInfo& unitItemData) const {
    int cost = unitItemData.CardInfo().spawnCost;
    if (const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards()) {
        cards->ForEachActiveEffect<DecreaseUnitPriceCardEffect>([&](const DecreaseUnitPriceCardEffect& card) {
            if (Affects(card.AffectedClass(), unitItemData.UnitClass())) {
                cost -= card.AmountToDecrease();
            }
        });
    }
    // The floor is applied once, after all the cards, so their order does not matter: a price of
    // 50 with cards of 20 and 40 gives -10, and the unit costs 0.
    return std::max(cost, 0);
}

// Adds up the same way as the price, but without a limit: 3 soldiers with cards of 1 and 2 give 6.
int InGameCardManager::GetCurrentUnitSpawnAmount(const UnitInfo& unitItemData) const {
    int amount = unitItemData.CardInfo().spawnAmount;
    if (const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards()) {
        cards->ForEachActiveEffect<IncreaseSpawnAmountCardEffect>(
            [&](const IncreaseSpawnAmountCardEffect& card) {
                if (Affects(card.AffectedClass(), unitItemData.UnitClass())) {
                    amount += card.AmountToIncrease();
                }
            });
    }
    return amount;
}

void InGameCardManager::SpawnUnits(const UnitInfo& unitInfo) {
    if (TeamsManager* teams = GameplaySceneManager::Teams()) {
        // Read once before the loop, so the number of soldiers is fixed for the whole purchase.
        int amount = GetSpawnAmount(unitInfo);
        for (int i = 0; i < amount; ++i) {
            teams->InstantiateUnit(&unitInfo, TeamsType::Player);
        }
    }
    OnDeployUnitCallback();
}

// Passes no amount: the labels recalculate from the active cards, so the new card must already be
// active when this is called.
void InGameCardManager::OnGetDecreaseCostCardEffect() {
    if (InGameCardContainer* container = inGameCardContainer.Get()) {
        container->UpdateUnitCosts();
    }
}

void InGameCardManager::OnGetIncreaseSpawnCardEffect() {
    if (InGameCardContainer* container = inGameCardContainer.Get()) {
        container->UpdateUnitSpawnAmount();
    }
}

// Keeps the deck's order and length. A unit the catalog cannot supply leaves a null at its place,
// so callers must test the entries.
std::vector<const UnitInfo*> InGameCardManager::GetSelectedUnitInfos() const {
    std::vector<const UnitInfo*> infos;
    const AvailableUnitsData* catalog = Catalog();
    for (const UnitSaveData& unit : SelectedUnits) {
        infos.push_back(catalog ? catalog->GetUnit(unit.UnitClass, unit.UnitLevel) : nullptr);
    }
    return infos;
}

std::vector<UnitSaveData> InGameCardManager::GetAllAvailableUnitsToPull() const {
    std::vector<UnitSaveData> available;
    PlayerDataBase* db = PlayerDataBase::Instance();
    if (!db) {
        return available;
    }
    // Kinds already promised by an add-unit card of the offer being built are taken too.
    const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards();
    for (const UnitSaveData& unit : db->UnlockedUnits()) {
        // Without the second test, one offer could promise the same new kind on two cards.
        if (IsInDeck(unit.UnitClass) || (cards && cards->IsClassOnPullList(unit.UnitClass))) {
            continue;
        }
        available.push_back(unit);
    }
    return available;
}

// [SECTION] InGameCardContainer

void InGameCardContainer::Start() {
    engine::Input& input = engine::Input::Get();
    for (int i = 0; i < KEYED_SLOTS; ++i) {
        // The binding holds a reference instead of a bare pointer, so the handler can tell when
        // the container is gone and do nothing.
        engine::Ref<InGameCardContainer> self(this);
        // Slots count from 0 and keys from 1: slot 0 answers to key "1" and slot 3 to key "4".
        keyBindings_.push_back(input.BindKey(std::to_string(i + 1), [self, i] {
            InGameCardContainer* container = self.Get();
            engine::EventSystem* events = engine::EventSystem::Current();
            // Nothing is deployed into a paused battle (an upgrade choice takes these keys then).
            if (!container || !events || i >= static_cast<int>(container->instantiatedCards.size()) ||
                engine::App::Get().TimeScale() == 0) {
                return;
            }
            if (InGameUnitCard* card = container->instantiatedCards[i].Get()) {
                if (auto* rect = card->GetGameObject().GetComponent<engine::RectTransform>()) {
                    // Queues a tap on the card's rectangle instead of calling ClickedCard, so a
                    // key press takes the same route through the button as a touch.
                    events->QueueTap(*rect);
                }
            }
        }));
    }
}

// The input system outlives this container, so the bindings made in Start have to be handed back
// by their ids.
void InGameCardContainer::OnDestroy() {
    engine::Input& input = engine::Input::Get();
    for (std::uint64_t binding : keyBindings_) {
        input.UnbindKey(binding);
    }
    keyBindings_.clear();
}

void InGameCardContainer::InitializeInGameCardContainer(const std::vector<const UnitInfo*>& unitItemsData) {
    for (const UnitInfo* info : unitItemsData) {
        AddUnitCard(info);
    }
}

// Fills slots in hand order: with slots 0 and 1 active, the next unit goes to slot 2. A null unit
// is ignored, which lets callers pass failed catalog lookups straight in.
void InGameCardContainer::AddUnitCard(const UnitInfo* unitInfo) {
    if (!unitInfo) {
        return;
    }
    for (const engine::Ref<InGameUnitCard>& card : instantiatedCards) {
        if (card && !card->IsActive()) {
            card->SetUnitItemData(unitInfo);
            return;
        }
    }
}

void InGameCardContainer::SetInactiveCards() {
    for (const engine::Ref<InGameUnitCard>& card : instantiatedCards) {
        if (card && !card->IsActive()) {
            card->SetCardInactive();
        }
    }
}

// Goes over the whole hand without sorting out empty slots, since SetPriceText does nothing on an
// inactive one.
void InGameCardContainer::UpdateUnitCosts() {
    for (const engine::Ref<InGameUnitCard>& card : instantiatedCards) {
        if (card) {
            card->SetPriceText();
        }
    }
}

void InGameCardContainer::UpdateUnitSpawnAmount() {
    for (const engine::Ref<InGameUnitCard>& card : instantiatedCards) {
        if (card) {
            card->SetUnitAmounts();
        }
    }
}

// [SECTION] UnitCardBase and InGameUnitCard

void UnitCardBase::Start() {
    // A listener id of 0 means not subscribed. The test keeps a repeated Start from adding a
    // second listener, which would buy twice per click.
    if (engine::Button* button = cardButton.Get(); button && !clickListener_) {
        clickListener_ = button->onClick.Subscribe([this] { ClickedCard(); });
    }
}

void UnitCardBase::OnDestroy() {
    if (engine::Button* button = cardButton.Get(); button && clickListener_) {
        button->onClick.Unsubscribe(clickListener_);
    }
    clickListener_ = 0;
}

InGameUnitCard::InGameUnitCard(const InGameUnitCard& other) = default;

// The order matters: the background's normal look is saved before the cash check at the end can
// turn it grey, and the unit is stored before SetCardActive draws its name, price and icons.
void InGameUnitCard::SetUnitItemData(const UnitInfo* unitInfo) {
    defaultMaterial_ = backgroundImage ? backgroundImage->greyscale : false;
    unitInfo_ = unitInfo;
    SetCardActive();
    if (GameplayPlayerInfo* cash = BattleCash()) {
        // A slot given another unit keeps its existing subscription, so it hears each cash change
        // once.
        if (!moneyListener_) {
            moneyListener_ =
                cash->OnChangePlayerMoney.Subscribe(this, &InGameUnitCard::OnUpdateCurrentPlayerMoney);
        }
        // Applies the present balance at once; otherwise the card would keep its old look until
        // the cash next changed.
        OnUpdateCurrentPlayerMoney(cash->PlayerMoney());
    }
}

void InGameUnitCard::SetCardActive() {
    if (activeContainer) {
        activeContainer->SetActive(true);
    }
    if (inactiveContainer) {
        inactiveContainer->SetActive(false);
    }
    // Set before the visuals are drawn, because SetPriceText and SetUnitAmounts return early while
    // the slot is inactive.
    isActive_ = true;
    SetUnitCardVisuals();
}

// Leaves the unit and the cash subscription in place. The cleared flag is what makes redraws, cash
// updates and clicks pass the slot by.
void InGameUnitCard::SetCardInactive() {
    if (activeContainer) {
        activeContainer->SetActive(false);
    }
    if (inactiveContainer) {
        inactiveContainer->SetActive(true);
    }
    isActive_ = false;
}

void InGameUnitCard::SetUnitCardVisuals() {
    SetPriceText();
    SetUnitAmounts();
    if (unitNameText && unitInfo_) {
        unitNameText->text = unitInfo_->VisualInfo().unitName;
    }
}

void InGameUnitCard::SetPriceText() {
    if (isActive_ && priceText) {
        priceText->text = std::to_string(GetUnitCost());
    }
}

void InGameUnitCard::SetUnitAmounts() {
    if (!isActive_ || !unitInfo_) {
        return;
    }
    GameManager* game = GameManager::Instance();
    const UnitsDataManager* units = game ? game->UnitsDataManager() : nullptr;
    std::string spriteName = units ? units->GetUnitSprite(unitInfo_->UnitClass()) : std::string();
    engine::SpriteRegistry& sprites = engine::SpriteRegistry::Get();
    const engine::Sprite* sprite = spriteName.empty() ? nullptr : sprites.Find(spriteName);
    if (!sprite) {
        sprite = sprites.Find(FALLBACK_ICON_SPRITE); // no portrait without a window
    }
    int amount = GetSpawnAmount();
    // Switches on one icon per soldier, up to the icons the slot has: 6 soldiers on a slot with 5
    // icons show 5. Icons beyond the amount are not touched.
    for (int i = 0; i < amount && i < static_cast<int>(unitIcons.size()); ++i) {
        if (engine::Image* icon = unitIcons[i].Get()) {
            if (sprite) {
                icon->sprite = sprite;
            }
            icon->GetGameObject().SetActive(true);
        }
    }
}

void InGameUnitCard::OnUpdateCurrentPlayerMoney(float currentMoney) {
    if (!isActive_) {
        return;
    }
    // Exact cash is enough: with a price of 50, a balance of 50 keeps the card buyable and 49.5
    // turns it grey.
    if (currentMoney < static_cast<float>(GetUnitCost())) {
        OnUnableToBuy();
    } else {
        OnAbleToBuy();
    }
}

// Switches the button off as well as greying the images, then refreshes its tint so that the
// change shows.
void InGameUnitCard::OnUnableToBuy() {
    for (const engine::Ref<engine::Image>& icon : unitIcons) {
        if (icon) {
            icon->greyscale = unitIconsGrayScale;
        }
    }
    if (backgroundImage) {
        backgroundImage->greyscale = backgroundGrayScale;
    }
    if (cardButton) {
        cardButton->interactable = false;
        cardButton->RefreshTint();
    }
}

// The icons get the look saved from the background too; there is no separate saved look for them.
void InGameUnitCard::OnAbleToBuy() {
    for (const engine::Ref<engine::Image>& icon : unitIcons) {
        if (icon) {
            icon->greyscale = defaultMaterial_;
        }
    }
    if (backgroundImage) {
        backgroundImage->greyscale = defaultMaterial_;
    }
    if (cardButton) {
        cardButton->interactable = true;
        cardButton->RefreshTint();
    }
}

void InGameUnitCard::ClickedCard() {
    GameplayPlayerInfo* cash = BattleCash();
    InGameCardManager* cards = BattleCards();
    if (!isActive_ || !unitInfo_ || !cash || !cards) {
        return;
    }
    // Taken once, so the check, the payment and the report all use the same price.
    int price = GetUnitCost();
    // Tested again here although an unaffordable card has its button switched off, so the purchase
    // does not depend on the button's state.
    if (!cash->HasMoneyToBuy(price)) {
        return;
    }
    cash->RemoveMoney(static_cast<float>(price));
    cards->SpawnUnits(*unitInfo_);
    // Reported after the payment and the spawning, so the balance passed on is what remains after
    // this purchase.
    RunObserver::Of(engine::App::Get())
        .OnDeployReported(unitInfo_->UnitClass(), GetSpawnAmount(), price, cash->PlayerMoney());
}

// Outside a battle or without a unit the cost is 0, so a 0 here does not by itself mean a free
// unit. ClickedCard rules out both cases before it asks.
int InGameUnitCard::GetUnitCost() const {
    InGameCardManager* cards = BattleCards();
    return cards && unitInfo_ ? cards->GetCurrentUnitCost(*unitInfo_) : 0;
}

int InGameUnitCard::GetSpawnAmount() const {
    InGameCardManager* cards = BattleCards();
    return cards && unitInfo_ ? cards->GetCurrentUnitSpawnAmount(*unitInfo_) : 0;
}

void InGameUnitCard::OnDestroy() {
    // The override replaces the base version, so it has to call it; otherwise the click listener
    // would stay on the button.
    UnitCardBase::OnDestroy();
    // The cash can already be gone when the scene is torn down; then there is nothing to
    // unsubscribe from and the id is simply cleared.
    if (GameplayPlayerInfo* cash = BattleCash(); cash && moneyListener_) {
        cash->OnChangePlayerMoney.Unsubscribe(moneyListener_);
    }
    moneyListener_ = 0;
}

// [SECTION] DebugAddMoneyCard

void DebugAddMoneyCard::Start() {
    if (engine::Button* button = buyButton.Get()) {
        // Subscribed with this object as the owner, which lets OnDestroy remove the listener
        // without a stored id.
        button->onClick.Subscribe(this, &DebugAddMoneyCard::AddMoney);
    }
}

void DebugAddMoneyCard::OnDestroy() {
    if (engine::Button* button = buyButton.Get()) {
        button->onClick.UnsubscribeAll(this);
    }
}

void DebugAddMoneyCard::AddMoney() {
    if (GameplayPlayerInfo* cash = BattleCash()) {
        cash->AddMoney(static_cast<float>(moneyAmountToAdd));
    }
}

} // namespace lanefront
