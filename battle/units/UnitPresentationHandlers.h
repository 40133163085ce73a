#pragma once
// The presentation side of a unit, as far as the unit's life cycle and fights drive it:
//   [SECTION] AnimationUnitHandler  walking and hitting states of the unit's animator
//   [SECTION] VfxUnitHandler        hit flash and block effect on the body's material
//   [SECTION] WorldUiUnitHandler    the health bar over the unit
//   [SECTION] RagdollUnitHandler    the component that hands the body to the physics
//   [SECTION] UnitHealthBar         the bar's state
// The visual feedback of the battle builds its effects on these.

#include <memory>

#include "battle/units/UnitHandlerBase.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class Material;
class Ragdoll;
} // namespace engine

namespace lanefront {

class AnimationUnitHandler : public UnitHandlerBase {
public:
    static constexpr const char* WALKING_STATE = "walking";
    static constexpr const char* HIT_STATE = "hit";
    static constexpr const char* MOVE_SPEED_PARAMETER = "moveSpeed";

    AnimationUnitHandler(UnitBase& unit, engine::Animator* animator);
    void InitializeHandler() override {}
    void UpdateHandler() override {}

    // Layer 0 plays "hit" and has not reached its end.
    bool IsAnimatingHit() const;
    void SetMovingAnimation();
    void SetHittingAnimation();
    // The walk plays at the speed boost of the unit: current speed over base speed.
    void OnUpdateSpeed();
    void DisableAnimator();

private:
    engine::Ref<engine::Animator> animator_;
};

class VfxUnitHandler : public UnitHandlerBase {
public:
    static constexpr float HIT_FLASH_SECONDS = 0.1f;

    VfxUnitHandler(UnitBase& unit, std::shared_ptr<engine::Material> normalMaterial);
    void InitializeHandler() override {}
    void UpdateHandler() override {}

    void UnitHitVfx();
    void UnitBlockVfx();
    // Puts the body's normal material back.
    void EndHitFlash();
    int HitFlashCount() const { return hitFlashes_; }
    int BlockCount() const { return blocks_; }

private:
    std::shared_ptr<engine::Material> normalMaterial_;
    int hitFlashes_ = 0;
    int blocks_ = 0;
};

class UnitHealthBar : public engine::Component {
    LF_COMPONENT(UnitHealthBar)
public:
    void SetHealth(float current, float max) { fill_ = max > 0 ? current / max : 0; }
    float Fill() const { return fill_; }

private:
    float fill_ = 1;
};

class WorldUiUnitHandler : public UnitHandlerBase {
public:
    WorldUiUnitHandler(UnitBase& unit, UnitHealthBar* healthBar);
    void InitializeHandler() override;
    void UpdateHandler() override {}
    void HideHealthBar();

private:
    void ShowHealth();
    engine::Ref<UnitHealthBar> healthBar_;
};

class RagdollUnitHandler : public engine::Component {
    LF_COMPONENT(RagdollUnitHandler)
public:
    engine::Ref<engine::Ragdoll> ragdoll; // empty: the first Ragdoll on this object or below
    void SetRagdollActive(bool active);
    bool IsRagdollActive() const { return active_; }

private:
    bool active_ = false;
};

} // namespace lanefront
