/*
 * Ties a close button to the popup's end. The manager calls ShowPopup on the clone it made; a
 * click then runs HidePopup, which takes the popup off the manager's list and destroys its object.
 */
#include "toolkit/Popups/PopupExample.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "toolkit/Popups/PopupManager.h"

namespace QuillPackage::Popups {

void PopupExample::ShowPopup() {
    if (engine::Button* button = closePopup.Get()) {
        closeListener_ = button->onClick.Subscribe([this] { HidePopup(); });
    }
}

void PopupExample::HidePopup() {
    if (engine::Button* button = closePopup.Get()) {
        // Removes every listener of the button, not just the one added in ShowPopup.
        button->onClick.Clear();
    }
    closeListener_ = 0;
    if (PopupManager* manager = PopupManager::Instance()) {
        // Comes before Destroy so that the manager can still match this popup and run its close
        // callback.
        manager->HidePopup(this);
    }
    engine::Destroy(&GetGameObject());
}

engine::Coroutine PopupExample::IE_ShowPopupWhenConditionsAreMet() {
    co_await engine::Until{[] { return true; }};
    if (PopupManager* manager = PopupManager::Instance()) {
        // When the manager starts this on a template, `this` is that template, which the manager
        // clones rather than shows.
        manager->ShowPopup(this);
    }
}

} // namespace QuillPackage::Popups
