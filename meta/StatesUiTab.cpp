#include "meta/StatesUiTab.h"

#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/StateData.h"
#include "meta/StatesManager.h"

namespace lanefront {

// [SECTION] StatesMenuManager

void StatesMenuManager::Initialize() {
    if (StatesUiTab* tab = Tab()) {
        tab->Initialize();
    }
}

// [SECTION] StatesUiTab

lanefront::StatesManager* StatesUiTab::StatesManager() const {
    GameManager* game = GameManager::Instance();
    return game ? game->StatesManager() : nullptr;
}

lanefront::StatesMenuManager* StatesUiTab::StatesMenuManager() const {
    MainMenuSceneManager* menu = MainMenuSceneManager::Instance();
    return menu ? menu->StatesMenuManager() : nullptr;
}

void StatesUiTab::Start() {
    // The flag keeps a repeated Start from adding the handler again, which would start the stage
    // twice on one click.
    if (!subscribed_ && startGameButton) {
        subscribed_ = true;
        startGameButton->onClick.Subscribe(this, &StatesUiTab::OnClickStartGameButton);
    }
}

void StatesUiTab::Initialize() {
    if (startGameButton) {
        // Hidden before the views are drawn, because UpdateViews may reach FinishFillAnimation at
        // once, and that shows the button again.
        startGameButton->GetGameObject().SetActive(false);
    }
    SetCurrentStage();
    UpdateViews();
}

void StatesUiTab::SetCurrentStage() {
    SetTitles();
    FocusCurrentState();
}

void StatesUiTab::SetTitles() {
    const lanefront::StatesManager* states = StatesManager();
    const StateData* current = states ? states->GetFirstAvailableStateToPlay() : nullptr;
    if (!current) {
        return;
    }
    if (stateTitleName) {
        // The format is shared with the unit pin labels, but its second slot takes the name here:
        // a first state called Nevada reads 1-Nevada.
        stateTitleName->text =
            engine::Format(StatesManager::STATE_MAP_NAME_FORMAT, 1 + states->GetStateIndex(current->stateKey),
                           current->stateName);
    }
    if (levelTitleName) {
        levelTitleName->text =
            engine::Format(LEVEL_TITLE_FORMAT, 1 + states->GetFirstAvailableLevelIndexToPlay());
    }
}

void StatesUiTab::FocusCurrentState() {
    const lanefront::StatesManager* states = StatesManager();
    const StateData* current = states ? states->GetFirstAvailableStateToPlay() : nullptr;
    engine::RectTransform* container = statesContainer.Get();
    if (!current || !container) {
        return;
    }
    StateView* focus = nullptr;
    for (const StateViewInfo& info : stateInfos) {
        // An entry with the right key but no view is passed over, so that a later entry with the
        // same key can still be used.
        if (info.stateKey == current->stateKey && info.View()) {
            focus = info.View();
            break;
        }
    }
    auto* focusRect = focus ? focus->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    if (!focusRect) {
        return;
    }
    // The pieces are placed by their anchored positions inside the container: moving all of them
    // by the same offset keeps the map whole and brings the current state to its centre.
    engine::Vector2 offset = focusRect->GetAnchoredPosition();
    for (engine::Transform* child : container->GetTransform().Children()) {
        auto* rect = child->GetGameObject().GetComponent<engine::RectTransform>();
        if (!rect) {
            continue;
        }
        // With the current state at (300, 100), a piece at (500, 150) moves to (200, 50). The
        // offset is a copy taken before the loop, so moving the current state's own piece does not
        // change it for the pieces that follow.
        rect->SetAnchoredPosition(rect == focusRect ? engine::Vector2{0, 0}
                                                    : rect->GetAnchoredPosition() - offset);
    }
}

void StatesUiTab::UpdateViews() {
    const lanefront::StatesManager* states = StatesManager();
    GameManager* game = GameManager::Instance();
    // Without a game manager this stays empty and matches no entry, because entries with an empty
    // key are dealt with before the comparison.
    const std::string lastWon = game ? game->LastCompletedStateKey : std::string();
    for (const StateViewInfo& info : stateInfos) {
        StateView* view = info.View();
        if (!view) {
            continue;
        }
        // An entry without a key is drawn as locked and without a pin, and so is each entry when
        // there is no StatesManager to ask.
        if (info.stateKey.empty() || !states) {
            view->SetEmptyStateView();
            continue;
        }
        bool animate = info.stateKey == lastWon;
        if (animate) {
            // Must be set before SetView: a view without an image to fill calls
            // FinishFillAnimation from inside SetView, which clears the flag. Set afterwards, it
            // would stay on with no animation left to clear it.
            hasFillAnimation_ = true;
        }
        view->SetView(states->GetStateSituation(info.stateKey),
                      states->GetStatePercentageProgress(info.stateKey),
                      states->GetStateNameToUnlockUnit(info.stateKey),
                      states->GetUnitToUnlockOnState(info.stateKey), animate, info.stateKey);
    }
    // While a tween is running the flag is still set, and the finish is left to the tween's
    // completion.
    if (!hasFillAnimation_) {
        FinishFillAnimation();
    }
}

// Both ways of drawing the map end here, called by the tab when nothing is animated and by a
// StateView when its fill is done, so the button comes back and the menu is told in either case.
void StatesUiTab::FinishFillAnimation() {
    if (startGameButton) {
        startGameButton->GetGameObject().SetActive(true);
    }
    hasFillAnimation_ = false;
    if (MainMenuSceneManager* menu = MainMenuSceneManager::Instance()) {
        menu->OnFinishFillAnimation();
    }
}

void StatesUiTab::OnClickStartGameButton() {
    // The menu's callback runs first, because StartNextStage goes on to request a change of scene.
    if (lanefront::StatesMenuManager* manager = StatesMenuManager()) {
        manager->OnClickToStartStateCallback();
    }
    if (lanefront::StatesManager* states = StatesManager()) {
        states->StartNextStage();
    }
}

// [SECTION] StateView

namespace {
void SetTextShown(const engine::Ref<engine::Text>& text, bool shown) {
    if (text) {
        text->GetGameObject().SetActive(shown);
    }
}
void SetFill(const engine::Ref<engine::Image>& image, float fill) {
    if (image) {
        image->fillAmount = fill;
    }
}
} // namespace

void StateView::SetView(StateSituation situation, int statePercentageProgress,
                        const std::string& stateMapName, UnitClass unitToUnlock, bool hasAnimation,
                        const std::string& stateKey) {
    // Both branches end in SetSituation; the animated one puts it off until the fill has finished.
    if (hasAnimation) {
        AnimateProgress(situation, statePercentageProgress, stateMapName, unitToUnlock, stateKey);
    } else {
        SetSituation(situation, statePercentageProgress, stateMapName, unitToUnlock);
    }
}

void StateView::SetSituation(StateSituation situation, int percentage, const std::string& label,
                             UnitClass unit) {
    if (stateProgress) {
        stateProgress->text = engine::Format("{0}%", percentage);
    }
    switch (situation) {
    case StateSituation::Completed:
        SetCompleted();
        break;
    case StateSituation::Ongoing:
        SetOngoing(percentage);
        break;
    case StateSituation::Locked:
        SetLocked();
        break;
    }
    // Comes after the switch because it has the last word on the pin: a completed state whose unit
    // is not yet owned shows the pin again after SetCompleted hid it.
    SetUnlockUnitPin(unit, label);
}

void StateView::SetCompleted() {
    SetFill(stateUncompletedImage, 0);
    SetFill(stateCompletedImage, 1);
    SetTextShown(stateProgress, true);
    engine::SetActiveIfPresent(completedPinContainer, true);
    engine::SetActiveIfPresent(unreachedState, false);
    engine::SetActiveIfPresent(unlockUnitPinContainer, false);
}

void StateView::SetOngoing(int percentageProgress) {
    SetFill(stateUncompletedImage, 1);
    SetFill(stateCompletedImage, static_cast<float>(percentageProgress) / 100.0f);
    SetTextShown(stateProgress, true);
    engine::SetActiveIfPresent(completedPinContainer, false);
    engine::SetActiveIfPresent(unreachedState, false);
}

void StateView::SetLocked() {
    SetFill(stateUncompletedImage, 1);
    SetFill(stateCompletedImage, 0);
    SetTextShown(stateProgress, false);
    engine::SetActiveIfPresent(completedPinContainer, false);
    engine::SetActiveIfPresent(unreachedState, true);
}

void StateView::SetEmptyStateView() {
    SetLocked();
    engine::SetActiveIfPresent(unlockUnitPinContainer, false);
}

void StateView::SetUnlockUnitPin(UnitClass unitToUnlock, const std::string& stateMapName) {
    bool promised = unitToUnlock != UnitClass::NONE;
    if (promised) {
        GameManager* game = GameManager::Instance();
        const UnitsDataManager* units = game ? game->UnitsDataManager() : nullptr;
        if (unlockUnitPinImage && units) {
            if (const engine::Sprite* sprite =
                    engine::SpriteRegistry::Get().Find(units->GetUnitSprite(unitToUnlock))) {
                unlockUnitPinImage->sprite = sprite;
            }
        }
        if (unlockUnitPinText) {
            unlockUnitPinText->text = stateMapName;
        }
    }
    engine::SetActiveIfPresent(unlockUnitPinContainer, promised);
}

void StateView::AnimateProgress(StateSituation situation, int percentage, const std::string& label,
                                UnitClass unit, const std::string& stateKey) {
    // Starting from the locked look hides the percentage and the completed pin while the fill
    // grows; SetSituation puts the final look in place at the end.
    SetLocked();
    GameManager* game = GameManager::Instance();
    const lanefront::StatesManager* states = game ? game->StatesManager() : nullptr;
    int now = states ? states->GetStatePercentageProgress(stateKey) : percentage;
    // The progress with one win fewer gives the starting point: after the second win of 4 levels
    // the fill runs from 0.25 to 0.5.
    int before = states ? states->GetStateLastProgress(stateKey) : 0;
    engine::Image* fill = stateCompletedImage.Get();
    // With no image there is no tween to report completion, so the final look and the finish call
    // follow at once. Without that call the tab's flag would stay set and the start button hidden.
    if (!fill) {
        SetSituation(situation, percentage, label, unit);
        FinishFillAnimation();
        return;
    }
    fill->fillAmount = static_cast<float>(before) / 100.0f;
    // The completion handler holds its own copies of the values, label included, because the
    // strings UpdateViews passed in are gone by the time the tween ends.
    engine::Tween::FillAmount(*fill, static_cast<float>(now) / 100.0f, FILL_SECONDS)
        .SetEase(engine::Ease::InOutQuad)
        .OnComplete([this, situation, percentage, label, unit] {
            SetSituation(situation, percentage, label, unit);
            FinishFillAnimation();
        });
}

void StateView::FinishFillAnimation() {
    MainMenuSceneManager* menu = MainMenuSceneManager::Instance();
    StatesMenuManager* manager = menu ? menu->StatesMenuManager() : nullptr;
    // The tab is looked up when the fill ends, and nothing is called if the menu, its manager or
    // the tab is missing by then.
    if (StatesUiTab* tab = manager ? manager->Tab() : nullptr) {
        tab->FinishFillAnimation();
    }
}

void StateView::SetStateImages() {
    if (stateUncompletedImage) {
        stateUncompletedImage->sprite = lockedStateSprite;
    }
    if (stateCompletedImage) {
        stateCompletedImage->sprite = ongoingStateSprite;
        if (stateUncompletedImage) {
            auto* from = stateUncompletedImage->GetGameObject().GetComponent<engine::RectTransform>();
            auto* to = stateCompletedImage->GetGameObject().GetComponent<engine::RectTransform>();
            if (from && to) {
                // The completed image takes the measured width and height of the uncompleted one,
                // so a given fill covers the same share of the state's shape. This needs both
                // rectangles, and without them the size is left alone.
                to->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, from->GetWidth());
                to->SetSizeWithCurrentAnchors(engine::RectAxis::Vertical, from->GetHeight());
            }
        }
    }
}

} // namespace lanefront
