#pragma once
// The presentation side of a unit, as far as the unit's life cycle and fights drive it:
//   [SECTION] AnimationUnitHandler  walking and hitting states of the unit's animator
//   [SECTION] VfxUnitHandler        hit flash and block effect on the body's material
//   [SECTION] WorldUiUnitHandler    the health bar over the unit
//   [SECTION] RagdollUnitHandler    the component that hands the body to the physics
// None of it changes a fight: a unit without an animator, renderer, bar or bones fights the same.

#include <memory>
#include <vector>

#include "battle/effects/UnitHealthBar.h"
#include "battle/units/UnitHandlerBase.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
struct AnimatorController;
class Collider;
class Material;
class Rigidbody;
} // namespace engine

namespace lanefront {

// [SECTION] AnimationUnitHandler

class AnimationUnitHandler : public UnitHandlerBase {
public:
    static constexpr const char* MOVING_ANIMATION_STATE_KEY = "walking";
    static constexpr const char* HITTING_ANIMATION_STATE_KEY = "hit";
    static constexpr const char* MOVING_ANIMATION_KEY = "isMoving";
    static constexpr const char* SHOOTING_ANIMATION_KEY = "isHitting";
    static constexpr const char* MOVEMENT_ANIMATION_SPEED = "moveSpeed";

    AnimationUnitHandler(UnitBase& unit, engine::Animator* animator);
    void InitializeHandler() override {}
    void UpdateHandler() override {}

    // Layer 0 plays "hit" and has not reached its end.
    bool IsAnimatingHit() const;
    // Starts the walk at a random point of its cycle, so a squad does not march in step.
    void SetMovingAnimation();
    // Each attack replays the hit from its start, even when the unit was hitting already.
    void SetHittingAnimation();
    void RestartCurrentAnimation();
    // The walk plays at the speed boost of the unit: current speed over base speed.
    void OnUpdateSpeed();
    void DisableAnimator();

private:
    engine::Ref<engine::Animator> animator_;
    // The "hit" state's index in the animator's controller, looked up once per controller: the
    // question is asked for every soldier every frame.
    mutable const engine::AnimatorController* hitStateOf_ = nullptr;
    mutable int hitState_ = -1;
};

// [SECTION] VfxUnitHandler

class VfxUnitHandler : public UnitHandlerBase {
public:
    static constexpr float HIT_FLASH_SECONDS = 0.1f;

    VfxUnitHandler(UnitBase& unit, std::shared_ptr<engine::Material> baseUnitMaterial);
    void InitializeHandler() override {}
    void UpdateHandler() override {}

    // Shows the hit material for 0.1 s; a new blow restarts the flash.
    void UnitHitVfx();
    void UnitBlockVfx();
    // Puts the body's normal material back.
    void OnFinishHitVfxDuration();
    bool IsFlashing() const { return static_cast<bool>(runningRoutine_); }

private:
    engine::Coroutine FinishAfterFlash();

    std::shared_ptr<engine::Material> baseUnitMaterial_;
    engine::CoroutineHandle runningRoutine_;
};

// [SECTION] WorldUiUnitHandler

class WorldUiUnitHandler : public UnitHandlerBase {
public:
    WorldUiUnitHandler(UnitBase& unit, UnitHealthBar* healthBar);
    void InitializeHandler() override;
    void UpdateHandler() override {}
    void OnGetHit();
    void HideHealthBar();

private:
    engine::Ref<UnitHealthBar> unitHealthBar_;
};

// [SECTION] RagdollUnitHandler

class RagdollUnitHandler : public engine::Component {
    LF_COMPONENT(RagdollUnitHandler)
public:
    // Empty lists are filled with every rigid body and collider below the unit (not on the unit
    // itself: its own hit collider stays the unit's) when the component wakes.
    std::vector<engine::Ref<engine::Rigidbody>> bones;
    std::vector<engine::Ref<engine::Collider>> colliders;

    void SetRagdollEnable();
    void SetRagdollDisabled();
    void SetRagdollActiveState(bool state);
    void SetRagdollActive(bool active) { SetRagdollActiveState(active); }
    void GetAllUnitBones();
    bool IsRagdollActive() const { return active_; }

    void Awake() override;

private:
    bool active_ = false;
};

} // namespace lanefront
