#include "battle/units/UnitPresentationHandlers.h"

#include "battle/units/CombatUnitHandler.h"
#include "battle/units/UnitBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Ragdoll.h"
#include "engine/render/MeshRenderer.h"

namespace lanefront {

// [SECTION] AnimationUnitHandler

AnimationUnitHandler::AnimationUnitHandler(UnitBase& unit, engine::Animator* animator)
    : UnitHandlerBase(unit), animator_(animator) {}

bool AnimationUnitHandler::IsAnimatingHit() const {
    return animator_ && animator_->IsActiveAndEnabled() && animator_->GetCurrentStateName(0) == HIT_STATE &&
           animator_->GetCurrentNormalizedTime(0) < 1;
}

void AnimationUnitHandler::SetMovingAnimation() {
    if (animator_ && !animator_->IsInState(WALKING_STATE)) {
        animator_->Play(WALKING_STATE);
    }
}

void AnimationUnitHandler::SetHittingAnimation() {
    if (animator_) {
        animator_->Play(HIT_STATE, 0, 0);
    }
}

void AnimationUnitHandler::OnUpdateSpeed() {
    if (animator_ && animator_->HasParameter(MOVE_SPEED_PARAMETER) && Unit().BaseStats.Speed > 0) {
        animator_->SetFloat(MOVE_SPEED_PARAMETER, Unit().CurrentStats.Speed / Unit().BaseStats.Speed);
    }
}

void AnimationUnitHandler::DisableAnimator() {
    if (animator_) {
        animator_->SetEnabled(false);
    }
}

// [SECTION] VfxUnitHandler

VfxUnitHandler::VfxUnitHandler(UnitBase& unit, std::shared_ptr<engine::Material> normalMaterial)
    : UnitHandlerBase(unit), normalMaterial_(std::move(normalMaterial)) {}

void VfxUnitHandler::UnitHitVfx() {
    ++hitFlashes_;
}

void VfxUnitHandler::UnitBlockVfx() {
    ++blocks_;
}

void VfxUnitHandler::EndHitFlash() {
    if (engine::MeshRenderer* body = Unit().Renderer(); body && normalMaterial_) {
        body->SetSharedMaterial(normalMaterial_);
    }
}

// [SECTION] WorldUiUnitHandler

WorldUiUnitHandler::WorldUiUnitHandler(UnitBase& unit, UnitHealthBar* healthBar)
    : UnitHandlerBase(unit), healthBar_(healthBar) {}

void WorldUiUnitHandler::InitializeHandler() {
    ShowHealth();
    Unit().CombatUnitHandler()->OnUnitGetHit.Subscribe([this] { ShowHealth(); });
}

void WorldUiUnitHandler::ShowHealth() {
    if (healthBar_) {
        healthBar_->SetHealth(Unit().CurrentStats.CurrentHealth, Unit().CurrentStats.MaxHealth);
    }
}

void WorldUiUnitHandler::HideHealthBar() {
    if (healthBar_) {
        healthBar_->GetGameObject().SetActive(false);
    }
}

// [SECTION] RagdollUnitHandler

void RagdollUnitHandler::SetRagdollActive(bool active) {
    active_ = active;
    engine::Ragdoll* body =
        ragdoll ? ragdoll.Get() : GetGameObject().GetComponentInChildren<engine::Ragdoll>(true);
    if (body) {
        body->SetRagdollActive(active);
    }
}

} // namespace lanefront
