/*
 * Runs the experience counter and the choice screen of a battle. An enemy's death adds experience;
 * a level gained queues a request, and after a short delay the active cards helper builds an
 * offer, the screen opens and game time stops. Closing the screen clears the offers, restarts time
 * and shows the next queued request, if there is one. The cards helpers own the offered cards, so
 * a chosen card has to be taken out with TakeOfferedEffect before the screen is closed.
 */
#include "roguelike/RoguelikeManager.h"

#include <cmath>

#include "battle/GameplaySceneManager.h"
#include "battle/LevelManager.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "engine/core/App.h"
#include "roguelike/RoguelikeCardsSelectorUI.h"

namespace lanefront {

// [SECTION] RoguelikeExperienceHelper

RoguelikeExperienceHelper::RoguelikeExperienceHelper(RoguelikeManager& owner,
                                                     const RoguelikeData& roguelikeData)
    : data(&roguelikeData), manager(&owner) {
    // The listener captures this helper, which is why the destructor must unsubscribe it. Without
    // a teams manager no kill is ever counted.
    if (TeamsManager* teams = GameplaySceneManager::Teams()) {
        deathListener_ = teams->OnUnitDieCallback.Subscribe([this](UnitBase* unit) { OnUnitDie(unit); });
    }
}

RoguelikeExperienceHelper::~RoguelikeExperienceHelper() {
    if (TeamsManager* teams = GameplaySceneManager::Teams(); teams && deathListener_) {
        teams->OnUnitDieCallback.Unsubscribe(deathListener_);
    }
}

void RoguelikeExperienceHelper::OnUnitDie(UnitBase* diedUnit) {
    // Only enemy deaths earn experience, and only when the unit still has its info to read the
    // amount from.
    if (!diedUnit || diedUnit->CurrentTeam() != TeamsType::Enemy || !diedUnit->CurrentUnitInfo()) {
        return;
    }
    AddExperience(diedUnit->CurrentUnitInfo()->XPOnKilled());
}

void RoguelikeExperienceHelper::AddExperience(std::int32_t xpQuantity) {
    UpdateXp(xpQuantity);
    // Gains at most one level per call. Experience left over stays in the counter and is tested
    // again on the next gain.
    if (currentXp >= CurrentLevelData().neededXp) {
        OnLevelUp();
    }
}

void RoguelikeExperienceHelper::UpdateXp(std::int32_t amount) {
    // The effects' shares are added together, not multiplied: two that each return 0.25 give 1.5.
    // An amount of 5 then becomes 7.5 and is rounded up to 8.
    float multiplier = 1;
    if (RoguelikeCardsHelperBase* cards = manager->CardsHelper()) {
        cards->ForEachActiveEffect<IncreaseXPGainedCardEffect>(
            [&multiplier](const IncreaseXPGainedCardEffect& effect) {
                multiplier += effect.MultiplierToIncrease(1);
            });
    }
    currentXp += static_cast<std::int32_t>(std::ceil(static_cast<float>(amount) * multiplier));
    OnUpdateXP(currentXp);
}

void RoguelikeExperienceHelper::OnLevelUp() {
    // At the top of the table the experience keeps growing against the last threshold.
    if (static_cast<size_t>(currentLevel) + 1 >= data->levels.size()) {
        return;
    }
    // The threshold must be subtracted before the level rises, as CurrentLevelData follows
    // currentLevel. With 12 experience and a threshold of 10, the new level starts at 2.
    currentXp -= CurrentLevelData().neededXp;
    ++currentLevel;
    // Adds nothing, but tells listeners such as the bar about the new remainder and threshold.
    UpdateXp(0);
    manager->OnLevelUpReached(currentLevel);
    // Reads the row of the level just reached, not of the one left behind.
    manager->RequestRoguelikeCardsSelection(CurrentLevelData().forceRandomUnit);
}

// [SECTION] RoguelikeManager

RoguelikeCardsHelperBase* RoguelikeManager::CardsHelper() const {
    // An override replaces the default helper completely: effects chosen through the default one
    // are not seen here while it is set.
    if (overrideCardsHelper_.value) {
        return overrideCardsHelper_.value.get();
    }
    return defaultCardsHelper_.value.get();
}

const RogueLikeLevelData* RoguelikeManager::CurrentLevelData() const {
    return ExperienceHelper() ? &ExperienceHelper()->CurrentLevelData() : nullptr;
}

std::int32_t RoguelikeManager::CurrentXp() const {
    return ExperienceHelper() ? ExperienceHelper()->CurrentXp() : 0;
}

void RoguelikeManager::Initialize() {
    if (!data || IsInitialized()) {
        return;
    }
    // All three helpers must exist before the first offer, because
    // ShowFirstRoguelikeCardsSelection uses the cards helper without a null check.
    conditionHelper_.value = std::make_unique<RoguelikeConditionHelper>();
    experienceHelper_.value = std::make_unique<RoguelikeExperienceHelper>(*this, *data);
    defaultCardsHelper_.value = std::make_unique<DefaultRoguelikeCardsHelper>(*this, *data);
    if (ExperienceBarUI* bar = experienceBarUI.Get()) {
        bar->Initialize(*experienceHelper_.value);
    }
    if (!ignoreFirstRoguelike) {
        ShowFirstRoguelikeCardsSelection();
    }
}

void RoguelikeManager::ShowFirstRoguelikeCardsSelection() {
    CardsHelper()->SetupFirstRandomEffects(data->maxCards);
    Open();
}

void RoguelikeManager::RequestRoguelikeCardsSelection(bool forceRandomUnit) {
    openRequests_.emplace_back(forceRandomUnit);
    // Only a request that finds the queue empty starts the delay. With two levels gained during
    // the delay, the coroutine shows the first offer and closing that one shows the second at
    // once. If the screen is open when the delay ends, the request stays queued for the close.
    if (openRequests_.size() == 1) {
        StartCoroutine(ShowRoguelikeWithDelay());
    }
}

engine::Coroutine RoguelikeManager::ShowRoguelikeWithDelay() {
    co_await engine::Seconds{SHOW_DELAY_SECONDS};
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    LevelManager* level = battle ? battle->LevelManager() : nullptr;
    // A battle that has ended keeps its requests unshown; one served meanwhile leaves nothing.
    if ((level && level->IsGameFinished) || isOpen_ || openRequests_.empty()) {
        co_return;
    }
    ShowFirstRequest();
}

void RoguelikeManager::ShowFirstRequest() {
    if (openRequests_.empty()) {
        return;
    }
    // Removed from the queue before the screen opens, so that the next request finds it empty and
    // starts a delay of its own.
    RoguelikeOpenRequest request = openRequests_.front();
    openRequests_.pop_front();
    ShowRogueLikeCardsSelection(request.forceRandomUnit);
}

void RoguelikeManager::ShowRogueLikeCardsSelection(bool forceRandomUnit) {
    if (!IsInitialized()) {
        return;
    }
    CardsHelper()->SetupRandomEffects(data->maxCards, forceRandomUnit);
    Open();
}

void RoguelikeManager::Open() {
    isOpen_ = true;
    if (RoguelikeCardsSelectorUI* selector = cardSelectorUI.Get()) {
        selector->ShowUI();
    }
    OnAfterOpenRoguelikeContainer();
    // Game time stands still until HideRogueLikeCardsSelection sets the scale back to 1.
    engine::App::Get().SetTimeScale(0);
}

void RoguelikeManager::HideRogueLikeCardsSelection() {
    // The offer on screen may belong to any helper, even a retired one, so all of them are
    // cleared. This destroys the cards still in the lists.
    if (defaultCardsHelper_.value) {
        defaultCardsHelper_.value->ClearEffectsOnPullList();
    }
    if (overrideCardsHelper_.value) {
        overrideCardsHelper_.value->ClearEffectsOnPullList();
    }
    for (const std::unique_ptr<RoguelikeCardsHelperBase>& retired : retiredHelpers_.value) {
        retired->ClearEffectsOnPullList();
    }
    if (RoguelikeCardsSelectorUI* selector = cardSelectorUI.Get()) {
        selector->HideUI();
    }
    // The closed state and the time scale are set before the next request is shown, since Open
    // sets both again. In the other order the new offer would appear with the battle running.
    isOpen_ = false;
    engine::App::Get().SetTimeScale(1);
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    LevelManager* level = battle ? battle->LevelManager() : nullptr;
    if (!openRequests_.empty() && !(level && level->IsGameFinished)) {
        ShowFirstRequest();
    }
}

void RoguelikeManager::OverrideCardsHelper(std::unique_ptr<RoguelikeCardsHelperBase> cardsHelper) {
    // The replaced helper is kept alive because the screen may still show its cards, to which the
    // views hold plain pointers. Passing null makes the default helper active again.
    if (overrideCardsHelper_.value) {
        retiredHelpers_.value.push_back(std::move(overrideCardsHelper_.value));
    }
    overrideCardsHelper_.value = std::move(cardsHelper);
}

std::unique_ptr<CardEffectBase> RoguelikeManager::TakeOfferedEffect(const CardEffectBase* effect,
                                                                    std::vector<std::string>& offerIds) {
    auto takeFrom = [effect, &offerIds](RoguelikeCardsHelperBase* helper) -> std::unique_ptr<CardEffectBase> {
        if (!helper || !effect) {
            return nullptr;
        }
        for (std::unique_ptr<CardEffectBase>& offered : helper->EffectsOnPullList) {
            if (offered.get() == effect) {
                // The ids are collected before the card is moved out, so the chosen card is among
                // them. offerIds is left untouched when no helper offers the card.
                offerIds.clear();
                for (const std::unique_ptr<CardEffectBase>& each : helper->EffectsOnPullList) {
                    offerIds.push_back(each ? each->CardData->Id() : std::string());
                }
                // Leaves a null in the offer and keeps its length, which is why the loop above
                // allows for empty entries.
                return std::move(offered);
            }
        }
        return nullptr;
    };
    // The active override is searched first, then the default, then the retired helpers, so a card
    // shown before a change of helper can still be chosen.
    if (auto taken = takeFrom(overrideCardsHelper_.value.get())) {
        return taken;
    }
    if (auto taken = takeFrom(defaultCardsHelper_.value.get())) {
        return taken;
    }
    for (const std::unique_ptr<RoguelikeCardsHelperBase>& retired : retiredHelpers_.value) {
        if (auto taken = takeFrom(retired.get())) {
            return taken;
        }
    }
    return nullptr;
}

void RoguelikeManager::OnDestroy() {
    // The bar and the death listener let go of the helper before it goes.
    if (ExperienceBarUI* bar = experienceBarUI.Get()) {
        bar->Detach();
    }
    experienceHelper_.value.reset();
}

} // namespace lanefront
