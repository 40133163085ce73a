/*
 * Connects a menu button to the campaign: Start subscribes to the click and writes the upcoming
 * level to the text once, and a click passes control to StatesManager, which works out the next
 * level again from saved progress.
 */
#include "meta/MenuStartButton.h"

#include "core/GameManager.h"
#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "meta/StateData.h"
#include "meta/StatesManager.h"

namespace lanefront {

void MenuStartButton::Start() {
    if (engine::Button* button = GetGameObject().GetComponent<engine::Button>()) {
        button->onClick.Subscribe(this, &MenuStartButton::OnClick);
    }
    if (nextLevelText) {
        nextLevelText->text = NextLevelName();
    }
}

std::string MenuStartButton::NextLevelName() {
    GameManager* gm = GameManager::Instance();
    const StatesManager* states = gm ? gm->StatesManager() : nullptr;
    // A null at one step carries on to the next, so the single test below covers a missing manager
    // as well as a missing state.
    const StateData* state = states ? states->GetFirstAvailableStateToPlay() : nullptr;
    if (!state) {
        return {};
    }
    // The index counts from zero: index 1 in a state of three levels is shown as level 2 of 3.
    return engine::Format("{0}, level {1} of {2}", state->StateName(),
                          states->GetFirstAvailableLevelIndexToPlay() + 1, state->levelData.size());
}

void MenuStartButton::OnClick() {
    if (GameManager* gm = GameManager::Instance(); gm && gm->StatesManager()) {
        gm->StatesManager()->StartNextStage();
    }
}

} // namespace lanefront
