#include "tutorials/FtueManagerBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "persistence/PlayerKeysData.h"
#include "tutorials/FtueObserver.h"

namespace lanefront {

// [SECTION] FtueManagerBase

bool FtueManagerBase::CanRunFtue() const {
    return !engine::Preferences::Current().HasKey(FtuePlayerPrefsKey());
}

void FtueManagerBase::TryInitialize() {
    if (running_ || currentStateIndex != 0) {
        return; // started already: steps never run twice in one visit
    }
    if (!CanRunFtue()) {
        ForgetInstance();
        engine::App::Get().Destroy(&GetGameObject());
        return;
    }
    running_ = true;
    StartNewProgressionController();
}

void FtueManagerBase::StartNewProgressionController() {
    if (currentStateIndex < 0 || static_cast<size_t>(currentStateIndex) >= ftueParts.size()) {
        // Played to the end: only now does the tutorial count as played.
        running_ = false;
        engine::Preferences::Current().SetInt(FtuePlayerPrefsKey(), 1);
        OnTutorialDone();
        FtueObserver::Of(engine::App::Get()).OnTutorialDone(*this);
        return;
    }
    FtuePart* part = ftueParts[static_cast<size_t>(currentStateIndex)].Get();
    if (!part) {
        // A step whose object has gone counts as done.
        ++currentStateIndex;
        StartNewProgressionController();
        return;
    }
    part->GetGameObject().SetActive(true);
    int index = currentStateIndex;
    OnStepStarted(index, *part);
    FtueObserver::Of(engine::App::Get()).OnStepStarted(*this, index, *part);
    part->InitializeFTUE();
}

void FtueManagerBase::FinishedProgressionCallback(FtuePart* progressThatWasFinished) {
    if (!running_ || !progressThatWasFinished || progressThatWasFinished != CurrentPart()) {
        return;
    }
    ++currentStateIndex;
    StartNewProgressionController();
}

FtuePart* FtueManagerBase::CurrentPart() const {
    if (!running_ || currentStateIndex < 0 || static_cast<size_t>(currentStateIndex) >= ftueParts.size()) {
        return nullptr;
    }
    return ftueParts[static_cast<size_t>(currentStateIndex)].Get();
}

bool FtueManagerBase::IsObjectClickable(const engine::Transform* objectTransform) const {
    for (const LiftedObject& lifted : objectsOriginalParents) {
        if (lifted.object.Get() == objectTransform) {
            return true;
        }
    }
    return false;
}

void FtueManagerBase::SetObjectClickable(engine::Transform* objectTransform) {
    engine::Canvas* overlay = tutorialCanvas.Get();
    if (!objectTransform || !overlay || IsObjectClickable(objectTransform)) {
        return;
    }
    engine::App& app = engine::App::Get();
    // An element shown this frame (the cards of a choice that just opened) has not been laid out
    // yet: lay the screen out first, so it is lifted from where it is drawn.
    engine::UiSystem::Ensure(app).UpdateCanvases();
    LiftedObject lifted;
    lifted.object = objectTransform;
    lifted.parent = objectTransform->GetParent();
    lifted.siblingIndex = objectTransform->GetSiblingIndex();
    auto* rect = objectTransform->GetGameObject().GetComponent<engine::RectTransform>();
    if (rect && lifted.parent) {
        // An empty stand-in with the element's layout sizes, so a layout group that holds the
        // element keeps its other children where they were.
        engine::RectTransform& placeholder = engine::CreateUiObject(
            app, objectTransform->GetGameObject().GetName() + " (lifted)", lifted.parent.Get());
        placeholder.SetAnchors(rect->GetAnchorMin(), rect->GetAnchorMax());
        placeholder.SetPivot(rect->GetPivot());
        placeholder.SetSizeDelta(rect->GetSizeDelta());
        placeholder.SetAnchoredPosition(rect->GetAnchoredPosition());
        auto& layout = placeholder.GetGameObject().AddComponent<engine::LayoutElement>();
        for (engine::RectAxis axis : {engine::RectAxis::Horizontal, engine::RectAxis::Vertical}) {
            float min = engine::LayoutUtility::GetMinSize(*rect, axis);
            float preferred = engine::LayoutUtility::GetPreferredSize(*rect, axis);
            float flexible = engine::LayoutUtility::GetFlexibleSize(*rect, axis);
            if (axis == engine::RectAxis::Horizontal) {
                layout.minWidth = min, layout.preferredWidth = preferred, layout.flexibleWidth = flexible;
            } else {
                layout.minHeight = min, layout.preferredHeight = preferred, layout.flexibleHeight = flexible;
            }
        }
        if (auto* element = objectTransform->GetGameObject().GetComponent<engine::LayoutElement>()) {
            layout.ignoreLayout = element->ignoreLayout;
        }
        placeholder.GetTransform().SetSiblingIndex(lifted.siblingIndex);
        lifted.placeholder = &placeholder.GetGameObject();
    }
    // Keeps its place and size on the screen; the last child is drawn above the dimming.
    if (rect) {
        rect->SetParent(&overlay->GetTransform(), true);
    } else {
        objectTransform->SetParent(&overlay->GetTransform(), true);
    }
    objectTransform->SetAsLastSibling();
    objectsOriginalParents.push_back(lifted);
}

void FtueManagerBase::RemoveFromObjectClickable(engine::Transform* objectTransform) {
    for (size_t i = 0; i < objectsOriginalParents.size(); ++i) {
        LiftedObject lifted = objectsOriginalParents[i];
        if (lifted.object.Get() != objectTransform) {
            continue;
        }
        objectsOriginalParents.erase(objectsOriginalParents.begin() + static_cast<std::ptrdiff_t>(i));
        if (engine::GameObject* placeholder = lifted.placeholder.Get()) {
            placeholder->GetTransform().SetParent(nullptr, false);
            engine::App::Get().Destroy(placeholder);
        }
        if (objectTransform && lifted.parent) {
            auto* rect = objectTransform->GetGameObject().GetComponent<engine::RectTransform>();
            if (rect) {
                rect->SetParent(lifted.parent.Get(), true);
            } else {
                objectTransform->SetParent(lifted.parent.Get(), true);
            }
            objectTransform->SetSiblingIndex(lifted.siblingIndex);
        }
        return;
    }
}

void FtueManagerBase::ShowOverlayCanvas(bool isShow) {
    if (engine::Canvas* overlay = tutorialCanvas.Get()) {
        overlay->GetGameObject().SetActive(isShow);
    }
}

bool FtueManagerBase::IsOverlayShown() const {
    engine::Canvas* overlay = tutorialCanvas.Get();
    return overlay && overlay->GetGameObject().ActiveInHierarchy();
}

void FtueManagerBase::ShowPointer(engine::RectTransform* objectRect, engine::Vector2 offset) {
    engine::RectTransform* pointer = pointerView.Get();
    if (!pointer || !objectRect) {
        return;
    }
    // Screen-space canvases: the element's world position is its screen point.
    engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(objectRect->GetPosition());
    engine::Vector2 local = screen;
    if (engine::RectTransform* parent = pointer->GetParentRect()) {
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, local);
    }
    pointer->SetAnchoredPosition(local + offset);
    pointer->GetGameObject().SetActive(true);
    pointedTarget_ = objectRect;
}

void FtueManagerBase::ShowPointerWithDelay(engine::RectTransform* objectRect, engine::Vector2 offset) {
    if (pointerDelay_) {
        StopCoroutine(pointerDelay_);
    }
    pointerDelay_ =
        StartCoroutine(IE_ShowPointerWithDelay(engine::Ref<engine::RectTransform>(objectRect), offset));
}

engine::Coroutine FtueManagerBase::IE_ShowPointerWithDelay(engine::Ref<engine::RectTransform> objectRect,
                                                           engine::Vector2 offset) {
    // Real time: the pointer comes while the battle is paused by the step that asked for it.
    float elapsed = 0;
    while (elapsed < POINTER_DELAY_SECONDS) {
        co_await engine::NextFrame{};
        elapsed += engine::App::Get().UnscaledDeltaTime();
    }
    pointerDelay_ = engine::CoroutineHandle{};
    ShowPointer(objectRect.Get(), offset);
}

void FtueManagerBase::HidePointer() {
    if (pointerDelay_) {
        StopCoroutine(pointerDelay_);
        pointerDelay_ = engine::CoroutineHandle{};
    }
    pointedTarget_ = nullptr;
    if (engine::RectTransform* pointer = pointerView.Get()) {
        pointer->GetGameObject().SetActive(false);
    }
}

engine::RectTransform* FtueManagerBase::PointedTarget() const {
    engine::RectTransform* pointer = pointerView.Get();
    if (!pointer || !pointer->GetGameObject().ActiveInHierarchy()) {
        return nullptr;
    }
    return pointedTarget_.Get();
}

// [SECTION] the three sequencers

const char* GameplayFTUEManager::FtuePlayerPrefsKey() const {
    return PlayerKeysData::PlayedTutorial::hasPlayedGameplayFtueTutorial;
}

const char* Level2FtueManager::FtuePlayerPrefsKey() const {
    return PlayerKeysData::PlayedTutorial::hasPlayedLevel2FtueTutorial;
}

bool Level2FtueManager::CanRunFtue() const {
    return FtueManagerBase::CanRunFtue() &&
           engine::Preferences::Current().HasKey(
               PlayerKeysData::PlayedTutorial::hasPlayedGameplayFtueTutorial);
}

const char* StartLevel2FtueManager::FtuePlayerPrefsKey() const {
    return PlayerKeysData::PlayedTutorial::hasPlayedStartLevel2FtueTutorial;
}

bool StartLevel2FtueManager::CanRunFtue() const {
    return FtueManagerBase::CanRunFtue() || !engine::Preferences::Current().HasKey(
                                                PlayerKeysData::PlayedTutorial::hasPlayedLevel2FtueTutorial);
}

} // namespace lanefront
