#include "battle/units/UnitPresentationHandlers.h"

#include "battle/BattleLayers.h"
#include "battle/GameplaySceneManager.h"
#include "battle/effects/GameplayVFXManager.h"
#include "battle/units/CombatUnitHandler.h"
#include "battle/units/UnitBase.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Ragdoll.h"
#include "engine/physics/Rigidbody.h"
#include "engine/random/Random.h"
#include "engine/render/MeshRenderer.h"

namespace lanefront {

// [SECTION] AnimationUnitHandler

AnimationUnitHandler::AnimationUnitHandler(UnitBase& unit, engine::Animator* animator)
    : UnitHandlerBase(unit), animator_(animator) {
    // Sets the walk speed from the start; the unit's stats must be filled before this handler is
    // built.
    OnUpdateSpeed();
}

bool AnimationUnitHandler::IsAnimatingHit() const {
    engine::Animator* animator = animator_.Get();
    if (!animator) {
        return false;
    }
    // The index belongs to one controller, so it is looked up again when the animator has been
    // given another. A negative index means there is no such state, and that result is kept as
    // well.
    if (hitStateOf_ != animator->GetController().get()) {
        hitStateOf_ = animator->GetController().get();
        hitState_ = animator->FindStateIndex(HITTING_ANIMATION_STATE_KEY, 0);
    }
    // Normalized time reaches 1 at the end of the clip, so a unit still resting in a finished hit
    // state no longer counts as hitting.
    return hitState_ >= 0 && animator->GetCurrentStateIndex(0) == hitState_ &&
           animator->GetCurrentNormalizedTime(0) < 1;
}

void AnimationUnitHandler::SetMovingAnimation() {
    if (!animator_) {
        return;
    }
    animator_->SetBool(MOVING_ANIMATION_KEY, true);
    animator_->SetBool(SHOOTING_ANIMATION_KEY, false);
    // The game's stream, not the visual one: the walk's pose carries the muzzle a shot starts
    // from and the chest others aim at, so the phase decides where and when blows land. From
    // the visual stream, every coin or particle drawn earlier (another battle of the same run,
    // a window's effects) would change the battle.
    animator_->Play(MOVING_ANIMATION_STATE_KEY, -1, engine::Random::Range(0.0f, 1.0f));
}

void AnimationUnitHandler::SetHittingAnimation() {
    if (!animator_) {
        return;
    }
    // Read before the flag is set: if it was already true, setting it again changes nothing in the
    // animator, and only the restart below makes the next attack visible.
    bool wasHitting = animator_->GetBool(SHOOTING_ANIMATION_KEY);
    animator_->SetBool(SHOOTING_ANIMATION_KEY, true);
    animator_->SetBool(MOVING_ANIMATION_KEY, false);
    if (wasHitting) {
        RestartCurrentAnimation();
    }
}

void AnimationUnitHandler::RestartCurrentAnimation() {
    if (animator_) {
        animator_->RestartCurrentState(0);
    }
}

void AnimationUnitHandler::OnUpdateSpeed() {
    // The check on base speed avoids a division by zero. A base speed of 2 boosted to 3 plays the
    // walk at 1.5.
    if (animator_ && Unit().BaseStats.Speed > 0) {
        animator_->SetFloat(MOVEMENT_ANIMATION_SPEED, Unit().CurrentStats.Speed / Unit().BaseStats.Speed);
    }
}

void AnimationUnitHandler::DisableAnimator() {
    if (animator_) {
        animator_->SetEnabled(false);
    }
}

// [SECTION] VfxUnitHandler

VfxUnitHandler::VfxUnitHandler(UnitBase& unit, std::shared_ptr<engine::Material> baseUnitMaterial)
    : UnitHandlerBase(unit), baseUnitMaterial_(std::move(baseUnitMaterial)) {}

void VfxUnitHandler::UnitHitVfx() {
    // The old coroutine must go first, or it would end the new flash early: with blows at 0 and
    // 0.06 s it would restore the material at 0.10 s instead of 0.16 s.
    if (runningRoutine_) {
        Unit().StopCoroutine(runningRoutine_);
        runningRoutine_ = {};
        OnFinishHitVfxDuration();
    }
    GameplayVFXManager* vfx = GameplaySceneManager::Vfx();
    engine::MeshRenderer* body = Unit().Renderer();
    // Without a hit material the body keeps its look, but the coroutine still starts, so
    // IsFlashing is true for the usual time.
    if (body && vfx && vfx->HitUnitMaterial()) {
        body->SetSharedMaterial(vfx->HitUnitMaterial());
    }
    // On the unit, so the death sequence's stop of every sequence cancels it too.
    runningRoutine_ = Unit().StartCoroutine(FinishAfterFlash());
}

engine::Coroutine VfxUnitHandler::FinishAfterFlash() {
    co_await engine::Seconds{HIT_FLASH_SECONDS};
    runningRoutine_ = {};
    OnFinishHitVfxDuration();
}

// Called at the end of a flash, when a new blow cuts one short and from the death sequence. It
// only clears the handle and does not stop a coroutine, so a caller interrupting a flash has to
// stop it first.
void VfxUnitHandler::OnFinishHitVfxDuration() {
    runningRoutine_ = {};
    if (engine::MeshRenderer* body = Unit().Renderer(); body && baseUnitMaterial_) {
        body->SetSharedMaterial(baseUnitMaterial_);
    }
}

void VfxUnitHandler::UnitBlockVfx() {
    if (GameplayVFXManager* vfx = GameplaySceneManager::Vfx()) {
        vfx->OnUnitBlockVfx(Unit());
    }
}

// [SECTION] WorldUiUnitHandler

WorldUiUnitHandler::WorldUiUnitHandler(UnitBase& unit, UnitHealthBar* healthBar)
    : UnitHandlerBase(unit), unitHealthBar_(healthBar) {}

void WorldUiUnitHandler::InitializeHandler() {
    if (unitHealthBar_) {
        unitHealthBar_->SetBarValue(Unit());
    }
    // Needs the combat handler to exist, which holds because the unit creates all handlers before
    // initializing any. The callback captures this handler, so it must not fire after the handler
    // is gone.
    Unit().CombatUnitHandler()->OnUnitGetHit.Subscribe([this] { OnGetHit(); });
}

void WorldUiUnitHandler::OnGetHit() {
    if (unitHealthBar_) {
        unitHealthBar_->OnGetHit(Unit());
    }
}

void WorldUiUnitHandler::HideHealthBar() {
    if (unitHealthBar_) {
        unitHealthBar_->GetGameObject().SetActive(false);
    }
}

// [SECTION] RagdollUnitHandler

void RagdollUnitHandler::Awake() {
    // The lists are collected only when both are empty; if either was filled in by hand, both stay
    // as they are.
    if (bones.empty() && colliders.empty()) {
        GetAllUnitBones();
    }
    // Bones start switched off, so the body stays with the animator until death.
    SetRagdollDisabled();
}

void RagdollUnitHandler::GetAllUnitBones() {
    engine::CollectRagdollParts(GetGameObject(), bones, colliders);
}

void RagdollUnitHandler::SetRagdollEnable() {
    active_ = true;
    // A body falls between the living and they walk through it: their hit capsules are moved by
    // the crowd, not pushed, so a body caught between them was squeezed and jittered, and in a
    // big fight that squeezing was most of the physics step.
    if (engine::App* app = engine::App::Current()) {
        engine::PhysicsWorld::Get(*app).IgnoreLayerCollision(BattleLayers::RAGDOLL, BattleLayers::UNIT);
    }
    // Nothing pushes the fallen again: once a body has come to rest it lies still for good, and
    // the next one to fall lands on it without waking the pile.
    for (const engine::Ref<engine::Rigidbody>& bone : bones) {
        if (bone) {
            bone->settlesForGood = true;
        }
    }
    engine::SetRagdollPartsActive(bones, colliders, true);
}

void RagdollUnitHandler::SetRagdollDisabled() {
    active_ = false;
    engine::SetRagdollPartsActive(bones, colliders, false);
}

void RagdollUnitHandler::SetRagdollActiveState(bool state) {
    if (state) {
        SetRagdollEnable();
    } else {
        SetRagdollDisabled();
    }
}

} // namespace lanefront
