/*
 * Plays a shared, read-only controller for one object. Parameter values sit in params_ and each
 * layer's state index and time in layers_, both parallel to the controller's own lists and rebuilt
 * by SetController. Setters only write params_; states change through Play or through Advance,
 * which LateUpdate runs with the frame time. Without a controller, LayerCount gives 0 and Param
 * gives -1, which turns the other calls into no-ops or defaults.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/core/App.h"

namespace engine {

namespace {
// Gives GetCurrentStateName a string of static lifetime to return by reference when there is no
// state.
const std::string EMPTY;
}

// Clearing comes before the null check, so passing null also drops the old values and states.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    params_.clear();
    layers_.clear();
    if (!controller_) {
        return;
    }
    for (const AnimatorParameter& p : controller_->parameters) {
        params_.push_back(p.defaultValue);
    }
    for (const AnimatorLayer& l : controller_->layers) {
        layers_.push_back({l.defaultState, 0});
    }
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) {
        return;
    }
    // For layer -1 the range covers all layers. Otherwise first and last are equal, and the l <
    // LayerCount() test stops a number that is too high: layer 2 of two layers never gets indexed.
    int first = layer < 0 ? 0 : layer;
    int last = layer < 0 ? LayerCount() - 1 : layer;
    for (int l = first; l <= last && l < LayerCount(); ++l) {
        int s = controller_->layers[l].FindState(stateName);
        if (s >= 0) {
            layers_[l] = {s, normalizedTime};
            return;
        }
    }
}

void Animator::RestartCurrentState(int layer) {
    if (layer >= 0 && layer < LayerCount()) {
        layers_[layer].time = 0;
    }
}

// A wrong type gives the same -1 as an unknown name, so the setters and getters need just one
// test.
int Animator::Param(std::string_view name, AnimatorParameterType type) const {
    if (!controller_) {
        return -1;
    }
    int i = controller_->FindParameter(name);
    return i >= 0 && controller_->parameters[i].type == type ? i : -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, AnimatorParameterType::Bool); i >= 0) {
        params_[i] = value ? 1.0f : 0.0f;
    }
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, AnimatorParameterType::Float); i >= 0) {
        params_[i] = value;
    }
}
// Ints share the float array, so they are exact up to 16,777,216 in magnitude.
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, AnimatorParameterType::Int); i >= 0) {
        params_[i] = static_cast<float>(value);
    }
}
// The trigger stays set across frames until a transition that tests it fires, ResetTrigger clears
// it or the controller is replaced.
void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) {
        params_[i] = 1;
    }
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, AnimatorParameterType::Trigger); i >= 0) {
        params_[i] = 0;
    }
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Bool);
    return i >= 0 && params_[i] != 0;
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Float);
    return i >= 0 ? params_[i] : 0.0f;
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Int);
    return i >= 0 ? static_cast<int>(params_[i]) : 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
    int i = Param(name, AnimatorParameterType::Trigger);
    return i >= 0 && params_[i] != 0;
}
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// The pointer leads into the shared controller, so it must not be kept past a SetController call.
const AnimatorState* Animator::CurrentState(int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return nullptr;
    }
    return &controller_->layers[layer].states[layers_[layer].state];
}

int Animator::FindStateIndex(std::string_view stateName, int layer) const {
    if (layer < 0 || layer >= LayerCount()) {
        return -1;
    }
    const auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::GetCurrentStateIndex(int layer) const {
    return layer >= 0 && layer < LayerCount() ? layers_[static_cast<size_t>(layer)].state : -1;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    const AnimatorState* s = CurrentState(layer);
    return s ? s->name : EMPTY;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    const AnimatorState* s = CurrentState(layer);
    if (!s) {
        return 0;
    }
    // Play can store a time above 1, so a non-looped state is capped here too. A looped time of
    // 2.25 reads as 0.25.
    double t = layers_[layer].time;
    if (!s->loop) {
        return static_cast<float>(std::min(t, 1.0));
    }
    return static_cast<float>(t - std::floor(t));
}

float Animator::GetCurrentStateLength(int layer) const {
    const AnimatorState* s = CurrentState(layer);
    return s ? s->length : 0.0f;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    const AnimatorState* s = CurrentState(layer);
    return s && s->name == stateName;
}

bool Animator::HasState(std::string_view stateName) const {
    for (int l = 0; l < LayerCount(); ++l) {
        if (HasState(stateName, l)) {
            return true;
        }
    }
    return false;
}

bool Animator::HasState(std::string_view stateName, int layer) const {
    return layer >= 0 && layer < LayerCount() && controller_->layers[layer].FindState(stateName) >= 0;
}

int Animator::LayerCount() const {
    return controller_ ? static_cast<int>(controller_->layers.size()) : 0;
}

// All conditions must hold, and an empty list holds once the exit time is reached. The time
// compared is unwrapped, so an exit time of 2.5 on a looped state waits for two and a half plays.
bool Animator::ConditionsHold(const AnimatorTransition& t, const LayerState& layer) const {
    if (t.exitTime && layer.time < *t.exitTime) {
        return false;
    }
    for (const AnimatorCondition& c : t.conditions) {
        float v = params_[c.parameter];
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::True:
        case AnimatorConditionMode::Trigger:
            ok = v != 0;
            break;
        case AnimatorConditionMode::False:
            ok = v == 0;
            break;
        case AnimatorConditionMode::Greater:
            ok = v > c.value;
            break;
        case AnimatorConditionMode::Less:
            ok = v < c.value;
            break;
        case AnimatorConditionMode::Equals:
            ok = v == c.value;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = v != c.value;
            break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

void Animator::LateUpdate() {
    App& app = App::Get();
    Advance(unscaledTime ? app.UnscaledDeltaTime() : app.DeltaTime());
}

// Transitions are tested before time moves, so an exit time reached in this call fires in the next
// one. At most one transition fires per layer and call, and the state it enters still receives the
// whole deltaTime.
void Animator::Advance(float deltaTime) {
    if (!controller_) {
        return;
    }
    for (int l = 0; l < LayerCount(); ++l) {
        const AnimatorLayer& layer = controller_->layers[l];
        LayerState& ls = layers_[l];
        for (const AnimatorTransition& t : layer.transitions) {
            // Without the self check, an any-state transition on a bool that stays true would
            // restart its own target every frame and hold it near its start.
            bool fromHere = t.from == ls.state || (t.from == AnimatorTransition::ANY_STATE &&
                                                   (t.to != ls.state || t.canTransitionToSelf));
            if (!fromHere || !ConditionsHold(t, ls)) {
                continue;
            }
            // Triggers are cleared only once the whole transition is accepted, so a failed one
            // leaves them set. Layers share params_, so later layers no longer see a trigger used
            // here.
            for (const AnimatorCondition& c : t.conditions) {
                if (c.mode == AnimatorConditionMode::Trigger) {
                    params_[c.parameter] = 0;
                }
            }
            ls = {t.to, 0};
            break;
        }
        const AnimatorState& s = layer.states[ls.state];
        float rate = s.speed * speed;
        if (s.speedParameterIndex >= 0) {
            rate *= params_[s.speedParameterIndex];
        }
        // This relies on lengths being above 0, which the loader enforces. With length 0.8, rate 1
        // and a step of 0.4 seconds, the time grows by 0.5.
        ls.time += static_cast<double>(deltaTime) * rate / s.length;
        if (!s.loop) {
            ls.time = std::min(ls.time, 1.0);
        } else if (ls.time >= 1e6) {
            ls.time -= std::floor(ls.time); // keep precision on very long loops
        }
        // A negative rate plays backwards: a looped state at -0.25 continues from 0.75, while
        // others hold at 0.
        if (ls.time < 0) {
            ls.time = s.loop ? ls.time - std::floor(ls.time) : 0.0;
        }
    }
}

} // namespace engine
