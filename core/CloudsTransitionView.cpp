#include "core/CloudsTransitionView.h"

#include "core/GameAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace lanefront {

void CloudsTransitionView::Awake() {
    engine::Animator* animator = GetComponent<engine::Animator>();
    if (!animator || animator->GetController()) {
        return;
    }
    try {
        animator->SetController(
            engine::LoadAnimatorController(GameAssets::ShippedFolder() + "/" + controller));
    } catch (const engine::AnimatorControllerError& e) {
        // Without it the transition still times the change; it only has nothing to show.
        engine::Log::Error(e.what());
    }
}

} // namespace lanefront
