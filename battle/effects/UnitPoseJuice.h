#pragma once
// Poses a unit's toy body from its animator, since bodies are rigid primitives rather than
// skinned meshes: a bounce and sway while "walking", a lunge while "hit" plays. Presentation
// only; it stops when the animator is switched off (death), leaving the body to the ragdoll.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Animator;
struct AnimatorController;
class Transform;
} // namespace engine

namespace lanefront {

class UnitPoseJuice : public engine::Component {
    LF_COMPONENT(UnitPoseJuice)
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Transform> body;   // bounces and leans
    engine::Ref<engine::Transform> weapon; // thrusts forward on a strike
    float bounceHeight = 0.08f;            // metres at the top of a step
    float swayDegrees = 6;                 // side to side per step
    float lungeDegrees = 14;               // forward lean at the strike

    void Start() override;
    void LateUpdate() override;

private:
    engine::Vector3 bodyRest_{0, 0, 0};
    engine::Vector3 weaponRest_{0, 0, 0};
    bool rested_ = false;
    // The controller's "walking" and "hit" state indices, looked up once per controller.
    const engine::AnimatorController* statesOf_ = nullptr;
    int walkState_ = -1, hitState_ = -1;
};

} // namespace lanefront
