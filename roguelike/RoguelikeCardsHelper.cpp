#include "roguelike/RoguelikeCardsHelper.h"

#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "battle/units/UnitBase.h"
#include "engine/random/Random.h"
#include "roguelike/RoguelikeManager.h"

namespace lanefront {

// [SECTION] RoguelikeCardsHelperBase

void RoguelikeCardsHelperBase::OnSelectCard(CardEffectBase* cardEffect) {
    std::vector<std::string> offer;
    std::unique_ptr<CardEffectBase> chosen = manager->TakeOfferedEffect(cardEffect, offer);
    if (!chosen) {
        return; // not a card of any open offer (a second tap on a closed screen)
    }
    // The next queued offer may open inside this call, before the chosen card counts.
    manager->HideRogueLikeCardsSelection();
    // Stored before it is started, so code run by OnActiveEffect already finds it among the active
    // effects. The reference stays good if more effects are added meanwhile, because the vector
    // holds pointers.
    CardEffectBase& active = AddActiveEffect(std::move(chosen));
    active.OnActiveEffect();
    manager->OnGetNewUpgrade();
    manager->OnCardChosen(active, offer);
}

CardEffectBase& RoguelikeCardsHelperBase::AddActiveEffect(std::unique_ptr<CardEffectBase> effect) {
    return *activeEffects_.emplace_back(std::move(effect));
}

void RoguelikeCardsHelperBase::ClearActiveEffects() {
    activeEffects_.clear();
    // The kind indexes hold raw pointers to the effects just destroyed, and counts of how many
    // were tested. With a count of 5 left behind, the next five effects would never be indexed.
    kinds_.clear();
}

// Each call gives a new number, so the caller has to keep its slot to reach the same index again.
size_t RoguelikeCardsHelperBase::NextKindSlot() {
    static size_t next = 0;
    return next++;
}

const std::vector<const CardEffectBase*>&
RoguelikeCardsHelperBase::EffectsOfKind(size_t slot, bool (*isOfKind)(const CardEffectBase&)) const {
    if (slot >= kinds_.size()) {
        kinds_.resize(slot + 1);
    }
    KindIndex& kind = kinds_[slot];
    // `sorted` counts the active effects already tested for this kind, so only newer ones are
    // looked at: after 3 tested and 2 added, just indexes 3 and 4. This holds only while effects
    // are added at the end and removed all together.
    for (; kind.sorted < activeEffects_.size(); ++kind.sorted) {
        const CardEffectBase* effect = activeEffects_[kind.sorted].get();
        if (isOfKind(*effect)) {
            kind.effects.push_back(effect);
        }
    }
    // The list lives inside kinds_: growing it for a higher slot, or clearing it, can invalidate
    // this reference.
    return kind.effects;
}

bool RoguelikeCardsHelperBase::HasActiveEffect(const RoguelikeCardDataBase& roguelikeCardData) const {
    for (const std::unique_ptr<CardEffectBase>& effect : activeEffects_) {
        // Compares addresses, so it must be the same card object, not one with equal contents.
        if (effect->CardData == &roguelikeCardData) {
            return true;
        }
    }
    return false;
}

// Nothing here marks the unit as done; a second call runs ChangeStats on it again.
void RoguelikeCardsHelperBase::ApplyAllActiveEffectsOnUnit(UnitBase& unit) const {
    ForEachActiveEffect<StatsChangeEffectBase>([&unit](const StatsChangeEffectBase& effect) {
        if (effect.Applies(unit)) {
            effect.ChangeStats(unit);
        }
    });
}

bool RoguelikeCardsHelperBase::IsClassOnPullList(UnitClass unitClass) const {
    // Looks at cards on offer, not at active ones. An empty entry fails both casts and is passed
    // over.
    for (const std::unique_ptr<CardEffectBase>& effect : EffectsOnPullList) {
        if (const auto* random = dynamic_cast<const AddRandomUnitCardEffect*>(effect.get())) {
            if (random->RandomClass == unitClass) {
                return true;
            }
        } else if (const auto* specific = dynamic_cast<const AddSpecificUnitCardEffect*>(effect.get())) {
            if (specific->SpecificClass() == unitClass) {
                return true;
            }
        }
    }
    return false;
}

std::vector<const RoguelikeCardDataBase*> RoguelikeCardsHelperBase::GetAllAvailableCards() {
    std::vector<const RoguelikeCardDataBase*> available;
    for (const RoguelikeCardDataBase* card : data->cardsData) {
        if (card && IsCardAvailable(*card)) {
            available.push_back(card);
        }
    }
    return available;
}

bool RoguelikeCardsHelperBase::IsCardAvailable(const RoguelikeCardDataBase& cardData) {
    // A one-time card is barred only once its effect is active; until then it may return in later
    // offers.
    if (cardData.IsOneTimeOnly() && HasActiveEffect(cardData)) {
        return false;
    }
    // Keeps the same effect from filling two slots of one offer.
    for (const std::unique_ptr<CardEffectBase>& offered : EffectsOnPullList) {
        if (offered && offered->IsSameEffect(cardData)) {
            return false;
        }
    }
    if (CannotDraw(cardData)) {
        return false;
    }
    RoguelikeConditionHelper* conditions = manager->ConditionHelper();
    // Without a condition helper, the card counts as meeting its conditions.
    return !conditions || conditions->HasReachedAllConditions(cardData);
}

bool RoguelikeCardsHelperBase::CannotDraw(const RoguelikeCardDataBase& cardData) {
    InGameCardManager* deck = GameplaySceneManager::CurrentDeck();
    if (dynamic_cast<const AddRandomUnitRoguelikeCardData*>(&cardData)) {
        return !deck || !deck->HasAvailableUnitsToPull();
    }
    if (const auto* specific = dynamic_cast<const AddSpecificUnitRoguelikeCardData*>(&cardData)) {
        // Only a unit that can still be added: never a second card of a kind already in hand.
        if (!deck) {
            return true;
        }
        for (const UnitSaveData& unit : deck->GetAllAvailableUnitsToPull()) {
            if (unit.UnitClass == specific->unitClass) {
                return false;
            }
        }
        return true;
    }
    if (dynamic_cast<const SpawnRandomUnitRoguelikeCardData*>(&cardData)) {
        return !deck || deck->SelectedUnits.empty();
    }
    return false;
}

bool RoguelikeCardsHelperBase::AddRandomCardOnPullList() {
    std::vector<const RoguelikeCardDataBase*> available = GetAllAvailableCards();
    if (available.empty()) {
        return false;
    }
    // The game's seeded stream, so a seed replays the same offers.
    int drawn = engine::Random::Range(0, static_cast<int>(available.size()));
    EffectsOnPullList.push_back(available[static_cast<size_t>(drawn)]->GetCardEffect());
    return true;
}

void RoguelikeCardsHelperBase::FillEmptyOffer() {
    // Only a wholly empty offer gets the fallback, without an availability check. An offer with 2
    // of 3 slots filled stays at 2.
    if (EffectsOnPullList.empty() && data->fallbackCard) {
        EffectsOnPullList.push_back(data->fallbackCard->GetCardEffect());
    }
}

// [SECTION] DefaultRoguelikeCardsHelper

bool DefaultRoguelikeCardsHelper::DeckIsEmpty() const {
    InGameCardManager* deck = GameplaySceneManager::CurrentDeck();
    return deck && deck->SelectedUnits.empty();
}

// With `orPoolCard` false, a refused unit card leaves the slot unfilled, so the offer may come out
// shorter than asked.
void DefaultRoguelikeCardsHelper::AddUnitCardOnPullList(bool orPoolCard) {
    const AddRandomUnitRoguelikeCardData* unitCard = data->addRandomUnitCard;
    if (unitCard && IsCardAvailable(*unitCard)) {
        EffectsOnPullList.push_back(unitCard->GetCardEffect());
    } else if (orPoolCard) {
        AddRandomCardOnPullList();
    }
}

void DefaultRoguelikeCardsHelper::SetupFirstRandomEffects(int quantity) {
    bool onlyUnits = DeckIsEmpty();
    for (int i = 0; i < quantity; ++i) {
        // An empty deck allows unit cards only; otherwise the pool fills in whenever the unit card
        // is refused.
        AddUnitCardOnPullList(!onlyUnits);
    }
    FillEmptyOffer();
}

void DefaultRoguelikeCardsHelper::SetupRandomEffects(int quantity, bool forceRandomUnit) {
    bool onlyUnits = DeckIsEmpty();
    for (int i = 0; i < quantity; ++i) {
        // An empty deck wins over the flag: unit cards only, with no pool card in their place.
        // With units in the deck, a forced slot tries the unit card and then the pool, and an
        // unforced one goes straight to the pool.
        if (forceRandomUnit || onlyUnits) {
            AddUnitCardOnPullList(!onlyUnits);
        } else {
            AddRandomCardOnPullList();
        }
    }
    FillEmptyOffer();
}

// [SECTION] FtueRoguelikeCardsHelper

void FtueRoguelikeCardsHelper::SetupCards() {
    // Places past the end of the fixed list, and null entries in it, are drawn from the pool.
    for (size_t slot = 0; slot < static_cast<size_t>(FTUE_SLOTS); ++slot) {
        // A fixed card is shown whether eligible or not, unless it would have nothing to draw.
        if (slot < ftueCards.size() && ftueCards[slot] && !CannotDraw(*ftueCards[slot])) {
            EffectsOnPullList.push_back(ftueCards[slot]->GetCardEffect());
        } else {
            AddRandomCardOnPullList();
        }
    }
    FillEmptyOffer();
}

} // namespace lanefront
