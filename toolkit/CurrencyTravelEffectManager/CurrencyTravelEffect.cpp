/*
 * Flies bursts of pooled objects from a start point to a target. InstantiateEffect builds a burst,
 * whose constructor takes objects from the manager's pool or clones them, and then configures a
 * flight on each object. Two coroutines drive a flight: one moves the object each frame, the other
 * waits out the drift and then switches it to the curve. An arrival travels back from the
 * behaviour to its burst and on to the manager, which pools or destroys the object and frees the
 * burst once its list is empty. The manager owns the bursts, so the dad pointers are valid only
 * until that point.
 */
#include "toolkit/CurrencyTravelEffectManager/CurrencyTravelEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/random/Random.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace QuillPackage::CurrencyTravelEffectManager {
namespace {

constexpr float ENTRANCE_STEP = 0.075f; // scaled seconds between two objects' "In" triggers
constexpr float PLACEMENT_SPREAD = 100; // the burst appears within this of the start, per axis

engine::Vector3 DrawBetween(const engine::Vector3& a, const engine::Vector3& b) {
    return {engine::VisualRandom::Range(a.x, b.x), engine::VisualRandom::Range(a.y, b.y),
            engine::VisualRandom::Range(a.z, b.z)};
}

// The offsets are drawn per axis, so objects fill a square: a start of (500, 300) gives x from 400
// to 600 and y from 200 to 400. The start's z is dropped.
engine::Vector3 Placed(const engine::Vector3& position) {
    float r1 = engine::VisualRandom::Range(-PLACEMENT_SPREAD, PLACEMENT_SPREAD);
    float r2 = engine::VisualRandom::Range(-PLACEMENT_SPREAD, PLACEMENT_SPREAD);
    return {position.x + r1, position.y + r2, 0};
}

bool IsUiRect(const engine::Transform* t) {
    return t && t->GetGameObject().GetComponent<engine::RectTransform>() != nullptr;
}

} // namespace

// [SECTION] the objects and their flight

void CurrencyTravelEffectBehaviour::SetConfigurations(CurrencyTravelEffect* burst, float delay,
                                                      engine::Vector3 targetPoint, float follow,
                                                      engine::Vector3 tangentePoint, float tangenteMultiply,
                                                      engine::Vector3 force, bool limited,
                                                      bool destroyObjectAfterUse) {
    limitedPosition = limited;
    dad = burst;
    target = targetPoint;
    startForce = force;
    followTime = follow;
    tanMultiply = tangenteMultiply;
    destroyAfterUse = destroyObjectAfterUse;
    StartCoroutine(Move());
    velocity = startForce;
    movement = Movement::Drift;
    // Tests the member, not the burst parameter: an arrival inside Move has already cleared dad
    // through ResetBehaviour, and the burst may be gone with it.
    if (dad && dad->tanType == CurrencyTravelTangentePoint::FIXED) {
        tangente = tangentePoint * tanMultiply;
    }
    StartCoroutine(DelayToTarget(delay));
}

engine::Coroutine CurrencyTravelEffectBehaviour::DelayToTarget(float delay) {
    co_await engine::Seconds{delay};
    // The curve begins where the drift ended, so the position is read only after the wait.
    startLocal = GetTransform().GetPosition();
    StartContinuosFollow();
    movement = Movement::Follow;
}

void CurrencyTravelEffectBehaviour::StartContinuosFollow() {
    local = 0;
    if (dad && dad->tanType == CurrencyTravelTangentePoint::FIXED) {
        return;
    }
    engine::Vector3 p = GetTransform().GetPosition();
    // A positive multiplier scales the whole point, not just the offset: position 100 with
    // velocity 300 gives 400 at 1 and 200 at 0.5. Otherwise the midpoint is used, which makes the
    // path a straight line at even speed.
    tangente = tanMultiply > 0 ? (p + velocity) * tanMultiply : (p + target) * 0.5f;
}

void CurrencyTravelEffectBehaviour::Step() {
    engine::Transform& t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    if (movement == Movement::Drift) {
        t.SetPosition(t.GetPosition() + velocity * dt);
    } else if (movement == Movement::Follow) {
        const float l = local;
        // The weights always add up to 1: halfway, at l = 0.5, they are 0.25 start, 0.5 tangente
        // and 0.25 target. At l = 1 the first two vanish and the object sits exactly on the
        // target.
        t.SetPosition(startLocal * ((1 - l) * (1 - l)) + tangente * (2 * l * (1 - l)) + target * (l * l));
        // Advances after the position was set, so the first following step still draws the start.
        // With a followTime of 0.8 a frame of 0.016 s adds 0.02; a followTime of zero or less
        // jumps to the end on the next step.
        local = followTime > 0 ? std::min(l + dt / followTime, 1.0f) : 1.0f;
    }
}

engine::Coroutine CurrencyTravelEffectBehaviour::Move() {
    for (;;) {
        engine::Transform& t = GetTransform();
        // Checked before the step, so an object that reaches the target in one frame is collected
        // on the next. Drifting within this distance counts as an arrival too.
        if (glm::distance(t.GetPosition(), target) <= ARRIVAL_DISTANCE) {
            if (dad) {
                if (auto* ob = GetGameObject().GetComponent<CurrencyTravelEffectOb>()) {
                    dad->RemoveEffect(*ob); // may destroy this burst, so nothing of it is touched after
                }
            }
            co_return;
        }
        Step();
        // An object exactly on its target is not clamped. Without this exception a target outside
        // the limits would be unreachable, as each frame would pull the object back and the flight
        // would never end.
        if (limitedPosition && dad && glm::distance(t.GetPosition(), target) > 1e-5f) {
            engine::Vector3 p = t.GetPosition();
            t.SetPosition(glm::clamp(p, dad->minPosition, dad->maxPosition));
        }
        co_await engine::EndOfFrame{};
    }
}

void CurrencyTravelEffectBehaviour::ResetBehaviour() {
    // An object can arrive while still drifting; stopping the pending DelayToTarget keeps it from
    // switching a pooled object to Follow later. destroyAfterUse is left alone, since
    // SetConfigurations writes it for each flight.
    StopAllCoroutines();
    movement = Movement::None;
    target = startLocal = tangente = velocity = startForce = {0, 0, 0};
    local = followTime = 0;
    tanMultiply = 1;
    limitedPosition = false;
    dad = nullptr;
}

CurrencyTravelEffect::CurrencyTravelEffect(const CurrencyTravelEffectConfig& config,
                                           CurrencyTravelEffectManager& manager)
    : type(config.create), follow(config.follow), tanType(config.tangente), minPosition(config.minPosition),
      maxPosition(config.maxPosition), manager_(manager) {
    effectObjects = manager.GetEffectObjects(config.objectIndex, config.startPosition, config.startRotation,
                                             config.effectCount, config.parent.Get());
}

// Takes the object off the burst's list, resets its flight and hands it to the manager. The
// destroy flag is read first because the object may be gone after the handover.
void CurrencyTravelEffect::RemoveEffect(CurrencyTravelEffectOb& ob) {
    auto it = std::find_if(effectObjects.begin(), effectObjects.end(),
                           [&ob](const engine::Ref<CurrencyTravelEffectOb>& r) { return r.Get() == &ob; });
    if (it != effectObjects.end()) {
        effectObjects.erase(it);
    }
    bool destroy = false;
    if (auto* behaviour = ob.GetGameObject().GetComponent<CurrencyTravelEffectBehaviour>()) {
        destroy = behaviour->destroyAfterUse;
        behaviour->ResetBehaviour();
    }
    manager_.AddEffectObjectToPool(ob, destroy);
    if (effectObjects.empty()) {
        // This deletes the burst itself, so it has to stay the last statement.
        manager_.RemoveEffect(this);
    }
}

// [SECTION] the manager and its pools per kind

CurrencyTravelEffectManager::CurrencyTravelEffectManager(const CurrencyTravelEffectManager& other)
    : Component(other), effectReferenceList(other.effectReferenceList), objectIndex(other.objectIndex) {}

CurrencyTravelEffectManager::~CurrencyTravelEffectManager() {
    // Cleared only by the holder, so the end of a duplicate leaves the first instance reachable.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void CurrencyTravelEffectManager::Awake() {
    // The first instance wins; a later one removes only its own component, not its game object.
    if (instance_ && instance_ != this) {
        engine::Destroy(this);
        return;
    }
    instance_ = this;
    engine::App::Get().DontDestroyOnLoad(GetGameObject());
}

void CurrencyTravelEffectManager::Start() {
    if (instance_ != this) {
        return;
    }
    // A new scene took the objects of the old one with it.
    sceneListener_ = engine::App::Get().Scenes().OnSceneLoaded.Subscribe([this](const engine::SceneInfo&) {
        pool.clear();
        effectInScene.clear();
    });
}

void CurrencyTravelEffectManager::OnDestroy() {
    if (sceneListener_) {
        engine::App::Get().Scenes().OnSceneLoaded.Unsubscribe(sceneListener_);
        sceneListener_ = 0;
    }
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void CurrencyTravelEffectManager::InstantiateEffect(const CurrencyTravelEffectConfig& config) {
    // GetEffectObjects indexes the template list and dereferences the entry without checks of its
    // own, so a bad index or an empty slot has to stop here.
    if (config.objectIndex < 0 || config.objectIndex >= static_cast<int>(effectReferenceList.size()) ||
        !effectReferenceList[static_cast<std::size_t>(config.objectIndex)]) {
        return;
    }
    auto effect = std::make_unique<CurrencyTravelEffect>(config, *this);
    CurrencyTravelEffect* burst = effect.get();
    // Registered before any flight starts: if all objects arrive at once, RemoveEffect must
    // already find the burst in this list to free it.
    effectInScene.push_back(std::move(effect));
    // Worked out once per burst, so a target that moves later is not followed.
    const engine::Vector3 target = GetTarget(config);
    // A copy: an object that starts on its target arrives at once and leaves the list.
    std::vector<engine::Ref<CurrencyTravelEffectOb>> objects = burst->effectObjects;
    for (const engine::Ref<CurrencyTravelEffectOb>& ref : objects) {
        CurrencyTravelEffectOb* ob = ref.Get();
        if (!ob) {
            continue;
        }
        auto* behaviour = ob->GetGameObject().GetComponent<CurrencyTravelEffectBehaviour>();
        if (!behaviour) {
            behaviour = &ob->GetGameObject().AddComponent<CurrencyTravelEffectBehaviour>();
        }
        // CONTINUOUS gives all objects the maximum times, by default 0.4 s of drift and 0.8 s of
        // curve. The other type draws both times per object, which spreads out the arrivals.
        bool fixedTimes = config.follow == CurrencyTravelFollowType::CONTINUOUS;
        float delay = fixedTimes ? config.maxDelayTime
                                 : engine::VisualRandom::Range(config.minDelayTime, config.maxDelayTime);
        float followTime = fixedTimes
                               ? config.maxFollowTime
                               : engine::VisualRandom::Range(config.minFollowTime, config.maxFollowTime);
        behaviour->SetConfigurations(burst, delay, target, followTime, config.tangentePoint,
                                     config.tangenteMultiply, GetStartForce(config), config.limitedPosition,
                                     config.destroyObjectAfterUse);
    }
}

std::vector<engine::Ref<CurrencyTravelEffectOb>>
CurrencyTravelEffectManager::GetEffectObjects(int objectIndexToUse, engine::Vector3 position,
                                              engine::Quaternion rotation, int count,
                                              engine::Transform* dadObject) {
    objectIndex = objectIndexToUse;
    std::vector<engine::Ref<CurrencyTravelEffectOb>> out;
    engine::Transform* parent = dadObject ? dadObject : &GetTransform();
    // Reuses pooled objects of the wanted kind and drops entries whose object has been destroyed.
    // Entries of other kinds stay for later bursts.
    for (auto it = pool.begin(); static_cast<int>(out.size()) < count && it != pool.end();) {
        CurrencyTravelEffectOb* ob = it->Get();
        if (!ob) {
            it = pool.erase(it);
            continue;
        }
        if (ob->id != objectIndexToUse) {
            ++it;
            continue;
        }
        engine::Transform& t = ob->GetTransform();
        t.SetParent(parent, false);
        t.SetPosition(Placed(position));
        t.SetRotation(rotation);
        ob->GetGameObject().SetActive(true);
        out.push_back(*it);
        it = pool.erase(it);
    }
    const engine::ObjectTemplate* source = effectReferenceList[static_cast<std::size_t>(objectIndexToUse)];
    // Clones only the shortfall: with a count of 10 and 4 reused objects, 6 are made.
    while (static_cast<int>(out.size()) < count) {
        engine::GameObject& clone =
            engine::App::Get().Instantiate(source->Root(), Placed(position), rotation, parent);
        clone.SetActive(true);
        auto* ob = clone.GetComponent<CurrencyTravelEffectOb>();
        if (!ob) {
            ob = &clone.AddComponent<CurrencyTravelEffectOb>();
        }
        // The id is what the pool search above matches when this object is reused.
        ob->id = objectIndexToUse;
        ob->index = objectIndexToUse;
        out.emplace_back(ob);
    }
    // The coroutine takes its own copy of the list, because it keeps running after this call has
    // returned.
    StartCoroutine(IE_Entrance(out));
    return out;
}

engine::Coroutine
CurrencyTravelEffectManager::IE_Entrance(std::vector<engine::Ref<CurrencyTravelEffectOb>> objects) {
    for (const engine::Ref<CurrencyTravelEffectOb>& ob : objects) {
        if (ob) {
            if (auto* animator = ob->GetGameObject().GetComponent<engine::Animator>()) {
                animator->SetTrigger("In");
            }
        }
        // Waits even when an object is gone or has no animator, so the rhythm holds: the tenth
        // trigger comes after 9 x 0.075 = 0.675 s.
        co_await engine::Seconds{ENTRANCE_STEP};
    }
}

void CurrencyTravelEffectManager::RemoveEffect(CurrencyTravelEffect* effect) {
    effectInScene.erase(std::remove_if(effectInScene.begin(), effectInScene.end(),
                                       [effect](const auto& e) { return e.get() == effect; }),
                        effectInScene.end());
}

void CurrencyTravelEffectManager::AddEffectObjectToPool(CurrencyTravelEffectOb& ob,
                                                        bool destroyObjectAfterUse) {
    // Invoked once per object, not per burst, and before the object is destroyed or deactivated.
    OnEffectObReachedDestination.Invoke(ob.index);
    if (destroyObjectAfterUse) {
        engine::Destroy(&ob.GetGameObject());
    } else {
        pool.emplace_back(&ob);
        ob.GetGameObject().SetActive(false);
    }
}

engine::Vector3 CurrencyTravelEffectManager::GetTarget(const CurrencyTravelEffectConfig& config) {
    const engine::Transform* target = config.target.Get();
    if (!target) {
        return {0, 0, 0};
    }
    // Target and objects may live in different spaces, so the target is converted into the space
    // of the objects. A config without a parent counts as world space.
    const bool uiTarget = IsUiRect(target);
    const bool uiParent = IsUiRect(config.parent.Get());
    engine::Camera* camera = engine::Camera::Main();
    if (uiTarget && !uiParent) {
        return camera ? camera->ScreenToWorldPoint(target->GetPosition()) : target->GetPosition();
    }
    if (!uiTarget && uiParent && camera) {
        // Viewport coordinates are fractions of the view: (0.5, 0.25) on a 1920 x 1080 screen
        // becomes (960, 270).
        engine::Vector3 v = camera->WorldToViewportPoint(target->GetPosition());
        return {v.x * static_cast<float>(engine::Screen::Width()),
                v.y * static_cast<float>(engine::Screen::Height()), 0};
    }
    return target->GetPosition();
}

engine::Vector3 CurrencyTravelEffectManager::GetStartForce(const CurrencyTravelEffectConfig& config) {
    switch (config.create) {
    case CurrencyTravelEffectType::RANDOM_DIRECTION:
        return DrawBetween(config.minStartForce, config.maxStartForce);
    case CurrencyTravelEffectType::FIXED_DIRECTION:
        // The fixed direction uses the maximum force alone; minStartForce matters only for the
        // random type.
        return config.maxStartForce;
    }
    return {0, 0, 0};
}

} // namespace QuillPackage::CurrencyTravelEffectManager
