#pragma once
// A base's bar on the battle screen: fill, "current/max" text rounded up, a short flash of
// another sprite on every blow and a punch of the bar that also plays while the game is paused.

#include "battle/effects/FillInBarBase.h"
#include "engine/core/Coroutine.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace lanefront {

class TeamBase;

class TeamBaseHealthBar : public FillInBarBase {
    LF_COMPONENT(TeamBaseHealthBar)
public:
    static constexpr const char* HP_FORMAT = "{0}/{1}";
    static constexpr float FLASH_SECONDS = 0.1f;
    static constexpr float PUNCH_SECONDS = 0.1f;
    static constexpr float PUNCH_AMOUNT = 0.1f;

    TeamBaseHealthBar() { isWorld = false; }

    engine::Ref<engine::Text> hpQuantityText;
    const engine::Sprite* flashSprite = nullptr;
    engine::Ref<engine::Transform> barTransform; // punched on every change

    void SetBarValue(const TeamBase& teamBase);
    void OnGetHit(const TeamBase& teamBase);
    void UpdateHpText(const TeamBase& teamBase);
    void FlashHit();
    void OnFinishHitFlash();
    bool IsFlashing() const { return static_cast<bool>(hitSequence_); }

    void Start() override;

private:
    engine::Coroutine EndFlashAfterDelay();
    void RememberDefaultSprite();

    const engine::Sprite* defaultSprite_ = nullptr;
    bool hasDefaultSprite_ = false;
    engine::CoroutineHandle hitSequence_;
    engine::Tween textPunchTween_;
};

} // namespace lanefront
