/*
 * Runs a unit's attacks as a timed chain: the cooldown fills, a target is chosen, the animation
 * starts, and after the wind-up the action is performed, possibly followed by a second one. The
 * target is looked up again at each stage, since it can change or vanish during the waits.
 * Incoming blows take a separate path that lowers health and, at zero, starts the unit's death.
 */
#include "battle/units/CombatUnitHandler.h"

#include "audio/AudioManager.h"
#include "battle/GameplaySceneManager.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "battle/units/UnitPresentationHandlers.h"
#include "battle/units/UnitsActionManager.h"
#include "engine/core/App.h"

namespace lanefront {

CombatUnitHandler::CombatUnitHandler(UnitBase& unit, const UnitActionDataBase* baseAttackAction,
                                     float timeToHitOnAnimation)
    : UnitHandlerBase(unit), baseAttackAction_(baseAttackAction),
      timeToHitOnAnimation_(timeToHitOnAnimation) {}

// Attack speed is in attacks per second, so 2 gives 0.5 seconds. It is computed on each call, so a
// changed stat takes effect at once, even in the middle of a cooldown.
float CombatUnitHandler::CooldownToHit() const {
    return 1.0f / Unit().CurrentStats.BaseAttackSpeed;
}

void CombatUnitHandler::InitializeHandler() {
    // Starts full so that a fresh unit need not wait: the ready test is strict, and the first
    // update with a positive frame time passes it.
    cooldownElapsedTime_ = CooldownToHit();
}

void CombatUnitHandler::UpdateHandler() {
    UpdateCooldown();
    TryDoAction();
}

void CombatUnitHandler::UpdateCooldown() {
    if (cooldownElapsedTime_ <= CooldownToHit()) {
        cooldownElapsedTime_ += engine::App::Get().DeltaTime();
    }
}

void CombatUnitHandler::TryDoAction() {
    if (cooldownElapsedTime_ <= CooldownToHit()) {
        return;
    }
    if (!Unit().HasTargetToHit() && !IsOnRangeForOpposingBase()) {
        return;
    }
    StartHitting();
}

// Also false when there is no teams manager, which is why GetCurrentHittingObject can use the
// manager unchecked after this returns true.
bool CombatUnitHandler::IsOnRangeForOpposingBase() const {
    TeamsManager* teams = GameplaySceneManager::Teams();
    return teams && teams->IsOnRangeFromOpposingTeamBase(Unit());
}

// A unit target takes priority over the opposing base; null means there is nothing to hit.
HittableObject* CombatUnitHandler::GetCurrentHittingObject() const {
    if (Unit().HasTargetToHit()) {
        return Unit().TargetToHit();
    }
    if (IsOnRangeForOpposingBase()) {
        return GameplaySceneManager::Teams()->GetOpposingTeamBase(Unit().CurrentTeam());
    }
    return nullptr;
}

void CombatUnitHandler::StartHitting() {
    HittableObject* target = GetCurrentHittingObject();
    if (!target) {
        return;
    }
    if (target->CurrentClass() == UnitClass::Base) {
        // Never cleared again. From then on TargetUnitHandler stops looking for units to hit.
        isHittingBase_ = true;
    }
    Unit().LookAt(target->GetTransform());
    // Reset before the wind-up, so the wind-up counts toward the cooldown: with a cooldown of 1
    // second and a wind-up of 0.4, attacks still start about 1 second apart.
    cooldownElapsedTime_ = 0;
    StartAnimation();
    Unit().StartCoroutine(WaitToStartAction(false));
}

void CombatUnitHandler::StartAnimation() {
    if (lanefront::AnimationUnitHandler* animation = Unit().AnimationUnitHandler()) {
        animation->SetHittingAnimation();
    }
}

engine::Coroutine CombatUnitHandler::WaitToStartAction(bool isSecondHit) {
    co_await engine::Seconds{timeToHitOnAnimation_};
    DoAction(isSecondHit);
}

void CombatUnitHandler::DoAction(bool isSecondHit) {
    // The attack is heard whether or not the blow still finds anyone.
    if (Unit().HasAudioOnAction()) {
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlayOneShotSound(Unit().ActionAudioKey(), -1, false, false, std::nullopt);
        }
    }
    // The blow goes to whoever is the target now, which may differ from the one faced when the
    // wind-up began.
    HittableObject* target = GetCurrentHittingObject();
    if (!target) {
        return;
    }
    UnitsActionManager* actions =
        GameplaySceneManager::Instance() ? GameplaySceneManager::Instance()->UnitsActionManager() : nullptr;
    if (!actions) {
        return;
    }
    actions->StartAction(&Unit(), target, baseAttackAction_);
    // The flag limits the chain to two blows; without it each second blow could start another.
    if (!isSecondHit && actions->HasDoubleAction(Unit())) {
        Unit().StartCoroutine(DoDoubleAction());
    }
}

engine::Coroutine CombatUnitHandler::DoDoubleAction() {
    co_await engine::Seconds{DOUBLE_ACTION_DELAY};
    HittableObject* target = GetCurrentHittingObject();
    if (!target) {
        co_return;
    }
    Unit().LookAt(target->GetTransform());
    StartAnimation();
    co_await engine::Seconds{timeToHitOnAnimation_};
    DoAction(true);
}

void CombatUnitHandler::OnGetHit(TeamsType fromTeam, float damage) {
    UnitBase& unit = Unit();
    // A unit already at zero ignores later blows, so its death steps do not run twice.
    if (unit.CurrentStats.CurrentHealth <= 0 || fromTeam == unit.CurrentTeam()) {
        return;
    }
    float left = unit.CurrentStats.CurrentHealth - damage;
    // Clamped to exactly 0, which makes the comparison below reliable: health 5 and damage 8 give
    // 0, not -3.
    unit.CurrentStats.CurrentHealth = left <= 0 ? 0 : left;
    OnUnitGetHit();
    if (unit.CurrentStats.CurrentHealth != 0) {
        if (lanefront::VfxUnitHandler* vfx = unit.VfxUnitHandler()) {
            vfx->UnitHitVfx();
        }
        return;
    }
    unit.OnBeforeDie();
    if (TeamsManager* teams = GameplaySceneManager::Teams()) {
        teams->OnUnitDie(&unit);
    }
}

} // namespace lanefront
