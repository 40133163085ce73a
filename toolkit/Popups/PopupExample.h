#pragma once
// The package's example popup: a panel with a close button, requested as soon as it can be
// (its condition always holds).

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "toolkit/Popups/PopupItem.h"

namespace engine {
class Button;
}

namespace QuillPackage::Popups {

class PopupExample : public PopupItem {
    LF_COMPONENT(PopupExample)
public:
    engine::Ref<engine::Button> closePopup;

    void ShowPopup() override;
    void HidePopup() override;
    engine::Coroutine IE_ShowPopupWhenConditionsAreMet() override;

private:
    engine::ListenerId closeListener_ = 0;
};

} // namespace QuillPackage::Popups
