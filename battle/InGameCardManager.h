#pragma once
// The hand of deploy cards at the bottom of the battle screen. InGameCardManager is the battle's
// entry point (the price and soldier-count rules, spawning); InGameCardContainer owns the
// authored slots; InGameUnitCard is one slot, active (a unit, its price, one icon per soldier,
// grey while the cash cannot pay) or inactive (an empty look).

#include <cstdint>
#include <vector>

#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "persistence/DatabaseDataClass.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace lanefront {

class InGameCardContainer;
class InGameUnitCard;
class UnitInfo;

class InGameCardManager : public engine::Component {
    LF_COMPONENT(InGameCardManager)
public:
    engine::Ref<InGameCardContainer> inGameCardContainer;

    // The battle's deck: the kinds the hand shows, at the player's levels. It starts empty and
    // grows with the upgrade choices' new-unit cards.
    std::vector<UnitSaveData> SelectedUnits;
    // Raised after each purchase has spawned its soldiers.
    engine::Event<> OnDeployUnitCallback;
    void Initialize();
    void AddNewUnitCard(UnitClass unitClass);
    int GetCurrentUnitCost(const UnitInfo& unitItemData) const;
    int GetCurrentUnitSpawnAmount(const UnitInfo& unitItemData) const;
    int GetSpawnAmount(const UnitInfo& unitInfo) const { return GetCurrentUnitSpawnAmount(unitInfo); }
    void SpawnUnits(const UnitInfo& unitInfo);
    void OnGetDecreaseCostCardEffect();
    void OnGetIncreaseSpawnCardEffect();
    std::vector<const UnitInfo*> GetSelectedUnitInfos() const;
    std::vector<UnitSaveData> GetAllAvailableUnitsToPull() const;
    bool IsInDeck(UnitClass unitClass) const;
    bool HasAvailableUnitsToPull() const { return !GetAllAvailableUnitsToPull().empty(); }
};

class InGameCardContainer : public engine::Component {
    LF_COMPONENT(InGameCardContainer)
public:
    std::vector<engine::Ref<InGameUnitCard>> instantiatedCards; // the slots, in hand order
    // "Debug": a developer's hand, dealt into the deck at initialisation instead of waiting for
    // the battle-start choice. Off in the shipped scene.
    bool useOverrideUnits = false;
    std::vector<const UnitInfo*> overrideUnits;

    // On a desktop the keys 1 to 4 tap the first four slots, as a finger would.
    static constexpr int KEYED_SLOTS = 4;

    void Start() override;
    void OnDestroy() override;

    void InitializeInGameCardContainer(const std::vector<const UnitInfo*>& unitItemsData);
    // Into the first slot not yet active; nothing when the hand is full.
    void AddUnitCard(const UnitInfo* unitInfo);
    void SetInactiveCards();
    void UpdateUnitCosts();
    void UpdateUnitSpawnAmount();

private:
    std::vector<std::uint64_t> keyBindings_;
};

// "UI References"
class UnitCardBase : public engine::Component {
public:
    engine::Ref<engine::Button> cardButton;
    engine::Ref<engine::Text> priceText;
    engine::Ref<engine::Text> unitNameText;

    void Start() override;
    void OnDestroy() override;

    virtual void SetUnitCardVisuals() = 0;
    virtual void ClickedCard() = 0;
    virtual const UnitInfo* GetUnitInfo() const = 0;

private:
    engine::Fresh<engine::ListenerId> clickListener_;
};

class InGameUnitCard : public UnitCardBase {
    LF_COMPONENT(InGameUnitCard)
public:
    static constexpr const char* FALLBACK_ICON_SPRITE = "circle";

    engine::Ref<engine::GameObject> activeContainer;
    engine::Ref<engine::GameObject> inactiveContainer;
    engine::Ref<engine::Image> backgroundImage;
    std::vector<engine::Ref<engine::Image>> unitIcons; // one per soldier the card deploys
    // The looks of a card the cash cannot pay for. The UI draws greyscale as a flag of the
    // image, so a "material" here is whether the image is drawn grey.
    bool unitIconsGrayScale = true;
    bool backgroundGrayScale = true;

    InGameUnitCard() = default;
    InGameUnitCard(const InGameUnitCard& other);

    bool IsActive() const { return isActive_; }

    void SetUnitItemData(const UnitInfo* unitInfo);
    void SetCardActive();
    void SetCardInactive();
    void SetUnitCardVisuals() override;
    void SetPriceText();
    void SetUnitAmounts();
    void OnUpdateCurrentPlayerMoney(float currentMoney);
    void OnUnableToBuy();
    void OnAbleToBuy();
    void ClickedCard() override;
    int GetUnitCost() const;
    int GetSpawnAmount() const;
    const UnitInfo* GetUnitInfo() const override { return unitInfo_; }

    void OnDestroy() override;

private:
    engine::Fresh<const UnitInfo*> unitInfo_;
    engine::Fresh<bool> isActive_;
    engine::Fresh<bool> defaultMaterial_; // the background's look captured when a unit is assigned
    engine::Fresh<engine::ListenerId> moneyListener_;
};

// A debug button that adds cash.
class DebugAddMoneyCard : public engine::Component {
    LF_COMPONENT(DebugAddMoneyCard)
public:
    int moneyAmountToAdd = 100;
    engine::Ref<engine::Button> buyButton;

    void Start() override;
    void OnDestroy() override;
    void AddMoney();
};

} // namespace lanefront
