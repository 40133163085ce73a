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
    // The hand opens with the player's owned kinds at their levels, in the order they were
    // unlocked, so that the upgrades bought in the menu fight; the slots beyond stay empty.
    // Authored on the shipped battle until it opens with a choice of unit cards.
    bool dealPlayerCollection = false;

    std::vector<UnitSaveData> SelectedUnits;
    // Raised after each purchase has spawned its soldiers.
    engine::Event<> OnDeployUnitCallback;
    // Every purchase, for observers of whole runs (the run report): the unit, the soldiers, the
    // price paid and the cash left.
    static inline engine::Event<UnitClass, int, int, float> OnDeployReported;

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
    bool HasAvailableUnitsToPull() const { return !GetAllAvailableUnitsToPull().empty(); }
};

class InGameCardContainer : public engine::Component {
    LF_COMPONENT(InGameCardContainer)
public:
    std::vector<engine::Ref<InGameUnitCard>> instantiatedCards; // the slots, in hand order
    // "Debug": units whose cards are placed at initialisation.
    std::vector<const UnitInfo*> overrideUnits;

    // On a desktop the keys 1 to 4 tap the first four slots, as a finger would.
    static constexpr int KEYED_SLOTS = 4;

    void Start() override;
    void OnDestroy() override;

    // What the manager's initialisation does: the debug units' cards, then the empty looks.
    void InitializeInGameCardContainer() {
        InitializeInGameCardContainer(overrideUnits);
        SetInactiveCards();
    }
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
    engine::ListenerId clickListener_ = 0;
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
    const UnitInfo* unitInfo_ = nullptr;
    bool isActive_ = false;
    bool defaultMaterial_ = false; // the background's look captured when a unit is assigned
    engine::ListenerId moneyListener_ = 0;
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
