#pragma once
// The tutorial step kinds of the three tutorials.
//
//   [SECTION] shared behaviours: one template per behaviour, over the tutorial's family base, so
//             the first battle's kinds and their second-battle twins are one implementation
//   [SECTION] first battle (GameplayFtuePart)
//   [SECTION] second battle (Level2FtuePart)
//   [SECTION] menu visit (StartLevel2FtuePart)
//
// Each step, when it finishes, first undoes what it set up (overlay, lifted element, pointer,
// texts, subscriptions, the time scale) and then advances its tutorial. A step that finishes at
// once inside InitializeFTUE starts the next one in the same call; before the first waiting step
// such steps therefore still shape the battle's opening (its deck, its first choice).
//
// The time scale: the prompts that wait for the player (deploy, choose, read) pause the battle
// while they wait and set it back to 1 when they finish; the waits (delay, money, choice, win)
// leave it alone.

#include <cstdint>
#include <vector>

#include "core/SharedTypes.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Fresh.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "tutorials/FtueManagerBase.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine

namespace lanefront {

class FtueRoguelikeCardsHelper;
class InGameUnitCard;
class RoguelikeCardDataBase;
class RoguelikeCardView;

// [SECTION] shared behaviours

// Pauses on the open choice screen with one card lifted and pointed at; finishes once a card has
// been chosen and its effect applied.
template <class Family>
class ChooseUpgradeFtueStep : public Family {
public:
    static constexpr engine::Vector2 POINTER_OFFSET{80, -20};

    engine::Ref<RoguelikeCardView> roguelikeCardView; // the slot of the open choice to point at
    engine::Ref<engine::GameObject> textToShow;
    engine::Ref<engine::GameObject> highLightCardObject;

    void InitializeFTUE() override;
    void OnAfterEndFtue() override;

private:
    engine::Fresh<engine::ListenerId> upgradeListener_;
    engine::Fresh<bool> waiting_;
};

// Blocks the screen for `delayTime` seconds: of game time (a pause does not count), or of real
// time (it runs the same whether the battle is paused or not).
template <class Family, bool RealTime>
class DelayFtueStep : public Family {
public:
    engine::Ref<engine::GameObject> lockAllView;
    float delayTime = 0; // seconds

    void InitializeFTUE() override;
    void OnAfterEndFtue() override;

private:
    engine::Coroutine IE_Delay();
    engine::Fresh<bool> waiting_;
};

// Pauses with one deploy card lifted and pointed at; the cash is topped up so that the card can
// be paid; finishes once a card has spawned its units.
template <class Family>
class DeployUnitFtueStep : public Family {
public:
    static constexpr engine::Vector2 POINTER_OFFSET{80, -80};
    static constexpr float MINIMUM_CASH = 2; // the cash the guided purchase starts from, at least

    engine::Ref<engine::GameObject> messageText;
    engine::Ref<InGameUnitCard> inGameCardView;

    void InitializeFTUE() override;
    void OnAfterEndFtue() override;

private:
    engine::Fresh<engine::ListenerId> deployListener_;
    engine::Fresh<bool> waiting_;
};

// Pauses on a highlighted element and a text until a tap anywhere; with `finishWithAction` false
// it hands over at once and leaves the text, the highlight and the overlay shown (a later step
// that shows the same objects hides them).
template <class Family>
class HighlightWithTextFtueStep : public Family {
public:
    engine::Ref<engine::GameObject> highlightObject;
    engine::Ref<engine::GameObject> textObject;
    bool finishWithAction = true;

    void InitializeFTUE() override;
    void OnAfterEndFtue() override;
    bool WaitsForAnyTap() const override { return waiting_; }
    // The primary action outlives the scene: a step that goes with it while waiting lets go.
    void OnDestroy() override;

private:
    void OnPrimaryAction();
    // inputActions: the step's subscription to the primary action (a tap or click anywhere).
    engine::Fresh<engine::ListenerId> inputActions_;
    engine::Fresh<bool> waiting_;
};

// Makes the next choice show `roguelikeCards` first (then random eligible cards up to three);
// finishes inside the opening of that screen, clearing the override, so the card tapped there is
// recorded by the default helper and the choice after it is an ordinary one.
template <class Family>
class OverrideRoguelikeCardsFtueStep : public Family {
public:
    std::vector<const RoguelikeCardDataBase*> roguelikeCards;

    void InitializeFTUE() override;
    void OnAfterEndFtue() override;

private:
    engine::Fresh<FtueRoguelikeCardsHelper*> overrideCardsHelper_;
    engine::Fresh<engine::ListenerId> openListener_;
    engine::Fresh<bool> waiting_;
};

// Finishes when the player wins the battle; a loss never finishes it.
template <class Family>
class WaitGameFinishFtueStep : public Family {
public:
    void InitializeFTUE() override;
    void OnAfterEndFtue() override;

private:
    engine::Fresh<engine::ListenerId> winListener_;
    engine::Fresh<bool> waiting_;
};

// [SECTION] first battle

class ChooseUpgradeGameplayFtuePart : public ChooseUpgradeFtueStep<GameplayFtuePart> {
    LF_COMPONENT(ChooseUpgradeGameplayFtuePart)
};
class DelayGameplayFtuePart : public DelayFtueStep<GameplayFtuePart, false> {
    LF_COMPONENT(DelayGameplayFtuePart)
};
class DeployUnitGameplayFtuePart : public DeployUnitFtueStep<GameplayFtuePart> {
    LF_COMPONENT(DeployUnitGameplayFtuePart)
};
class HighlightWithTextGameplayFtuePart : public HighlightWithTextFtueStep<GameplayFtuePart> {
    LF_COMPONENT(HighlightWithTextGameplayFtuePart)
};
class OverrideRoguelikeCardsGameplayFtuePart : public OverrideRoguelikeCardsFtueStep<GameplayFtuePart> {
    LF_COMPONENT(OverrideRoguelikeCardsGameplayFtuePart)
};
class WaitGameFinishGameplayFtuePart : public WaitGameFinishFtueStep<GameplayFtuePart> {
    LF_COMPONENT(WaitGameFinishGameplayFtuePart)
};

// Switches off the battle-start choice (only before the upgrade flow is set up).
class IgnoreFirstRoguelikeSelectionGameplayFtuePart : public GameplayFtuePart {
    LF_COMPONENT(IgnoreFirstRoguelikeSelectionGameplayFtuePart)
public:
    void InitializeFTUE() override;
};

// Puts a unit kind into the battle's deck.
class OverrideStarterUnitsGameplayFtuePart : public GameplayFtuePart {
    LF_COMPONENT(OverrideStarterUnitsGameplayFtuePart)
public:
    UnitClass initialUnitClass = UnitClass::Rifleman;
    void InitializeFTUE() override;
};

// [SECTION] second battle

class BuyShieldGuardLevel2FtuePart : public ChooseUpgradeFtueStep<Level2FtuePart> {
    LF_COMPONENT(BuyShieldGuardLevel2FtuePart)
};
class DelayLevel2FtuePart : public DelayFtueStep<Level2FtuePart, true> {
    LF_COMPONENT(DelayLevel2FtuePart)
};
class DeployUnitLevel2FtuePart : public DeployUnitFtueStep<Level2FtuePart> {
    LF_COMPONENT(DeployUnitLevel2FtuePart)
};
class HighlightWithTextLevel2FtuePart : public HighlightWithTextFtueStep<Level2FtuePart> {
    LF_COMPONENT(HighlightWithTextLevel2FtuePart)
};
class OverrideRoguelikeCardLevel2FtuePart : public OverrideRoguelikeCardsFtueStep<Level2FtuePart> {
    LF_COMPONENT(OverrideRoguelikeCardLevel2FtuePart)
};
class WaitGameFinishLevel2FtuePart : public WaitGameFinishFtueStep<Level2FtuePart> {
    LF_COMPONENT(WaitGameFinishLevel2FtuePart)
};

// Shows the cash counter until the cash pays for `unitsToBuy` plays of one deck entry at the
// card's base price (price cards do not lower it). The battle goes on meanwhile; the amount held
// when the step starts is not compared, the next change decides.
class WaitReachMoneyLevel2FtuePart : public Level2FtuePart {
    LF_COMPONENT(WaitReachMoneyLevel2FtuePart)
public:
    engine::Ref<engine::GameObject> waitMoneyText;
    engine::Ref<engine::GameObject> cashHighlight;
    std::int32_t unitIndexOnSelectedUnits = 0;
    std::int32_t unitsToBuy = 3;

    // spawnCost of the entry at its level, times unitsToBuy; 0 without such an entry.
    float MoneyNeeded() const;

    void InitializeFTUE() override;
    void OnAfterEndFtue() override;

private:
    void OnChangePlayerMoney(float money);
    engine::Fresh<engine::ListenerId> moneyListener_;
    engine::Fresh<float> moneyNeeded_;
    engine::Fresh<bool> waiting_;
};

// Finishes on the next chosen card, from a level-up or an override alike; no pause.
class WaitRoguelikeCloseLevel2FtuePart : public Level2FtuePart {
    LF_COMPONENT(WaitRoguelikeCloseLevel2FtuePart)
public:
    void InitializeFTUE() override;
    void OnAfterEndFtue() override;

private:
    engine::Fresh<engine::ListenerId> upgradeListener_;
    engine::Fresh<bool> waiting_;
};

// [SECTION] menu visit

// Points at the confirm button of the new-unit announcement; skipped when none is shown.
class CloseNewUnitLevel2FtuePart : public StartLevel2FtuePart {
    LF_COMPONENT(CloseNewUnitLevel2FtuePart)
public:
    static constexpr engine::Vector2 POINTER_OFFSET{110, 60};
    static constexpr float LIFT_DELAY_SECONDS = 0.5f; // game time: the announcement pops in first

    engine::Ref<engine::Button> closeNewUnit;
    engine::Ref<engine::GameObject> allScreenShow;
    engine::RectTransform* ButtonRect() const;

    void InitializeFTUE() override;
    void OnAfterEndFtue() override;

private:
    engine::Fresh<engine::ListenerId> closeListener_;
    engine::Fresh<bool> waiting_;
};

// Points at the map's start button; finishes as it is tapped, leaving the overlay over the menu
// while the battle loads.
class InitLevelStartLevel2FtuePart : public StartLevel2FtuePart {
    LF_COMPONENT(InitLevelStartLevel2FtuePart)
public:
    static constexpr engine::Vector2 POINTER_OFFSET{110, 80};

    engine::Ref<engine::Button> startGameButtonObject;
    engine::Ref<engine::GameObject> messageText; // optional: what to do, shown while it waits
    engine::RectTransform* ButtonRect() const;

    void InitializeFTUE() override;
    void OnAfterEndFtue() override;

private:
    engine::Fresh<engine::ListenerId> startListener_;
    engine::Fresh<bool> waiting_;
};

} // namespace lanefront
