/*
 * Queues popup requests and puts clones of their templates on screen by priority. ShowPopup and
 * ForcePopup append a request holding the template; UpdatePopups picks one, clones it and swaps
 * the clone into the request, which stays marked as shown until HidePopup removes it.
 * `activePopup` is the clone on top, and its priority is the bar a waiting request must beat. A
 * popup closes by passing itself to HidePopup, which runs its callback and then lets the next one
 * in.
 */
#include "toolkit/Popups/PopupManager.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "toolkit/Popups/PopupItem.h"

namespace QuillPackage::Popups {

// A copied manager takes only the authored fields; it starts with no requests and no active popup.
PopupManager::PopupManager(const PopupManager& other)
    : Component(other), popupItems(other.popupItems), parentToSpawnAt(other.parentToSpawnAt) {}

PopupManager::~PopupManager() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void PopupManager::Awake() {
    // The first manager to wake stays; a later one destroys its own component, not the object it
    // sits on.
    if (instance_ && instance_ != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
}

void PopupManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void PopupManager::Start() {
    // Keeps a duplicate turned away in Awake from requesting its templates.
    if (instance_ == this) {
        StartCoroutine(IE_RequestTemplates());
    }
}

engine::Coroutine PopupManager::IE_RequestTemplates() {
    // The templates may sit on inactive objects: their waits run on the manager.
    for (const engine::Ref<PopupItem>& item : popupItems) {
        if (PopupItem* p = item.Get()) {
            StartCoroutine(p->IE_ShowPopupWhenConditionsAreMet());
        }
    }
    co_await engine::EndOfFrame{};
}

void PopupManager::ShowPopup(PopupItem* itemToShow) {
    popupItemsThatAreActive.push_back({engine::Ref<PopupItem>(itemToShow), false});
    UpdatePopups();
}

PopupItem* PopupManager::ForcePopup(PopupItem* itemToShow, std::function<void()> callback) {
    if (!itemToShow) {
        return nullptr;
    }
    if (callback) {
        // Stored on the item itself, and copied to the clone in UpdatePopups, so it also applies
        // to later requests of the same item until replaced.
        itemToShow->OnClosePopupCallback = std::move(callback);
    }
    popupItemsThatAreActive.push_back({engine::Ref<PopupItem>(itemToShow), false});
    if (!Acting()) {
        // Returns the copy of the highest-priority waiting request, which may be a different item
        // from `itemToShow`.
        return UpdatePopups();
    }
    return nullptr;
}

void PopupManager::HidePopup(PopupItem* itemToHide) {
    auto it = std::find_if(popupItemsThatAreActive.begin(), popupItemsThatAreActive.end(),
                           [itemToHide](const Request& r) { return r.item.Get() == itemToHide; });
    if (it != popupItemsThatAreActive.end()) {
        popupItemsThatAreActive.erase(it);
    }
    // The request is gone but the popup still counts as active here, so a ForcePopup made from the
    // callback only queues, and the UpdatePopups at the end considers it. The local copy keeps the
    // function alive if the callback reassigns the field.
    if (itemToHide && itemToHide->OnClosePopupCallback) {
        std::function<void()> callback = itemToHide->OnClosePopupCallback;
        callback();
    }
    if (itemToHide && activePopup.Get() == itemToHide) {
        activePopup = engine::Ref<PopupItem>();
        // A covered popup is on screen again.
        int best = NO_POPUP_PRIORITY - 1;
        for (const Request& r : popupItemsThatAreActive) {
            if (r.shown && r.item && r.item->priority > best) {
                best = r.item->priority;
                activePopup = r.item;
            }
        }
    }
    UpdatePopups();
}

PopupItem* PopupManager::UpdatePopups() {
    if (popUpWasReallyForced) {
        popUpWasReallyForced = false;
        return nullptr;
    }
    const int bar = activePopup ? activePopup->priority : NO_POPUP_PRIORITY;
    Request* picked = nullptr;
    for (Request& r : popupItemsThatAreActive) {
        if (r.shown || !r.item) {
            continue;
        }
        // Strictly above the bar, so an equal priority waits; strictly above the pick, so the
        // earlier of equals wins. With 5 active and 5, 7, 7 waiting, the first 7 is cloned. With
        // none active the bar is -9999, and a priority must exceed even that.
        if (r.item->priority > bar && (!picked || r.item->priority > picked->item->priority)) {
            picked = &r;
        }
    }
    if (!picked) {
        return nullptr;
    }
    PopupItem* source = picked->item.Get();
    engine::GameObject& clone =
        engine::App::Get().Instantiate(source->GetGameObject(), parentToSpawnAt.Get());
    // The template may be inactive, and its clone has to be switched on to appear.
    clone.SetActive(true);
    PopupItem* copy = clone.GetComponent<PopupItem>();
    if (!copy) {
        return nullptr;
    }
    copy->OnClosePopupCallback = source->OnClosePopupCallback;
    // From here the request follows the clone, which is what HidePopup looks for. This state is
    // set before ShowPopup, so a call back into the manager from there sees the new popup as
    // active.
    picked->item = engine::Ref<PopupItem>(copy);
    picked->shown = true;
    activePopup = picked->item;
    copy->ShowPopup();
    return copy;
}

} // namespace QuillPackage::Popups
