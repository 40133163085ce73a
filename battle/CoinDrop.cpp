/*
 * Throws a coin from a fallen unit to a random spot nearby, lets it bounce three times and reports
 * when it has come to rest. StartDrop fixes the landing point and the currency total,
 * DropWithBounces builds the tweens, and their completion starts DelayToComplete, which calls back
 * with the coin and that total. The total is taken at the drop, so kills made while the coin is in
 * the air do not change what its callback receives.
 */
#include "battle/CoinDrop.h"

#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "engine/core/App.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

void CoinDrop::StartDrop(const engine::Vector3& unitPosition, const engine::Transform* groundTransform,
                         Callback onCompleteCallback) {
    int saved = 0;
    if (PlayerDataBase* db = PlayerDataBase::Instance()) {
        saved = db->GetItemAmount(ItemKey::SoftCurrency);
    }
    // The kill is already counted: the cash hears a death before the visual effects do.
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    GameplayPlayerInfo* cash = battle ? battle->GameplayPlayerInfo() : nullptr;
    int softCurrencyOnDrop = saved + (cash ? cash->GetSoftCurrencyPerEnemiesKilled() : 0);

    spawnPosition = unitPosition;
    // Without a ground transform the coin lands at height 0.
    float groundY = groundTransform ? groundTransform->GetPosition().y : 0;
    // Where a coin lands is a look: drawing it from the rules' stream would shift every later
    // block roll and spawn point by the number of coins dropped.
    float x = engine::VisualRandom::Range(unitPosition.x - randomDistanceRadius,
                                          unitPosition.x + randomDistanceRadius);
    float z = engine::VisualRandom::Range(unitPosition.z - randomDistanceRadius,
                                          unitPosition.z + randomDistanceRadius);
    groundPosition = {x, groundY, z};
    DropWithBounces(std::move(onCompleteCallback), softCurrencyOnDrop);
}

// Sum of the three hops built in DropWithBounces, without the rest afterwards. With a duration of
// 0.4 and a scale of 0.5 it is 0.8 + 0.4 + 0.2 = 1.4 seconds; a change to the hops has to be made
// here too.
float CoinDrop::BounceSeconds() const {
    float d = jumpDuration, b = bounceScale;
    return 2 * d + 2 * b * d + b * d;
}

void CoinDrop::DropWithBounces(Callback onCompleteCallback, int softCurrencyOnDrop) {
    engine::Transform& t = GetTransform();
    // Tweens left from an earlier drop would keep pulling the coin away from its new path.
    engine::Tween::KillTweensOf(t);
    t.SetPosition(spawnPosition);
    float d = jumpDuration, h = jumpHeight, b = bounceScale, y0 = groundPosition.y;
    // The sideways travel takes 3 * d whatever the bounce scale. At a scale of 0.5 the hops last
    // 3.5 * d, so the coin ends its last hop on the spot.
    engine::Tween::MoveX(t, groundPosition.x, 3 * d).SetEase(engine::Ease::Linear);
    engine::Tween::MoveZ(t, groundPosition.z, 3 * d).SetEase(engine::Ease::Linear);
    engine::Sequence hops = engine::Tween::NewSequence();
    hops.Insert(0, engine::Tween::MoveY(t, y0 + h, d).SetEase(engine::Ease::OutQuad));
    hops.Insert(d, engine::Tween::MoveY(t, y0, d).SetEase(engine::Ease::InQuad));
    // Heights are measured from the ground, not from the spawn point: h, then h * b, then half of
    // that, with the times shrinking alike.
    hops.Append(engine::Tween::MoveY(t, y0 + h * b, b * d).SetEase(engine::Ease::OutQuad));
    hops.Append(engine::Tween::MoveY(t, y0, d * b).SetEase(engine::Ease::InQuad));
    hops.Append(engine::Tween::MoveY(t, y0 + h * b * 0.5f, b * d * 0.5f).SetEase(engine::Ease::OutQuad));
    hops.Append(engine::Tween::MoveY(t, y0, d * b * 0.5f).SetEase(engine::Ease::InQuad));
    engine::Ref<CoinDrop> self(this);
    hops.OnComplete([self, onCompleteCallback = std::move(onCompleteCallback), softCurrencyOnDrop] {
        if (CoinDrop* coin = self.Get()) {
            coin->StartCoroutine(coin->DelayToComplete(onCompleteCallback, softCurrencyOnDrop));
        }
    });
}

// Both parameters are taken by value because the coroutine outlives the call that started it; a
// reference to the callback could dangle after the wait.
engine::Coroutine CoinDrop::DelayToComplete(Callback onCompleteCallback, int softCurrencyOnDrop) {
    co_await engine::Seconds{REST_SECONDS};
    if (onCompleteCallback) {
        onCompleteCallback(*this, softCurrencyOnDrop);
    }
}

} // namespace lanefront
