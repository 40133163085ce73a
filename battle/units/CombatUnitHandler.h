#pragma once
// The attack cadence of one unit (cooldown, wind-up, the blow, an optional second blow) and the
// blows it receives.

#include "battle/units/UnitHandlerBase.h"
#include "core/SharedTypes.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"

namespace lanefront {

class HittableObject;
class UnitActionDataBase;

class CombatUnitHandler : public UnitHandlerBase {
public:
    static constexpr float DOUBLE_ACTION_DELAY = 0.2f; // seconds from the first blow to the second wind-up

    CombatUnitHandler(UnitBase& unit, const UnitActionDataBase* baseAttackAction, float timeToHitOnAnimation);

    engine::Event<> OnUnitGetHit; // after every blow that changed health

    bool IsHittingBase() const { return isHittingBase_; }
    float CooldownToHit() const;
    bool IsOnCooldown() const { return cooldownElapsedTime_ <= CooldownToHit(); }
    float CooldownElapsedTime() const { return cooldownElapsedTime_; }

    void InitializeHandler() override;
    void UpdateHandler() override;

    void OnGetHit(TeamsType fromTeam, float damage);
    bool IsOnRangeForOpposingBase() const;
    HittableObject* GetCurrentHittingObject() const;

    void UpdateCooldown();
    void TryDoAction();
    void StartHitting();
    void StartAnimation();
    engine::Coroutine WaitToStartAction(bool isSecondHit);
    void DoAction(bool isSecondHit);
    engine::Coroutine DoDoubleAction();

private:
    const UnitActionDataBase* baseAttackAction_;
    float timeToHitOnAnimation_;
    float cooldownElapsedTime_ = 0;
    bool isHittingBase_ = false;
};

} // namespace lanefront
