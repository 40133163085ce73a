#pragma once
// Shows requested popups one at a time, the highest priority first; a request above the popup
// on screen goes on top of it at once, the others wait until it is hidden. Requests of equal
// priority are shown in the order they came.
//
// A popup that was covered by a higher one is on screen again when that one closes: it becomes
// the active popup again and is not shown a second time.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
}

namespace QuillPackage::Popups {

class PopupItem;

class PopupManager : public engine::Component {
    LF_COMPONENT(PopupManager)
public:
    static constexpr int NO_POPUP_PRIORITY = -9999;
    static PopupManager* Instance() { return instance_; }

    std::vector<engine::Ref<PopupItem>> popupItems; // templates that request themselves at start
    engine::Ref<engine::Transform> parentToSpawnAt;
    bool popUpWasReallyForced = false; // the next update only clears it

    PopupManager() = default;
    PopupManager(const PopupManager& other);
    ~PopupManager() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowPopup(PopupItem* itemToShow);
    // The copy shown, or none when a popup is on screen (the item waits its turn).
    PopupItem* ForcePopup(PopupItem* itemToShow, std::function<void()> callback = {});
    void HidePopup(PopupItem* itemToHide);
    bool Acting() const { return activePopup.Get() != nullptr; }
    PopupItem* ActivePopup() const { return activePopup.Get(); }
    PopupItem* UpdatePopups();

private:
    struct Request {
        engine::Ref<PopupItem> item;
        bool shown = false; // a live copy on screen (covered or not)
    };
    engine::Coroutine IE_RequestTemplates();

    std::vector<Request> popupItemsThatAreActive;
    engine::Ref<PopupItem> activePopup;
    static inline PopupManager* instance_ = nullptr;
};

} // namespace QuillPackage::Popups
