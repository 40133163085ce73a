#pragma once
// An authored animation controller: parameters, and per layer a set of named states with their
// lengths and the transitions between them. Shared and read-only; each Animator plays its own
// instance of it.
//
// Authored form (JSON, comments allowed):
//   {
//     "name": "Soldier",
//     "parameters": [ { "name": "isMoving", "type": "bool" },          // bool | float | int | trigger
//                     { "name": "moveSpeed", "type": "float", "default": 1 } ],
//     "layers": [ {
//       "name": "Base", "defaultState": "idle",                        // default: the first state
//       "states": [ { "name": "idle", "length": 1.0 },                 // seconds; loop defaults to true
//                   { "name": "walking", "length": 0.8, "speedParameter": "moveSpeed" },
//                   { "name": "hit", "length": 0.5, "loop": false, "speed": 1.5 } ],
//       "transitions": [
//         { "from": "idle", "to": "walking", "conditions": [ { "parameter": "isMoving" } ] },
//         { "from": "any", "to": "hit", "conditions": [ { "parameter": "isHitting", "mode": "true" } ] },
//         { "from": "hit", "to": "idle", "exitTime": 1.0 } ] } ]
//   }
// Condition modes: "true" / "false" (bools; "true" is the default), "greater" / "less" / "equals" /
// "notEqual" with a "value" (floats and ints), and for triggers none (the trigger is set).

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Bool, Float, Int, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultValue = 0; // bools and triggers: non-zero is set
};

struct AnimatorState {
    std::string name;
    float length = 1;             // seconds of one play at speed 1
    bool loop = true;             // looped states wrap their normalised time; others stop at 1
    float speed = 1;              // multiplier of this state's playback
    std::string speedParameter;   // float parameter that multiplies the speed too; empty for none
    int speedParameterIndex = -1; // its index in the controller's parameters, found at load
};

enum class AnimatorConditionMode { True, False, Greater, Less, Equals, NotEqual, Trigger };

struct AnimatorCondition {
    int parameter = 0; // index into the controller's parameters
    AnimatorConditionMode mode = AnimatorConditionMode::True;
    float value = 0;
};

struct AnimatorTransition {
    static constexpr int ANY_STATE = -1;
    int from = ANY_STATE; // state index in the layer, or ANY_STATE
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    std::optional<float> exitTime;    // normalised time of the source state the transition waits for
    bool canTransitionToSelf = false; // any-state transitions only: may restart the current state
};

struct AnimatorLayer {
    std::string name;
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorTransition> transitions; // tried in order, any-state ones first

    int FindState(std::string_view stateName) const;
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;

    int FindParameter(std::string_view parameterName) const;
};

// A broken controller file: the message names the file (or source) and the field.
class AnimatorControllerError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads an authored controller file. Throws AnimatorControllerError.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& path);
// Parses authored JSON text; `source` names it in error messages. Throws AnimatorControllerError.
std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  std::string_view source = "<text>");

} // namespace engine
