/*
 * Shows a base's health as a fill, a text and a brief sprite change. SetBarValue sets everything
 * from the base without a flash, while OnGetHit updates the current health and then flashes. A
 * single coroutine handle stands for the running flash, and the normal sprite is remembered once
 * so that it can be put back.
 */
#include "battle/effects/TeamBaseHealthBar.h"

#include <cmath>

#include "battle/TeamBase.h"
#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"

namespace lanefront {

void TeamBaseHealthBar::Start() {
    RememberDefaultSprite();
}

void TeamBaseHealthBar::RememberDefaultSprite() {
    // Taken only once, so a later call during a flash cannot mistake the flash sprite for the
    // normal one. With no image yet, the flag stays false and the next call tries again.
    if (!hasDefaultSprite_ && fillInImage) {
        defaultSprite_ = fillInImage->sprite;
        hasDefaultSprite_ = true;
    }
}

void TeamBaseHealthBar::SetBarValue(const TeamBase& teamBase) {
    SetMaxValue(teamBase.MaxHealth());
    SetCurrentValue(teamBase.CurrentHealth());
    UpdateHpText(teamBase);
}

void TeamBaseHealthBar::OnGetHit(const TeamBase& teamBase) {
    // The fill keeps the maximum from the last SetBarValue, while the text reads the maximum from
    // the base each time.
    SetCurrentValue(teamBase.CurrentHealth());
    UpdateHpText(teamBase);
    FlashHit();
}

void TeamBaseHealthBar::UpdateHpText(const TeamBase& teamBase) {
    if (hpQuantityText) {
        // Rounding up keeps a base with 0.3 health at 1 rather than 0 while it still stands.
        hpQuantityText->text =
            engine::Format(HP_FORMAT, static_cast<int>(std::ceil(teamBase.CurrentHealth())),
                           static_cast<int>(std::ceil(teamBase.MaxHealth())));
    }
    textPunchTween_.Kill();
    if (barTransform) {
        // A punch cut short leaves the bar at some in-between scale; resetting it first stops
        // quick hits from building up a lasting size change.
        barTransform->SetLocalScale({1, 1, 1});
        textPunchTween_ = engine::Tween::PunchScale(*barTransform, {PUNCH_AMOUNT, PUNCH_AMOUNT, PUNCH_AMOUNT},
                                                    PUNCH_SECONDS, 10, 1);
        textPunchTween_.SetUpdate(true);
    }
}

void TeamBaseHealthBar::FlashHit() {
    // A hit may land before this bar's first frame.
    RememberDefaultSprite();
    if (hitSequence_) {
        // The earlier timer has to go, or it would end the new flash too soon.
        StopCoroutine(hitSequence_);
        hitSequence_ = {};
        OnFinishHitFlash();
    }
    if (fillInImage) {
        fillInImage->sprite = flashSprite;
    }
    hitSequence_ = StartCoroutine(EndFlashAfterDelay());
}

engine::Coroutine TeamBaseHealthBar::EndFlashAfterDelay() {
    co_await engine::RealSeconds{FLASH_SECONDS}; // the flash also ends while the game is paused
    // Cleared here so that IsFlashing turns false and the next hit does not try to stop a
    // coroutine that has already ended.
    hitSequence_ = {};
    OnFinishHitFlash();
}

void TeamBaseHealthBar::OnFinishHitFlash() {
    if (fillInImage) {
        fillInImage->sprite = defaultSprite_;
    }
}

} // namespace lanefront
