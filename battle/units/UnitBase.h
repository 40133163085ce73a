#pragma once
// One soldier: team, kind and level, live and base stats, targets, and the six handlers that
// carry its behaviour. It creates and drives them in a fixed order, forwards blows to its
// combat handler and turns into a ragdoll when it dies.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/AudioData.h"
#include "battle/HittableObject.h"
#include "battle/units/UnitPresentationHandlers.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitStats.h"
#include "engine/core/Fresh.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class Material;
class MeshRenderer;
class NavMeshAgent;
} // namespace engine

namespace lanefront {

class AnimationUnitHandler;
class CombatUnitHandler;
class MovementUnitHandler;
class RagdollUnitHandler;
class TargetUnitHandler;
class UnitHealthBar;
class VfxUnitHandler;
class WorldUiUnitHandler;

class UnitBase : public HittableObject {
public:
    UnitBase();
    UnitBase(const UnitBase& other); // authored fields copied, run-time state (Fresh) started over
    ~UnitBase() override;

    // "View"
    engine::Ref<engine::Collider> mainCollider;
    engine::Ref<engine::Transform> viewContainer; // empty: the unit's own transform
    engine::Ref<engine::MeshRenderer> renderer;
    AudioKey startActionAudioKey = AudioKey::Shot_1; // the sound of an attack, when hasAudioOnAction
    bool hasAudioOnAction = false;
    std::vector<engine::Ref<engine::GameObject>> weaponsView;
    std::shared_ptr<engine::Material> deathRagdollMaterial;
    engine::Ref<engine::Transform> shootSpawnPoint;
    engine::Ref<engine::Transform> unitChestView;
    // "Movement"
    engine::Ref<engine::NavMeshAgent> unitNavMeshAgent;
    // "World UI"
    engine::Ref<UnitHealthBar> healthBar;
    // "Animation"
    engine::Ref<engine::Animator> animator;
    float timeToHitOnAnimation = 0.2f; // seconds from the start of the attack animation to the blow
    // "Handlers"
    engine::Ref<RagdollUnitHandler> ragdollHandler;
    // "Debug"
    const UnitInfo* overrideUnitInfo = nullptr;
    engine::Ref<UnitBase> overrideTargetToHit;
    TeamsType overrideTeam = TeamsType::NONE;

    void Awake() override;
    void Update() override;

    void Initialize(TeamsType team, const UnitInfo* unitInfo);

    // --- derived ---
    const UnitInfo* CurrentUnitInfo() const {
        return overrideUnitInfo ? overrideUnitInfo : static_cast<const UnitInfo*>(currentUnitInfo_);
    }
    UnitBase* TargetToHit() const {
        return overrideTargetToHit ? overrideTargetToHit.Get() : currentTargetToHit.Get();
    }
    bool HasTargetToHit() const;
    bool IsDied() const { return CurrentStats.CurrentHealth <= 0; }
    const UnitVisualInfo& VisualInfo() const { return CurrentUnitInfo()->VisualInfo(); }
    AudioKey ActionAudioKey() const { return startActionAudioKey; }
    bool HasAudioOnAction() const { return hasAudioOnAction; }
    engine::MeshRenderer* Renderer() const;
    engine::Transform* ShootSpawnPoint() const { return shootSpawnPoint.Get(); }
    engine::Transform* UnitChestView() const { return unitChestView.Get(); }
    bool IsInitialized() const { return isInitialized_; }
    bool IsDead() const { return isDead_; }

    // --- hittable ---
    TeamsType CurrentTeam() const override {
        return overrideTeam != TeamsType::NONE ? overrideTeam : currentTeam_;
    }
    UnitClass CurrentClass() const override { return CurrentUnitInfo()->UnitClass(); }
    UnitRangeClass RangeClass() const override { return CurrentUnitInfo()->UnitRangeClass(); }
    void GetHit(TeamsType team, float damage) override;
    void OnBlockHit() override;
    bool CanGetHitBy(const UnitBase*) const override { return true; }
    engine::Transform& GetViewTransform() override { return unitChestView ? *unitChestView : GetTransform(); }
    virtual void CreateHandlers();

    void SetTargetToHit(UnitBase* target) { currentTargetToHit = target; }
    void ClearTarget() { currentTargetToHit = nullptr; }
    void SetTargetToMove(engine::Transform* target) { TargetToMove = target; }
    // Turns about the vertical axis toward the object; no turn when it stands on the same spot.
    void LookAt(const engine::Transform& objectToLook);
    void OnBeforeDie();
    void HideWeapons();

    // --- handlers ---
    lanefront::MovementUnitHandler* MovementHandler() const { return movementHandler_.get(); }
    lanefront::CombatUnitHandler* CombatUnitHandler() const { return combatHandler_.get(); }
    lanefront::TargetUnitHandler* TargetUnitHandler() const { return targetHandler_.get(); }
    lanefront::WorldUiUnitHandler* WorldUiUnitHandler() const { return worldUiHandler_.get(); }
    lanefront::AnimationUnitHandler* AnimationUnitHandler() const { return animationHandler_.get(); }
    lanefront::VfxUnitHandler* VfxUnitHandler() const { return vfxHandler_.get(); }
    lanefront::RagdollUnitHandler* RagdollHandler() const { return ragdollHandler.Get(); }

    // --- run time ---
    engine::Fresh<UnitStats> CurrentStats; // live: blows and upgrade cards change it
    engine::Fresh<UnitStats> BaseStats;    // as spawned: percentage boosts are computed from it
    engine::Fresh<engine::Ref<UnitBase>> currentTargetToHit;
    engine::Fresh<engine::Ref<engine::Transform>> TargetToMove; // written by the targeting handler

    // Place in spawn order and membership of its team's list, kept by the teams manager.
    std::uint64_t SpawnIndex() const { return spawnIndex_; }
    bool IsInTeamList() const { return inTeamList_; }

private:
    friend class TeamsManager;
    engine::Fresh<bool> isInitialized_;
    engine::Fresh<bool> isDead_;
    TeamsType currentTeam_ = TeamsType::NONE; // NONE is 2: set again by Initialize in every copy
    engine::Fresh<const UnitInfo*> currentUnitInfo_;
    engine::Fresh<std::uint64_t> spawnIndex_;
    engine::Fresh<bool> inTeamList_;

    engine::Fresh<std::unique_ptr<lanefront::AnimationUnitHandler>> animationHandler_;
    engine::Fresh<std::unique_ptr<lanefront::MovementUnitHandler>> movementHandler_;
    engine::Fresh<std::unique_ptr<lanefront::TargetUnitHandler>> targetHandler_;
    engine::Fresh<std::unique_ptr<lanefront::CombatUnitHandler>> combatHandler_;
    engine::Fresh<std::unique_ptr<lanefront::WorldUiUnitHandler>> worldUiHandler_;
    engine::Fresh<std::unique_ptr<lanefront::VfxUnitHandler>> vfxHandler_;
};

// The concrete unit every template carries.
class NormalUnit : public UnitBase {
    LF_COMPONENT(NormalUnit)
};

} // namespace lanefront
