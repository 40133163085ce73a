/*
 * Turns a request for a currency burst into a configuration and hands it to the effect manager's
 * InstantiateEffect. Both starters write a call's arguments into their own stored `config` first,
 * so what one call sets remains as the default of the next. While the manager has no instance,
 * nothing is changed or sent.
 */
#include "toolkit/CurrencyTravelEffectManager/CurrencyTravelStarters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace QuillPackage::CurrencyTravelEffectManager {

void CurrencyTravellerEfectStarter::SendFx(engine::Transform* target, engine::Transform* startpos) {
    CurrencyTravelEffectManager* manager = CurrencyTravelEffectManager::Instance();
    if (!manager) {
        return;
    }
    if (target) {
        config.target = engine::Ref<engine::Transform>(target);
    }
    // With neither a `startpos` nor a `startPosition`, `config` keeps the position it already
    // holds, which may come from an earlier call.
    engine::Transform* from = startpos ? startpos : startPosition.Get();
    if (from) {
        config.startPosition = from->GetPosition();
    }
    manager->InstantiateEffect(config);
}

CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter::
    ~CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter::Awake() {
    instance_ = this;
    // Keeps the values as they stand at wake-up, since SendFx overwrites them in `config`.
    initialTarget = config.target;
    initialIndex = config.objectIndex;
    initialAmount = config.effectCount;
}

void CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter::SendFx(
    engine::Transform* target, engine::Transform* parent, engine::Vector3 startpos,
    engine::Text* /*txt_counter*/, int /*initial_value*/, int /*final_value*/, int objectIndex,
    int effectCount, engine::Canvas* targetCanvas) {
    CurrencyTravelEffectManager* manager = CurrencyTravelEffectManager::Instance();
    if (!manager) {
        return;
    }
    // Stored even when null, unlike the target and parent below: a call without a canvas clears
    // the previous one.
    config.targetCanvas = engine::Ref<engine::Canvas>(targetCanvas);
    if (target) {
        config.target = engine::Ref<engine::Transform>(target);
    }
    if (parent) {
        config.parent = engine::Ref<engine::Transform>(parent);
    }
    // The squared length is compared, so a vector shorter than about 0.00001 counts as zero.
    // Without a middle transform the vector itself is used.
    const bool zero = glm::dot(startpos, startpos) < 1e-10f;
    if (zero && middleOfTheScreenTransform) {
        config.startPosition = middleOfTheScreenTransform->GetPosition();
    } else {
        config.startPosition = startpos;
    }
    if (objectIndex >= 0) {
        config.objectIndex = objectIndex;
    }
    if (effectCount >= 0) {
        config.effectCount = effectCount;
    }
    // Replaces the authored `create` in the stored configuration, so it also holds for later
    // bursts sent straight from `config`.
    config.create = CurrencyTravelEffectType::RANDOM_DIRECTION;
    manager->InstantiateEffect(config);
}

// Asks for two bursts when a manager exists: `config` as it stands, then one through SendFx with a
// zero start and object index 1, which stays in `config`.
void CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter::DEBUG_SendFx() {
    if (CurrencyTravelEffectManager* manager = CurrencyTravelEffectManager::Instance()) {
        manager->InstantiateEffect(config);
    }
    SendFx(nullptr, nullptr, {0, 0, 0}, nullptr, 0, 0, 1, config.effectCount);
}

} // namespace QuillPackage::CurrencyTravelEffectManager
