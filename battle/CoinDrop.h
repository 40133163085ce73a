#pragma once
// The coin a killed enemy drops: it hops away from the body in shrinking bounces, rests, then
// flies to the battle screen's soft-currency counter. Coins are pooled by CoinDropVfxHelper.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/math/Math.h"

namespace engine {
class Transform;
}

namespace lanefront {

class CoinDrop : public engine::Component {
    LF_COMPONENT(CoinDrop)
public:
    // The coin and the soft-currency amount it shows when it reaches the counter.
    using Callback = std::function<void(CoinDrop&, int)>;

    static constexpr float REST_SECONDS = 1.5f; // on the ground before the flight

    float jumpHeight = 3;            // world units of the first hop
    float jumpDuration = 0.5f;       // seconds of the first hop's rise (and of its fall)
    float bounceScale = 0.5f;        // each later hop's height and time against the one before
    float randomDistanceRadius = 20; // how far from the body it may land, along x and z

    engine::Vector3 spawnPosition{0, 0, 0};
    engine::Vector3 groundPosition{0, 0, 0};

    void StartDrop(const engine::Vector3& unitPosition, const engine::Transform* groundTransform,
                   Callback onCompleteCallback);
    void DropWithBounces(Callback onCompleteCallback, int softCurrencyOnDrop);
    // Seconds from the drop until the coin rests (the vertical hops).
    float BounceSeconds() const;

private:
    engine::Coroutine DelayToComplete(Callback onCompleteCallback, int softCurrencyOnDrop);
};

} // namespace lanefront
