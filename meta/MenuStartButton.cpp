#include "meta/MenuStartButton.h"

#include "core/GameManager.h"
#include "meta/StatesManager.h"

namespace lanefront {

void MenuStartButton::OnClick() {
    if (GameManager* gm = GameManager::Instance(); gm && gm->StatesManager()) {
        gm->StatesManager()->StartNextStage();
    }
}

} // namespace lanefront
