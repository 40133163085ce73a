/*
 * Takes a coin from a kill to the counter. SpawnCoinDrop reuses an inactive coin or clones one and
 * starts its bounces; when the coin reports back, a tween flies it to the counter, and
 * HideCoinDropObject punches the counter, sets its text and deactivates the coin. Being inactive
 * is what marks a coin as free, so a path that ends a flight has to deactivate it.
 */
#include "battle/CoinDropVfxHelper.h"
#include "battle/RunObserver.h"

#include "battle/CoinDrop.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelManager.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "core/GameInstantiator.h"
#include "engine/core/App.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "meta/SoftCurrencyView.h"

namespace lanefront {

namespace {
SoftCurrencyView* BattleCounter() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    LevelManager* level = battle ? battle->LevelManager() : nullptr;
    return level ? level->SoftCurrencyView() : nullptr;
}
} // namespace

CoinDropVfxHelper::CoinDropVfxHelper(const engine::ObjectTemplate* coinDropTemplate,
                                     const engine::Transform* groundTransform)
    : coinDropTemplate_(coinDropTemplate), groundTransform_(groundTransform) {}

void CoinDropVfxHelper::SpawnCoinDrop(const engine::Transform& unitTransform) {
    CoinDrop* coin = GetCoinDrop();
    if (!coin) {
        return;
    }
    // Activating the coin takes it out of the pool: GetCoinDrop skips active ones, so a second
    // kill in the same frame gets another coin.
    coin->GetGameObject().SetActive(true);
    coin->StartDrop(unitTransform.GetPosition(), groundTransform_,
                    [this](CoinDrop& drop, int amount) { OnFinishCoinDrop(drop, amount); });
}

CoinDrop* CoinDropVfxHelper::GetCoinDrop() {
    for (const engine::Ref<CoinDrop>& coin : instantiatedCoinDrops_) {
        if (coin && !coin->GetGameObject().ActiveSelf()) {
            return coin.Get();
        }
    }
    return GetNewCoinDrop();
}

CoinDrop* CoinDropVfxHelper::GetNewCoinDrop() {
    if (!coinDropTemplate_) {
        return nullptr;
    }
    const engine::GameObject& root = coinDropTemplate_->Root();
    engine::GameObject* clone = GameInstantiator::OverrideInstantiate<engine::GameObject>(
        &root, root.GetTransform().GetPosition(), root.GetTransform().GetRotation());
    CoinDrop* drop = clone->GetComponent<CoinDrop>();
    if (!drop) {
        drop = &clone->AddComponent<CoinDrop>();
    }
    instantiatedCoinDrops_.emplace_back(drop);
    return drop;
}

void CoinDropVfxHelper::OnFinishCoinDrop(CoinDrop& coinDrop, int softCurrencyOnDrop) {
    AnimateCoinDropToUI(coinDrop.GetGameObject(), softCurrencyOnDrop);
}

void CoinDropVfxHelper::AnimateCoinDropToUI(engine::GameObject& coinDropObject, int softCurrencyOnDrop) {
    engine::Camera* camera = engine::Camera::Main();
    SoftCurrencyView* counter = BattleCounter();
    engine::RectTransform* rect =
        counter ? counter->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
    // Held as a Ref because the coin may be destroyed during the flight; hide then does nothing.
    engine::Ref<engine::GameObject> coin(&coinDropObject);
    auto hide = [this, coin, softCurrencyOnDrop] {
        if (coin) {
            HideCoinDropObject(*coin.Get(), softCurrencyOnDrop);
        }
    };
    // Without a camera or counter there is no target, yet the coin still has to finish: hide frees
    // it and reports its amount at once.
    if (!camera || !rect) {
        hide();
        return;
    }
    // Aims at the middle of the counter at the near plane's depth: a rect at x 100 with width 80
    // gives screen x 140. The point is worked out once, when the flight starts.
    engine::Rect screen = rect->GetScreenRect();
    engine::Vector3 target = camera->ScreenToWorldPoint(
        {screen.x + screen.width / 2, screen.y + screen.height / 2, camera->nearClipPlane});
    engine::Tween::Move(coinDropObject.GetTransform(), target, FLIGHT_SECONDS)
        .SetEase(engine::Ease::InBack)
        .OnComplete(hide);
}

void CoinDropVfxHelper::HideCoinDropObject(engine::GameObject& coinDropObject, int softCurrencyOnDrop) {
    if (SoftCurrencyView* counter = BattleCounter()) {
        engine::Transform& t = counter->GetTransform();
        // An earlier coin's punch may still be running. Ending it and setting the scale back to 1
        // lets the new punch start from the normal size.
        if (softCurrencyViewTween_.IsActive()) {
            softCurrencyViewTween_.Kill();
        }
        t.SetLocalScale({1, 1, 1});
        softCurrencyViewTween_ =
            engine::Tween::PunchScale(t, {PUNCH_SCALE, PUNCH_SCALE, PUNCH_SCALE}, PUNCH_SECONDS, 10, 1);
        counter->ForceCurrencyText(softCurrencyOnDrop);
    }
    coinDropObject.SetActive(false);
    RunObserver::Of(engine::App::Get()).OnCoinReachedCounter(softCurrencyOnDrop);
}

} // namespace lanefront
