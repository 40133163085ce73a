#pragma once
// The package's currency travel effect: a burst of small objects (coins, gems) appears around a
// start point, drifts outward with a start force for a moment, then each object curves along a
// quadratic Bezier path to a target (a currency counter) and is pooled again when it arrives.
//
// Contents: [SECTION] the configuration, [SECTION] the objects and their flight, [SECTION] the
// manager and its pools per kind, [SECTION] the starters.
//
// Randomness (offsets, forces, delays) comes from the visual generator: an effect never changes
// a battle. All canvases of this engine draw over the screen, so a target on a canvas is aimed
// at where it is drawn.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/EnumNames.h"
#include "engine/math/Math.h"

namespace engine {
class Canvas;
class ObjectTemplate;
class Transform;
} // namespace engine

namespace QuillPackage::CurrencyTravelEffectManager {

// [SECTION] the configuration
enum class CurrencyTravelEffectType { FIXED_DIRECTION = 0, RANDOM_DIRECTION = 1 };
enum class CurrencyTravelFollowType { CONTINUOUS = 0, VARIABLE_CONTINUOS = 1 };
enum class CurrencyTravelTangentePoint { DYNAMIC = 0, FIXED = 1 };
LF_ENUM_NAMES(CurrencyTravelEffectType, {CurrencyTravelEffectType::FIXED_DIRECTION, "FIXED_DIRECTION"},
              {CurrencyTravelEffectType::RANDOM_DIRECTION, "RANDOM_DIRECTION"})
LF_ENUM_NAMES(CurrencyTravelFollowType, {CurrencyTravelFollowType::CONTINUOUS, "CONTINUOUS"},
              {CurrencyTravelFollowType::VARIABLE_CONTINUOS, "VARIABLE_CONTINUOS"})
LF_ENUM_NAMES(CurrencyTravelTangentePoint, {CurrencyTravelTangentePoint::DYNAMIC, "DYNAMIC"},
              {CurrencyTravelTangentePoint::FIXED, "FIXED"})

struct CurrencyTravelEffectConfig {
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> parent; // none: the manager
    engine::Ref<engine::Canvas> targetCanvas;
    CurrencyTravelEffectType create = CurrencyTravelEffectType::RANDOM_DIRECTION;
    CurrencyTravelFollowType follow = CurrencyTravelFollowType::CONTINUOUS;
    CurrencyTravelTangentePoint tangente = CurrencyTravelTangentePoint::DYNAMIC;
    int objectIndex = 0;
    int effectCount = 10;
    float minDelayTime = 0.2f, maxDelayTime = 0.4f;   // seconds before following starts
    float minFollowTime = 0.5f, maxFollowTime = 0.8f; // seconds of the curved flight
    engine::Vector3 minStartForce{-300, -300, 0}, maxStartForce{300, 300, 0};
    bool limitedPosition = false;
    engine::Vector3 minPosition{0, 0, 0}, maxPosition{0, 0, 0};
    float tangenteMultiply = 1;
    engine::Vector3 tangentePoint{0, 0, 0};
    bool destroyObjectAfterUse = false;
    engine::Vector3 startPosition{0, 0, 0};       // filled by the starters
    engine::Quaternion startRotation{1, 0, 0, 0}; // filled by the starters
};

// [SECTION] the objects and their flight
class CurrencyTravelEffectOb : public engine::Component {
    LF_COMPONENT(CurrencyTravelEffectOb)
public:
    int id = -1;    // kind: the template's index
    int index = -1; // the object index it was cloned for
};

class CurrencyTravelEffect;

class CurrencyTravelEffectBehaviour : public engine::Component {
    LF_COMPONENT(CurrencyTravelEffectBehaviour)
public:
    static constexpr float ARRIVAL_DISTANCE = 0.5f;
    enum class Movement { None, Drift, Follow };

    Movement movement = Movement::None;
    engine::Vector3 target{0, 0, 0}, startLocal{0, 0, 0}, tangente{0, 0, 0};
    CurrencyTravelEffect* dad = nullptr;
    float local = 0;
    float followTime = 0;
    float tanMultiply = 1;
    engine::Vector3 velocity{0, 0, 0}, startForce{0, 0, 0};
    bool limitedPosition = false;
    bool destroyAfterUse = false;

    void SetConfigurations(CurrencyTravelEffect* burst, float delay, engine::Vector3 targetPoint,
                           float follow, engine::Vector3 tangentePoint, float tangenteMultiply,
                           engine::Vector3 force, bool limited, bool destroyObjectAfterUse);
    void ResetBehaviour();

private:
    engine::Coroutine Move();
    engine::Coroutine DelayToTarget(float delay);
    void StartContinuosFollow();
    void Step();
};

// One running burst.
class CurrencyTravelEffect {
public:
    CurrencyTravelEffectType type;
    CurrencyTravelFollowType follow;
    CurrencyTravelTangentePoint tanType;
    engine::Vector3 minPosition, maxPosition;
    std::vector<engine::Ref<CurrencyTravelEffectOb>> effectObjects;

    CurrencyTravelEffect(const CurrencyTravelEffectConfig& config,
                         class CurrencyTravelEffectManager& manager);
    void RemoveEffect(CurrencyTravelEffectOb& ob);

private:
    class CurrencyTravelEffectManager& manager_;
};

// [SECTION] the manager and its pools per kind
class CurrencyTravelEffectManager : public engine::Component {
    LF_COMPONENT(CurrencyTravelEffectManager)
public:
    static CurrencyTravelEffectManager* Instance() { return instance_; }

    std::vector<const engine::ObjectTemplate*> effectReferenceList; // one template per kind
    int objectIndex = -1;
    engine::Event<int> OnEffectObReachedDestination; // the arrived object's index

    CurrencyTravelEffectManager() = default;
    CurrencyTravelEffectManager(const CurrencyTravelEffectManager& other);
    ~CurrencyTravelEffectManager() override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InstantiateEffect(const CurrencyTravelEffectConfig& config);
    std::vector<engine::Ref<CurrencyTravelEffectOb>> GetEffectObjects(int objectIndexToUse,
                                                                      engine::Vector3 position,
                                                                      engine::Quaternion rotation, int count,
                                                                      engine::Transform* dadObject);
    void RemoveEffect(CurrencyTravelEffect* effect);
    void AddEffectObjectToPool(CurrencyTravelEffectOb& ob, bool destroyObjectAfterUse);

    std::size_t PoolSize() const { return pool.size(); }
    std::size_t RunningEffects() const { return effectInScene.size(); }
    static engine::Vector3 GetTarget(const CurrencyTravelEffectConfig& config);
    static engine::Vector3 GetStartForce(const CurrencyTravelEffectConfig& config);

private:
    engine::Coroutine IE_Entrance(std::vector<engine::Ref<CurrencyTravelEffectOb>> objects);

    std::vector<engine::Ref<CurrencyTravelEffectOb>> pool;
    std::vector<std::unique_ptr<CurrencyTravelEffect>> effectInScene;
    engine::ListenerId sceneListener_ = 0;
    static inline CurrencyTravelEffectManager* instance_ = nullptr;
};

} // namespace QuillPackage::CurrencyTravelEffectManager
