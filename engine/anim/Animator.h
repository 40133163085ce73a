#pragma once
// Plays an animation controller on an object: keeps the parameters and, per layer, the current
// state and its normalised time (0 at the state's start, 1 at its end). Renderers read the state
// name and normalised time to pose procedural bodies; game code sets parameters and plays states.
//
// Each LateUpdate (after the game's Update, so parameters set this frame count at once), per
// layer: the first transition whose conditions hold fires (any-state transitions first), the
// triggers it tested are consumed, and the new state starts at normalised time 0; then the time
// advances by game time × state speed × speed parameter × animator speed ÷ state length. Looped
// states wrap, others stop at 1. Transitions are instant: there is no cross-fade to read.
// A disabled animator (SetEnabled(false)) stands still and fires no transitions. With
// `unscaledTime` it follows real time and so plays during a pause.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator : public Component {
    LF_COMPONENT(Animator)
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller) {
        SetController(std::move(controller));
    }

    // Resets parameters to their defaults and every layer to its default state at time 0.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& GetController() const { return controller_; }

    // Jumps to the state. Layer -1: the first layer that has it. An unknown state does nothing.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0);
    // Plays the layer's current state again from its start.
    void RestartCurrentState(int layer = 0);

    // Unknown parameter names, or a parameter of another type, are ignored (getters give 0/false).
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Empty when there is no controller or no such layer.
    const std::string& GetCurrentStateName(int layer = 0) const;
    float GetCurrentNormalizedTime(int layer = 0) const;
    // Seconds of one play of the current state at speed 1; 0 without a state.
    float GetCurrentStateLength(int layer = 0) const;
    bool IsInState(std::string_view stateName, int layer = 0) const;
    // The state's index in the layer (-1 when absent), and the current state's: for code that
    // asks after one state every frame and would otherwise compare its name each time.
    int FindStateIndex(std::string_view stateName, int layer = 0) const;
    int GetCurrentStateIndex(int layer = 0) const;
    // In any layer.
    bool HasState(std::string_view stateName) const;
    bool HasState(std::string_view stateName, int layer) const;
    int LayerCount() const;

    // Playback multiplier for every layer.
    float speed = 1;
    // Real time instead of game time: for screen transitions that play while the game is paused.
    bool unscaledTime = false;

    void LateUpdate() override;
    // Advances by `deltaTime` seconds of game time (what LateUpdate does with the frame time).
    void Advance(float deltaTime);

private:
    struct LayerState {
        int state = 0;
        double time = 0; // normalised, unwrapped
    };
    int Param(std::string_view name, AnimatorParameterType type) const;
    bool ConditionsHold(const AnimatorTransition& t, const LayerState& layer) const;
    const AnimatorState* CurrentState(int layer) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> params_;
    std::vector<LayerState> layers_;
};

} // namespace engine
