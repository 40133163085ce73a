#pragma once
// Drops a coin for each killed enemy and flies it to the battle screen's soft-currency counter,
// which then shows the saved soft currency plus what this battle's kills have earned so far.
// The coins are pooled: a coin that reached the counter is deactivated and reused.
//
// The visual effects manager owns one and calls SpawnCoinDrop for each enemy's death.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class ObjectTemplate;
class Transform;
} // namespace engine

namespace lanefront {

class CoinDrop;
class UnitBase;

class CoinDropVfxHelper {
public:
    static constexpr float FLIGHT_SECONDS = 0.5f; // from the ground to the counter
    static constexpr float PUNCH_SECONDS = 0.3f;
    static constexpr float PUNCH_SCALE = 0.1f;

    CoinDropVfxHelper(const engine::ObjectTemplate* coinDropTemplate,
                      const engine::Transform* groundTransform);

    void SpawnCoinDrop(const engine::Transform& unitTransform);
    CoinDrop* GetCoinDrop();
    CoinDrop* GetNewCoinDrop();
    void OnFinishCoinDrop(CoinDrop& coinDrop, int softCurrencyOnDrop);
    void AnimateCoinDropToUI(engine::GameObject& coinDropObject, int softCurrencyOnDrop);
    void HideCoinDropObject(engine::GameObject& coinDropObject, int softCurrencyOnDrop);

    const std::vector<engine::Ref<CoinDrop>>& InstantiatedCoinDrops() const { return instantiatedCoinDrops_; }

private:
    const engine::ObjectTemplate* coinDropTemplate_;
    const engine::Transform* groundTransform_;
    std::vector<engine::Ref<CoinDrop>> instantiatedCoinDrops_;
    engine::Tween softCurrencyViewTween_;
};

} // namespace lanefront
