#pragma once
// The roguelike run inside one battle: experience from enemy deaths, a queue of pending upgrade
// choices opened 1.5 s of game time after each level-up, the pause around an open choice, and
// the cards helpers whose active effects the battle rules read. Nothing of it outlives the
// battle scene.
//
// Flow: Running (time scale 1, empty queue) -> Waiting (requests queued, the delay running) ->
// Open (a choice on screen, time scale 0) -> a tap closes it and opens the next queued request at
// once, or returns to Running. The battle-start choice opens directly, without the queue.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "roguelike/RoguelikeCardsHelper.h"
#include "roguelike/RoguelikeConditions.h"
#include "roguelike/RoguelikeData.h"

namespace lanefront {

class ExperienceBarUI;
class RoguelikeCardsSelectorUI;
class RoguelikeManager;
class UnitBase;

struct RoguelikeOpenRequest {
    explicit RoguelikeOpenRequest(bool forceUnit) : forceRandomUnit(forceUnit) {}
    bool forceRandomUnit;
};

class RoguelikeExperienceHelper {
public:
    // Subscribes to the battle's unit deaths: call it before the battle cash and the visual
    // effects subscribe, so experience is counted first on every death.
    RoguelikeExperienceHelper(RoguelikeManager& manager, const RoguelikeData& data);
    ~RoguelikeExperienceHelper();
    RoguelikeExperienceHelper(const RoguelikeExperienceHelper&) = delete;
    RoguelikeExperienceHelper& operator=(const RoguelikeExperienceHelper&) = delete;

    engine::Event<std::int32_t> OnUpdateXP; // the new current experience, after every change

    std::int32_t currentLevelIndex() const { return currentLevel; }
    const RogueLikeLevelData& CurrentLevelData() const {
        return data->levels[static_cast<size_t>(currentLevel)];
    }
    std::int32_t CurrentXp() const { return currentXp; }

    void OnUnitDie(UnitBase* diedUnit);
    // At most one level per call: a surplus beyond the next threshold waits for the next kill.
    void AddExperience(std::int32_t xpQuantity);
    void UpdateXp(std::int32_t amount);
    void OnLevelUp();

private:
    const RoguelikeData* data;
    RoguelikeManager* manager;
    std::int32_t currentXp = 0;
    std::int32_t currentLevel = 1;
    engine::ListenerId deathListener_ = 0;
};

// Run-time state that a copied component starts without (a template's copy is a fresh battle).
template <class T>
struct FreshOnCopy {
    T value{};
    FreshOnCopy() = default;
    FreshOnCopy(const FreshOnCopy&) {}
    FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }
};

class RoguelikeManager : public engine::Component {
    LF_COMPONENT(RoguelikeManager)
public:
    static constexpr float SHOW_DELAY_SECONDS = 1.5f; // game time from a level-up to its screen

    // Authored.
    const RoguelikeData* data = nullptr;
    engine::Ref<RoguelikeCardsSelectorUI> cardSelectorUI;
    engine::Ref<ExperienceBarUI> experienceBarUI;

    engine::Event<> OnAfterOpenRoguelikeContainer;
    engine::Event<> OnGetNewUpgrade;
    // For observers of whole runs (the report): the level just reached; the card chosen, with the
    // ids of the offer it was chosen from.
    engine::Event<std::int32_t> OnLevelUpReached;
    engine::Event<const CardEffectBase&, const std::vector<std::string>&> OnCardChosen;

    const RoguelikeData* Data() const { return data; }
    // The override helper when a tutorial set one, else the default helper; null before Initialize.
    RoguelikeCardsHelperBase* CardsHelper() const;
    RoguelikeExperienceHelper* ExperienceHelper() const { return experienceHelper_.value.get(); }
    RoguelikeConditionHelper* ConditionHelper() const { return conditionHelper_.value.get(); }
    const RogueLikeLevelData* CurrentLevelData() const;
    std::int32_t CurrentXp() const;
    bool IsOpen() const { return isOpen_; }
    size_t PendingRequests() const { return openRequests_.size(); }
    bool IsInitialized() const { return defaultCardsHelper_.value != nullptr; }

    void Initialize();
    void RequestRoguelikeCardsSelection(bool forceRandomUnit);
    void ShowRogueLikeCardsSelection(bool forceRandomUnit);
    void HideRogueLikeCardsSelection();
    // Makes another helper active; none restores the default. A replaced helper lives on until
    // the battle ends, so a card of its offer that is still on screen stays valid.
    void OverrideCardsHelper(std::unique_ptr<RoguelikeCardsHelperBase> cardsHelper);
    void IgnoreFirstRoguelikeCard() { ignoreFirstRoguelike = true; }
    bool ignoreFirstRoguelike = false;

    // Moves an offered effect out of whichever helper's offer holds it, and names that offer's
    // cards in `offerIds`; null when no offer holds it.
    std::unique_ptr<CardEffectBase> TakeOfferedEffect(const CardEffectBase* effect,
                                                      std::vector<std::string>& offerIds);

    void OnDestroy() override;

private:
    void ShowFirstRoguelikeCardsSelection();
    void ShowFirstRequest();
    engine::Coroutine ShowRoguelikeWithDelay();
    void Open();

    FreshOnCopy<std::unique_ptr<DefaultRoguelikeCardsHelper>> defaultCardsHelper_;
    FreshOnCopy<std::unique_ptr<RoguelikeCardsHelperBase>> overrideCardsHelper_;
    FreshOnCopy<std::unique_ptr<RoguelikeExperienceHelper>> experienceHelper_;
    FreshOnCopy<std::unique_ptr<RoguelikeConditionHelper>> conditionHelper_;
    FreshOnCopy<std::vector<std::unique_ptr<RoguelikeCardsHelperBase>>> retiredHelpers_;
    std::deque<RoguelikeOpenRequest> openRequests_;
    bool isOpen_ = false;
};

} // namespace lanefront
