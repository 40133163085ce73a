/*
 * Plays a popup's entrance as two independent coroutines, one for the panel's alpha and one for
 * the content's scale. BringInPopUp starts whichever has its reference set, from Awake on a
 * template and otherwise each time the component is enabled.
 */
#include "toolkit/Popups/PopUpAnimated.h"

#include "engine/core/App.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace QuillPackage::Popups {

void PopUpAnimated::Awake() {
    if (isTemplate) {
        BringInPopUp();
    }
}

void PopUpAnimated::OnEnable() {
    if (!isTemplate) {
        BringInPopUp();
    }
}

void PopUpAnimated::BringInPopUp() {
    if (blockingPanel) {
        StartCoroutine(IE_Fade());
    }
    if (infoPanel) {
        StartCoroutine(IE_Grow());
    }
}

engine::Coroutine PopUpAnimated::IE_Fade() {
    float elapsed = 0;
    // The panel is tested again after each wait because it may be destroyed between frames.
    // Halfway, at 0.05 s, alpha is 0.425.
    while (elapsed < DURATION && blockingPanel) {
        blockingPanel->color.a = PANEL_ALPHA * engine::Mathf::Clamp01(elapsed / DURATION);
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    // The loop ends without writing the last value, so the exact end is set here.
    if (blockingPanel) {
        blockingPanel->color.a = PANEL_ALPHA;
    }
}

engine::Coroutine PopUpAnimated::IE_Grow() {
    float elapsed = 0;
    while (elapsed < DURATION && infoPanel) {
        float k = engine::Mathf::Clamp01(elapsed / DURATION);
        infoPanel->SetLocalScale({k, k, k});
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    // As with the fade, lands on full size whatever the last frame's step was.
    if (infoPanel) {
        infoPanel->SetLocalScale({1, 1, 1});
    }
}

} // namespace QuillPackage::Popups
