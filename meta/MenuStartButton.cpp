#include "meta/MenuStartButton.h"

#include "core/GameManager.h"
#include "engine/ui/Button.h"
#include "meta/StatesManager.h"

namespace lanefront {

void MenuStartButton::Start() {
    if (engine::Button* button = GetGameObject().GetComponent<engine::Button>()) {
        button->onClick.Subscribe(this, &MenuStartButton::OnClick);
    }
}

void MenuStartButton::OnClick() {
    if (GameManager* gm = GameManager::Instance(); gm && gm->StatesManager()) {
        gm->StatesManager()->StartNextStage();
    }
}

} // namespace lanefront
