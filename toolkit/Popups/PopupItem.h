#pragma once
// One popup of the package's popup system: a template with a priority (higher wins) that the
// PopupManager clones when its turn comes, and that closes itself.

#include <functional>

#include "engine/core/Component.h"

namespace QuillPackage::Popups {

class PopupItem : public engine::Component {
public:
    int priority = 0;
    std::function<void()> OnClosePopupCallback; // raised when the popup closes

    virtual void ShowPopup() = 0;
    virtual void HidePopup() = 0;
    // Requests the popup once its own conditions hold.
    virtual engine::Coroutine IE_ShowPopupWhenConditionsAreMet() = 0;
};

} // namespace QuillPackage::Popups
