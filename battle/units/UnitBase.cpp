/*
 * Carries a soldier from set-up through its frames to its death. Initialize records team and kind,
 * copies the stats and builds the handlers, and its last step sets the flag that lets Update run
 * them. GetHit and OnBlockHit do nothing while the handlers do not exist yet. OnBeforeDie ends the
 * per-frame work for good and, if there is a ragdoll, takes the living presentation apart before
 * the ragdoll is switched on.
 */
#include "battle/units/UnitBase.h"

#include "battle/units/CombatUnitHandler.h"
#include "battle/units/MovementUnitHandler.h"
#include "battle/units/TargetUnitHandler.h"
#include "battle/units/UnitPresentationHandlers.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace lanefront {

UnitBase::UnitBase() = default;

// Defaulted here, where the handlers' types are complete.
UnitBase::UnitBase(const UnitBase& other) = default;
UnitBase::~UnitBase() = default;

void UnitBase::Awake() {
    if (!viewContainer) {
        viewContainer = &GetTransform();
    }
}

engine::MeshRenderer* UnitBase::Renderer() const {
    return renderer.Get();
}

bool UnitBase::HasTargetToHit() const {
    UnitBase* target = TargetToHit();
    // The same test as IsDied, so a target at exactly 0 health no longer counts even while the
    // pointer is still set.
    return target && !(target->CurrentStats.CurrentHealth <= 0);
}

void UnitBase::Initialize(TeamsType team, const UnitInfo* unitInfo) {
    currentTeam_ = team;
    currentUnitInfo_ = unitInfo;
    // Read through CurrentUnitInfo, so a debug override wins over the argument. Both copies must
    // be filled before CreateHandlers, because the animation handler's constructor already divides
    // one speed by the other.
    CurrentStats = BaseStats = CurrentUnitInfo()->Stats();
    CreateHandlers();
    // All handlers exist before the first is initialized, since one may reach for another: the
    // world UI handler subscribes to an event of the combat handler.
    targetHandler_->InitializeHandler();
    movementHandler_->InitializeHandler();
    combatHandler_->InitializeHandler();
    worldUiHandler_->InitializeHandler();
    isInitialized_ = true;
}

void UnitBase::CreateHandlers() {
    animationHandler_ = std::make_unique<lanefront::AnimationUnitHandler>(*this, animator.Get());
    movementHandler_ = std::make_unique<MovementUnitHandler>(*this, unitNavMeshAgent.Get());
    targetHandler_ = std::make_unique<lanefront::TargetUnitHandler>(*this);
    combatHandler_ = std::make_unique<lanefront::CombatUnitHandler>(
        *this, CurrentUnitInfo()->BaseAttackAction(), timeToHitOnAnimation);
    worldUiHandler_ = std::make_unique<lanefront::WorldUiUnitHandler>(*this, healthBar.Get());
    // Taken while the body wears its normal look, as this is the material put back after each hit
    // flash.
    std::shared_ptr<engine::Material> material = renderer ? renderer->GetSharedMaterial() : nullptr;
    vfxHandler_ = std::make_unique<lanefront::VfxUnitHandler>(*this, std::move(material));
}

void UnitBase::Update() {
    if (!isInitialized_ || isDead_) {
        return;
    }
    targetHandler_->UpdateHandler();
    movementHandler_->UpdateHandler();
    combatHandler_->UpdateHandler();
    worldUiHandler_->UpdateHandler();
}

void UnitBase::GetHit(TeamsType team, float damage) {
    if (combatHandler_) {
        combatHandler_->OnGetHit(team, damage);
    }
}

void UnitBase::OnBlockHit() {
    if (vfxHandler_) {
        vfxHandler_->UnitBlockVfx();
    }
}

void UnitBase::LookAt(const engine::Transform& objectToLook) {
    engine::Vector3 from = GetTransform().GetPosition();
    engine::Vector3 to = objectToLook.GetPosition();
    engine::Vector3 offset{to.x - from.x, 0, to.z - from.z};
    // Compares the squared length, so the limit is 0.00001 units on the ground. Height is already
    // dropped: an offset of (3, 5, 4) turns the unit along (3, 0, 4) and keeps it upright.
    if (offset.x * offset.x + offset.z * offset.z < 1e-10f) {
        return;
    }
    GetTransform().SetRotation(engine::Quaternions::LookRotation(offset, engine::Vectors::Up));
}

void UnitBase::OnBeforeDie() {
    isDead_ = true;
    StopAllCoroutines();
    // Without a ragdoll the unit is only marked dead and its coroutines stopped; the steps below
    // are all part of the switch to the ragdoll.
    if (!ragdollHandler) {
        return;
    }
    // StopAllCoroutines has cancelled the end of any running flash, so the normal material is
    // restored by hand. This has to precede the death material below, which it would otherwise
    // overwrite.
    if (vfxHandler_) {
        vfxHandler_->OnFinishHitVfxDuration();
    }
    if (worldUiHandler_) {
        worldUiHandler_->HideHealthBar();
    }
    if (mainCollider) {
        mainCollider->SetEnabled(false);
    }
    if (movementHandler_) {
        movementHandler_->DisableMovement();
    }
    if (animationHandler_) {
        animationHandler_->DisableAnimator();
    }
    HideWeapons();
    if (renderer && deathRagdollMaterial) {
        renderer->SetSharedMaterial(deathRagdollMaterial);
    }
    ragdollHandler->SetRagdollActive(true);
}

void UnitBase::HideWeapons() {
    for (const engine::Ref<engine::GameObject>& weapon : weaponsView) {
        if (weapon) {
            weapon->SetActive(false);
        }
    }
}

} // namespace lanefront
