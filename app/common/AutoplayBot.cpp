#include "app/common/AutoplayBot.h"

#include <vector>

#include "battle/BattlePauseUI.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "battle/ResultUI.h"
#include "battle/playeractions/PlayerActionButton.h"
#include "battle/playeractions/PlayerActions.h"
#include "battle/units/UnitBase.h"
#include "engine/math/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "meta/MenuStartButton.h"
#include "roguelike/RoguelikeCardsSelectorUI.h"
#include "roguelike/cards/CardEffects.h"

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
    if (!ResumePause() && !PressMenuStart() && !LeaveResult() && !ChooseUpgrade() && deploys_ &&
        !CallAirStrike()) {
        PlayCards();
    }
}

namespace {
bool Tap(engine::GameObject& target) {
    engine::EventSystem* events = engine::EventSystem::Current();
    auto* rect = target.GetComponent<engine::RectTransform>();
    return events && rect && events->QueueTap(*rect);
}
} // namespace

bool AutoplayBot::PressMenuStart() {
    for (lanefront::MenuStartButton* start : game_->FindObjectsOfType<lanefront::MenuStartButton>()) {
        engine::Button* button = start->GetGameObject().GetComponent<engine::Button>();
        if (button && button->IsInteractable() && Tap(start->GetGameObject())) {
            ++taps_;
            return true;
        }
    }
    return false;
}

// A pause (the window lost focus under a watching person, say) is resumed as a finger would.
bool AutoplayBot::ResumePause() {
    lanefront::BattlePauseUI* pause = game_->FindObjectOfType<lanefront::BattlePauseUI>();
    if (!pause || !pause->IsPaused() || !pause->resumeButton || !Tap(pause->resumeButton->GetGameObject())) {
        return false;
    }
    ++taps_;
    return true;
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
    // A win moves on through the menu to the next level; a loss tries the level again.
    engine::Button* button = result->isWin ? result->winFinishButton.Get() : result->retryButton.Get();
    if (!button || !button->IsInteractable() || !Tap(button->GetGameObject())) {
        return false;
    }
    ++taps_;
    resultLooks_ = 0;
    return true;
}

int AutoplayBot::KindsInHand() const {
    lanefront::InGameCardContainer* hand = game_->FindObjectOfType<lanefront::InGameCardContainer>();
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
    lanefront::RoguelikeCardsSelectorUI* choice =
        game_->FindObjectOfType<lanefront::RoguelikeCardsSelectorUI>();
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
    lanefront::PlayerActionButton* strike = game_->FindObjectOfType<lanefront::PlayerActionButton>();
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
