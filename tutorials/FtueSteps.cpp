#include "tutorials/FtueSteps.h"

#include <algorithm>
#include <memory>

#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "battle/LevelManager.h"
#include "catalog/UnitInfo.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "meta/MainMenuSceneManager.h"
#include "meta/StatesUiTab.h"
#include "meta/UnitsMenuManager.h"
#include "roguelike/RoguelikeCardsHelper.h"
#include "roguelike/RoguelikeCardsSelectorUI.h"
#include "roguelike/RoguelikeManager.h"
#include "toolkit/Utility/HelperFunctionsUtility.h"

namespace lanefront {

namespace {

engine::RectTransform* RectOf(const engine::Component* component) {
    return component ? component->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
}

engine::Transform* TransformOf(const engine::Component* component) {
    return component ? &component->GetGameObject().GetTransform() : nullptr;
}

void SetTimeScale(float scale) {
    engine::App::Get().SetTimeScale(scale);
}

RoguelikeManager* Roguelike() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    return battle ? battle->RogueLikeManager() : nullptr;
}

InGameCardManager* Cards() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    return battle ? battle->InGameCardManager() : nullptr;
}

GameplayPlayerInfo* Cash() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    return battle ? battle->GameplayPlayerInfo() : nullptr;
}

LevelManager* Level() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    return battle ? battle->LevelManager() : nullptr;
}

} // namespace

// [SECTION] shared behaviours

template <class Family>
void ChooseUpgradeFtueStep<Family>::InitializeFTUE() {
    FtueManagerBase* manager = Family::Manager();
    RoguelikeCardView* view = roguelikeCardView.Get();
    engine::Button* button = view ? view->ButtonView() : nullptr;
    SetTimeScale(0);
    waiting_ = true;
    if (RoguelikeManager* roguelike = Roguelike()) {
        upgradeListener_ = roguelike->OnGetNewUpgrade.Subscribe([this] { OnAfterEndFtue(); });
    }
    if (manager) {
        manager->ShowOverlayCanvas(true);
        manager->SetObjectClickable(TransformOf(button));
    }
    engine::SetActiveIfPresent(highLightCardObject, true);
    engine::SetActiveIfPresent(textToShow, true);
    if (manager) {
        manager->ShowPointerWithDelay(RectOf(button), POINTER_OFFSET);
    }
}

template <class Family>
void ChooseUpgradeFtueStep<Family>::OnAfterEndFtue() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    if (RoguelikeManager* roguelike = Roguelike()) {
        roguelike->OnGetNewUpgrade.Unsubscribe(upgradeListener_);
    }
    SetTimeScale(1);
    RoguelikeCardView* view = roguelikeCardView.Get();
    if (FtueManagerBase* manager = Family::Manager()) {
        manager->RemoveFromObjectClickable(TransformOf(view ? view->ButtonView() : nullptr));
        manager->ShowOverlayCanvas(false);
        manager->HidePointer();
    }
    engine::SetActiveIfPresent(textToShow, false);
    engine::SetActiveIfPresent(highLightCardObject, false);
    Family::OnAfterEndFtue();
}

template <class Family, bool RealTime>
void DelayFtueStep<Family, RealTime>::InitializeFTUE() {
    if (FtueManagerBase* manager = Family::Manager()) {
        manager->ShowOverlayCanvas(true);
    }
    engine::SetActiveIfPresent(lockAllView, true);
    waiting_ = true;
    this->StartCoroutine(IE_Delay());
}

template <class Family, bool RealTime>
engine::Coroutine DelayFtueStep<Family, RealTime>::IE_Delay() {
    if constexpr (RealTime) {
        co_await engine::NextFrame{};
        double end = engine::App::Get().RealTime() + static_cast<double>(delayTime);
        co_await engine::Until{[end] { return engine::App::Get().RealTime() >= end; }};
    } else {
        co_await engine::Seconds{static_cast<double>(delayTime)};
    }
    OnAfterEndFtue();
}

template <class Family, bool RealTime>
void DelayFtueStep<Family, RealTime>::OnAfterEndFtue() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    if (FtueManagerBase* manager = Family::Manager()) {
        manager->ShowOverlayCanvas(false);
    }
    engine::SetActiveIfPresent(lockAllView, false);
    Family::OnAfterEndFtue();
}

template <class Family>
void DeployUnitFtueStep<Family>::InitializeFTUE() {
    FtueManagerBase* manager = Family::Manager();
    InGameUnitCard* card = inGameCardView.Get();
    if (manager) {
        manager->ShowOverlayCanvas(true);
    }
    engine::SetActiveIfPresent(messageText, true);
    // The card's own object takes the tap (its button), so that is what rises above the overlay.
    if (manager) {
        manager->SetObjectClickable(TransformOf(card));
    }
    SetTimeScale(0);
    waiting_ = true;
    if (InGameCardManager* cards = Cards()) {
        deployListener_ = cards->OnDeployUnitCallback.Subscribe([this] { OnAfterEndFtue(); });
    }
    // The battle is paused, so no cash comes in: the guided purchase must be payable now. The
    // cash is raised to 2, or to the card's price when that is more; more cash is left alone.
    if (GameplayPlayerInfo* cash = Cash()) {
        float wanted = MINIMUM_CASH;
        if (card && card->IsActive()) {
            wanted = std::max(wanted, static_cast<float>(card->GetUnitCost()));
        }
        if (cash->PlayerMoney() < wanted) {
            cash->AddMoney(wanted - cash->PlayerMoney());
        }
    }
    if (manager && card) {
        engine::GameObject* container = card->activeContainer.Get();
        engine::RectTransform* target =
            container ? container->GetComponent<engine::RectTransform>() : nullptr;
        manager->ShowPointerWithDelay(target ? target : RectOf(card), POINTER_OFFSET);
    }
}

template <class Family>
void DeployUnitFtueStep<Family>::OnAfterEndFtue() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    if (InGameCardManager* cards = Cards()) {
        cards->OnDeployUnitCallback.Unsubscribe(deployListener_);
    }
    engine::SetActiveIfPresent(messageText, false);
    if (FtueManagerBase* manager = Family::Manager()) {
        manager->ShowOverlayCanvas(false);
        manager->RemoveFromObjectClickable(TransformOf(inGameCardView.Get()));
        manager->HidePointer();
    }
    SetTimeScale(1);
    Family::OnAfterEndFtue();
}

template <class Family>
void HighlightWithTextFtueStep<Family>::InitializeFTUE() {
    waiting_ = true;
    engine::InputAction& primary = engine::Input::Get().PrimaryAction();
    primary.Enable();
    inputActions_ = primary.OnPerformed.Subscribe([this](engine::Vector2) { OnPrimaryAction(); });
    if (FtueManagerBase* manager = Family::Manager()) {
        manager->ShowOverlayCanvas(true);
    }
    engine::SetActiveIfPresent(highlightObject, true);
    engine::SetActiveIfPresent(textObject, true);
    SetTimeScale(0);
    if (!finishWithAction) {
        OnAfterEndFtue(); // the highlight, the text and the overlay stay
    }
}

template <class Family>
void HighlightWithTextFtueStep<Family>::OnDestroy() {
    if (waiting_) {
        waiting_ = false;
        engine::Input::Get().PrimaryAction().OnPerformed.Unsubscribe(inputActions_);
    }
}

template <class Family>
void HighlightWithTextFtueStep<Family>::OnPrimaryAction() {
    if (!waiting_) {
        return;
    }
    engine::SetActiveIfPresent(highlightObject, false);
    engine::SetActiveIfPresent(textObject, false);
    if (FtueManagerBase* manager = Family::Manager()) {
        manager->ShowOverlayCanvas(false);
    }
    OnAfterEndFtue();
}

template <class Family>
void HighlightWithTextFtueStep<Family>::OnAfterEndFtue() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    engine::Input::Get().PrimaryAction().OnPerformed.Unsubscribe(inputActions_);
    SetTimeScale(1);
    Family::OnAfterEndFtue();
}

template <class Family>
void OverrideRoguelikeCardsFtueStep<Family>::InitializeFTUE() {
    RoguelikeManager* roguelike = Roguelike();
    if (!roguelike || !roguelike->Data()) {
        Family::OnAfterEndFtue(); // no choice to prepare
        return;
    }
    auto helper = std::make_unique<FtueRoguelikeCardsHelper>(*roguelike, *roguelike->Data());
    helper->SetupCards(roguelikeCards);
    overrideCardsHelper_ = helper.get();
    waiting_ = true;
    openListener_ = roguelike->OnAfterOpenRoguelikeContainer.Subscribe([this] { OnAfterEndFtue(); });
    roguelike->OverrideCardsHelper(std::move(helper));
}

template <class Family>
void OverrideRoguelikeCardsFtueStep<Family>::OnAfterEndFtue() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    if (RoguelikeManager* roguelike = Roguelike()) {
        roguelike->OnAfterOpenRoguelikeContainer.Unsubscribe(openListener_);
        // The screen shows the fixed cards already; from now on the default helper is active.
        roguelike->OverrideCardsHelper(nullptr);
    }
    overrideCardsHelper_ = nullptr;
    Family::OnAfterEndFtue();
}

template <class Family>
void WaitGameFinishFtueStep<Family>::InitializeFTUE() {
    LevelManager* level = Level();
    if (!level) {
        return; // no battle to win: it waits for ever, as after a loss
    }
    waiting_ = true;
    winListener_ = level->OnPlayerWinCallback.Subscribe([this] { OnAfterEndFtue(); });
}

template <class Family>
void WaitGameFinishFtueStep<Family>::OnAfterEndFtue() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    if (LevelManager* level = Level()) {
        level->OnPlayerWinCallback.Unsubscribe(winListener_);
    }
    Family::OnAfterEndFtue();
}

template class ChooseUpgradeFtueStep<GameplayFtuePart>;
template class ChooseUpgradeFtueStep<Level2FtuePart>;
template class DelayFtueStep<GameplayFtuePart, false>;
template class DelayFtueStep<Level2FtuePart, true>;
template class DeployUnitFtueStep<GameplayFtuePart>;
template class DeployUnitFtueStep<Level2FtuePart>;
template class HighlightWithTextFtueStep<GameplayFtuePart>;
template class HighlightWithTextFtueStep<Level2FtuePart>;
template class OverrideRoguelikeCardsFtueStep<GameplayFtuePart>;
template class OverrideRoguelikeCardsFtueStep<Level2FtuePart>;
template class WaitGameFinishFtueStep<GameplayFtuePart>;
template class WaitGameFinishFtueStep<Level2FtuePart>;

// [SECTION] first battle

void IgnoreFirstRoguelikeSelectionGameplayFtuePart::InitializeFTUE() {
    if (RoguelikeManager* roguelike = Roguelike()) {
        roguelike->IgnoreFirstRoguelikeCard();
    }
    OnAfterEndFtue();
}

void OverrideStarterUnitsGameplayFtuePart::InitializeFTUE() {
    if (InGameCardManager* cards = Cards()) {
        cards->AddNewUnitCard(initialUnitClass);
    }
    OnAfterEndFtue();
}

// [SECTION] second battle

float WaitReachMoneyLevel2FtuePart::MoneyNeeded() const {
    InGameCardManager* cards = Cards();
    if (!cards || unitIndexOnSelectedUnits < 0) {
        return 0;
    }
    std::vector<const UnitInfo*> infos = cards->GetSelectedUnitInfos();
    size_t index = static_cast<size_t>(unitIndexOnSelectedUnits);
    if (index >= infos.size() || !infos[index]) {
        return 0;
    }
    // The base price of the card at its level: price cards do not lower the goal.
    return static_cast<float>(infos[index]->CardInfo().spawnCost) * static_cast<float>(unitsToBuy);
}

void WaitReachMoneyLevel2FtuePart::InitializeFTUE() {
    moneyNeeded_ = MoneyNeeded();
    waiting_ = true;
    if (GameplayPlayerInfo* cash = Cash()) {
        moneyListener_ =
            cash->OnChangePlayerMoney.Subscribe([this](float money) { OnChangePlayerMoney(money); });
    }
    engine::SetActiveIfPresent(waitMoneyText, true);
    engine::SetActiveIfPresent(cashHighlight, true);
    if (FtueManagerBase* manager = Manager()) {
        manager->ShowOverlayCanvas(true);
    }
}

void WaitReachMoneyLevel2FtuePart::OnChangePlayerMoney(float money) {
    if (waiting_ && money >= moneyNeeded_) {
        OnAfterEndFtue();
    }
}

void WaitReachMoneyLevel2FtuePart::OnAfterEndFtue() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    engine::SetActiveIfPresent(waitMoneyText, false);
    engine::SetActiveIfPresent(cashHighlight, false);
    if (FtueManagerBase* manager = Manager()) {
        manager->ShowOverlayCanvas(false);
    }
    if (GameplayPlayerInfo* cash = Cash()) {
        cash->OnChangePlayerMoney.Unsubscribe(moneyListener_);
    }
    Level2FtuePart::OnAfterEndFtue();
}

void WaitRoguelikeCloseLevel2FtuePart::InitializeFTUE() {
    waiting_ = true;
    if (RoguelikeManager* roguelike = Roguelike()) {
        upgradeListener_ = roguelike->OnGetNewUpgrade.Subscribe([this] { OnAfterEndFtue(); });
    }
}

void WaitRoguelikeCloseLevel2FtuePart::OnAfterEndFtue() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    if (RoguelikeManager* roguelike = Roguelike()) {
        roguelike->OnGetNewUpgrade.Unsubscribe(upgradeListener_);
    }
    Level2FtuePart::OnAfterEndFtue();
}

// [SECTION] menu visit

namespace {
UnlockUnitMenu* NewUnitPopup() {
    MainMenuSceneManager* menu = MainMenuSceneManager::Instance();
    return menu ? menu->UnlockUnitMenu() : nullptr;
}
StatesMenuManager* StatesMenu() {
    MainMenuSceneManager* menu = MainMenuSceneManager::Instance();
    return menu ? menu->StatesMenuManager() : nullptr;
}
} // namespace

engine::RectTransform* CloseNewUnitLevel2FtuePart::ButtonRect() const {
    return RectOf(closeNewUnit.Get());
}

void CloseNewUnitLevel2FtuePart::InitializeFTUE() {
    UnlockUnitMenu* popup = NewUnitPopup();
    if (!popup || !popup->IsShown()) {
        StartLevel2FtuePart::OnAfterEndFtue(); // nothing announced: the step is skipped
        return;
    }
    waiting_ = true;
    closeListener_ = popup->OnCloseUnlockUnitMenuCallback().Subscribe([this] { OnAfterEndFtue(); });
    if (FtueManagerBase* manager = Manager()) {
        manager->ShowOverlayCanvas(true);
    }
    engine::SetActiveIfPresent(allScreenShow, true);
    StartCoroutine(QuillPackage::Utility::HelperFunctionsUtility::IE_CallFunctionAfterSeconds(
        [this] {
            FtueManagerBase* manager = Manager();
            if (!waiting_ || !manager) {
                return;
            }
            manager->SetObjectClickable(TransformOf(closeNewUnit.Get()));
            manager->ShowPointerWithDelay(ButtonRect(), POINTER_OFFSET);
        },
        LIFT_DELAY_SECONDS));
}

void CloseNewUnitLevel2FtuePart::OnAfterEndFtue() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    if (UnlockUnitMenu* popup = NewUnitPopup()) {
        popup->OnCloseUnlockUnitMenuCallback().Unsubscribe(closeListener_);
    }
    engine::SetActiveIfPresent(allScreenShow, false);
    if (FtueManagerBase* manager = Manager()) {
        manager->ShowOverlayCanvas(false);
        manager->RemoveFromObjectClickable(TransformOf(closeNewUnit.Get()));
        manager->HidePointer();
    }
    StartLevel2FtuePart::OnAfterEndFtue();
}

engine::RectTransform* InitLevelStartLevel2FtuePart::ButtonRect() const {
    return RectOf(startGameButtonObject.Get());
}

void InitLevelStartLevel2FtuePart::InitializeFTUE() {
    waiting_ = true;
    if (StatesMenuManager* states = StatesMenu()) {
        startListener_ = states->OnClickToStartStateCallback.Subscribe([this] { OnAfterEndFtue(); });
    }
    engine::SetActiveIfPresent(messageText, true);
    if (FtueManagerBase* manager = Manager()) {
        manager->ShowOverlayCanvas(true);
        manager->SetObjectClickable(TransformOf(startGameButtonObject.Get()));
        manager->ShowPointerWithDelay(ButtonRect(), POINTER_OFFSET);
    }
}

void InitLevelStartLevel2FtuePart::OnAfterEndFtue() {
    if (!waiting_) {
        return;
    }
    waiting_ = false;
    if (StatesMenuManager* states = StatesMenu()) {
        states->OnClickToStartStateCallback.Unsubscribe(startListener_);
    }
    engine::SetActiveIfPresent(messageText, false);
    // The overlay stays over the menu while the battle loads.
    if (FtueManagerBase* manager = Manager()) {
        manager->RemoveFromObjectClickable(TransformOf(startGameButtonObject.Get()));
        manager->HidePointer();
    }
    StartLevel2FtuePart::OnAfterEndFtue();
}

} // namespace lanefront
