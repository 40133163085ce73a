#pragma once
// The offer being shown and the effects chosen so far, for one battle. The battle rules read the
// active helper (RoguelikeManager::CardsHelper) at the moment they need a value, through
// ForEachActiveEffect: it walks the active effects of the kind asked, in the order chosen, and
// copies nothing, because several of those rules run on every blow.
//   [SECTION] RoguelikeCardsHelperBase: active effects, eligibility, the uniform draw
//   [SECTION] DefaultRoguelikeCardsHelper: the offers of a normal battle
//   [SECTION] FtueRoguelikeCardsHelper: the tutorials' fixed cards

#include <memory>
#include <string>
#include <vector>

#include "core/SharedTypes.h"
#include "roguelike/cards/CardEffects.h"

namespace lanefront {

class RoguelikeData;
class RoguelikeManager;
class UnitBase;

// [SECTION] RoguelikeCardsHelperBase

class RoguelikeCardsHelperBase {
public:
    RoguelikeCardsHelperBase(RoguelikeManager& owner, const RoguelikeData& roguelikeData)
        : data(&roguelikeData), manager(&owner) {}
    virtual ~RoguelikeCardsHelperBase() = default;
    RoguelikeCardsHelperBase(const RoguelikeCardsHelperBase&) = delete;
    RoguelikeCardsHelperBase& operator=(const RoguelikeCardsHelperBase&) = delete;

    // Every card chosen through this helper, in the order chosen; never shrinks in a battle.
    const std::vector<std::unique_ptr<CardEffectBase>>& ActiveEffects() const { return activeEffects_; }
    // Joins the active list: a rule asked after this call counts it.
    CardEffectBase& AddActiveEffect(std::unique_ptr<CardEffectBase> effect);
    // For tests and tools that set a battle's cards by hand.
    void ClearActiveEffects();
    // The offer being built or shown.
    std::vector<std::unique_ptr<CardEffectBase>> EffectsOnPullList;

    virtual void SetupFirstRandomEffects(int quantity) = 0;
    virtual void SetupRandomEffects(int quantity, bool forceRandomUnit) = 0;
    // A tap on an offered card (of whichever helper's offer): closes the screen, then activates.
    virtual void OnSelectCard(CardEffectBase* cardEffect);

    void ClearEffectsOnPullList() { EffectsOnPullList.clear(); }

    // The active effects of kind T (or derived from it), in the order chosen.
    template <class T>
    std::vector<const T*> GetActiveEffects() const {
        std::vector<const T*> out;
        ForEachActiveEffect<T>([&out](const T& effect) { out.push_back(&effect); });
        return out;
    }
    // The same answer without a list: `visit(const T&)` for each, in the order chosen. The rules
    // ask on every blow and targeting query, so each kind keeps the active effects of that kind:
    // the list is sorted once per new effect and kind, never per query. Only membership is
    // kept; every value is still read from the effect when asked.
    template <class T, class Visit>
    void ForEachActiveEffect(Visit&& visit) const {
        for (const CardEffectBase* effect : EffectsOfKind(KindSlot<T>(), &IsOfKind<T>)) {
            visit(static_cast<const T&>(*effect));
        }
    }
    // Whether an active effect was made from that very card asset.
    bool HasActiveEffect(const RoguelikeCardDataBase& roguelikeCardData) const;
    // The stat cards chosen so far, on a unit that has just spawned.
    void ApplyAllActiveEffectsOnUnit(UnitBase& unit) const;
    // Whether an add-unit card of this offer already names the kind.
    bool IsClassOnPullList(UnitClass unitClass) const;

protected:
    // One slot per kind asked about, numbered on first use (shared by every helper).
    static size_t NextKindSlot();
    template <class T>
    static size_t KindSlot() {
        static const size_t slot = NextKindSlot();
        return slot;
    }
    template <class T>
    static bool IsOfKind(const CardEffectBase& effect) {
        return dynamic_cast<const T*>(&effect) != nullptr;
    }
    // The active effects of the kind in slot `slot`, brought up to date with the active list.
    const std::vector<const CardEffectBase*>& EffectsOfKind(size_t slot,
                                                            bool (*isOfKind)(const CardEffectBase&)) const;

    virtual std::vector<const RoguelikeCardDataBase*> GetAllAvailableCards();
    virtual bool IsCardAvailable(const RoguelikeCardDataBase& cardData);
    // Appends one uniformly drawn eligible card; false (and nothing appended) when none is.
    bool AddRandomCardOnPullList();
    // A card whose effect must draw a unit but has nothing to draw from.
    static bool CannotDraw(const RoguelikeCardDataBase& cardData);
    // The last resort of every offer: the authored fall-back card when nothing else got in.
    void FillEmptyOffer();

    const RoguelikeData* data;
    RoguelikeManager* manager;

private:
    struct KindIndex {
        size_t sorted = 0; // how many of the active list have been sorted into `effects`
        std::vector<const CardEffectBase*> effects;
    };
    std::vector<std::unique_ptr<CardEffectBase>> activeEffects_;
    mutable std::vector<KindIndex> kinds_;
};

// [SECTION] DefaultRoguelikeCardsHelper

class DefaultRoguelikeCardsHelper : public RoguelikeCardsHelperBase {
public:
    using RoguelikeCardsHelperBase::RoguelikeCardsHelperBase;
    void SetupFirstRandomEffects(int quantity) override;
    void SetupRandomEffects(int quantity, bool forceRandomUnit) override;

private:
    // A new-unit card when one can be drawn, else (when `orPoolCard`) a random pool card.
    void AddUnitCardOnPullList(bool orPoolCard);
    // While the deck is empty only new-unit cards are offered: a cash card then would leave the
    // player with nothing to deploy.
    bool DeckIsEmpty() const;
};

// [SECTION] FtueRoguelikeCardsHelper

class FtueRoguelikeCardsHelper : public RoguelikeCardsHelperBase {
public:
    static constexpr int FTUE_SLOTS = 3;
    using RoguelikeCardsHelperBase::RoguelikeCardsHelperBase;

    std::vector<const RoguelikeCardDataBase*> ftueCards;

    void SetupFirstRandomEffects(int) override { SetupCards(); }
    void SetupRandomEffects(int, bool) override { SetupCards(); }
    void SetupCards(std::vector<const RoguelikeCardDataBase*> cards) { ftueCards = std::move(cards); }

private:
    void SetupCards();
};

} // namespace lanefront
