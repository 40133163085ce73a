#pragma once
// Drops a coin for each killed enemy and flies it to the battle screen's soft-currency counter,
// which then shows the saved soft currency plus what this battle's kills have earned so far.
// The coins are pooled: a coin that reached the counter is deactivated and reused.
//
// The visual effects manager's unit-death effect calls SpawnCoinDrop for an enemy's death.
// Until that manager is in the battle scene, GameplayCoinDrops below owns a helper and listens
// to deaths itself (after the battle cash, so the kill is already counted).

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

    // Raised when a coin reaches the counter, with the amount the counter now shows (the run
    // report's "coin" line).
    static inline engine::Event<int> OnCoinReachedCounter;

private:
    const engine::ObjectTemplate* coinDropTemplate_;
    const engine::Transform* groundTransform_;
    std::vector<engine::Ref<CoinDrop>> instantiatedCoinDrops_;
    engine::Tween softCurrencyViewTween_;
};

class GameplayCoinDrops : public engine::Component {
    LF_COMPONENT(GameplayCoinDrops)
public:
    const engine::ObjectTemplate* coinDropTemplate = nullptr;
    engine::Ref<engine::Transform> groundTransform;

    GameplayCoinDrops() = default;
    GameplayCoinDrops(const GameplayCoinDrops& other);
    ~GameplayCoinDrops() override;

    void Initialize();
    void OnDestroy() override;
    CoinDropVfxHelper* Helper() const { return helper_.get(); }

private:
    void OnUnitDie(UnitBase* unit);

    std::unique_ptr<CoinDropVfxHelper> helper_;
    engine::ListenerId dieListener_ = 0;
};

} // namespace lanefront
