#pragma once
// Components that fill in a configuration and ask the manager for a burst: from a start point
// of their own, or from the middle of the screen to a counter.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "toolkit/CurrencyTravelEffectManager/CurrencyTravelEffect.h"

namespace engine {
class Canvas;
class Text;
class Transform;
} // namespace engine

namespace QuillPackage::CurrencyTravelEffectManager {

class CurrencyTravellerEfectStarter : public engine::Component {
    LF_COMPONENT(CurrencyTravellerEfectStarter)
public:
    engine::Ref<engine::Transform> startPosition;
    CurrencyTravelEffectConfig config;

    // `target` replaces the configuration's when given; the burst starts at `startpos`, or at
    // `startPosition` without one.
    void SendFx(engine::Transform* target = nullptr, engine::Transform* startpos = nullptr);
    void DEBUG_SendFx() { SendFx(); } // "SEND COINS"
};

class CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter : public engine::Component {
    LF_COMPONENT(CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter)
public:
    static CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter* Instance() { return instance_; }

    CurrencyTravelEffectConfig config;
    float timeForCoinsToReachDestination = 0.8f; // kept for authoring; the configuration's times rule
    engine::Ref<engine::Transform> middleOfTheScreenTransform;
    engine::Ref<engine::Transform> initialTarget;
    int initialIndex = 0;
    int initialAmount = 0;

    ~CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter() override;
    void Awake() override;

    // A zero `startpos` starts at the middle-of-screen transform; a negative index or count keeps
    // the configuration's. The counter and its values are taken for a later counting animation.
    void SendFx(engine::Transform* target, engine::Transform* parent, engine::Vector3 startpos,
                engine::Text* txt_counter, int initial_value, int final_value, int objectIndex,
                int effectCount, engine::Canvas* targetCanvas = nullptr);
    void DEBUG_SendFx(); // "SEND COINS"

private:
    static inline CurrencyTravellerFromMidleOfScreenToCoinsStaticEfectStarter* instance_ = nullptr;
};

} // namespace QuillPackage::CurrencyTravelEffectManager
