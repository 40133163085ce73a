/*
 * Turns authored JSON into a controller whose references are indexes, throwing at the first broken
 * field. Both entry points parse the text and pass its root to BuildController, which reads the
 * parameters, then each layer's states, default state and transitions, in that order because each
 * step looks up names stored by the ones before. Resolving names here lets Animator::Advance run
 * without string searches. One Reader goes through all steps and puts the source and the field's
 * path in front of each error. Keys that no step asks for are ignored without an error.
 */
#include "engine/anim/AnimatorController.h"

#include <string>

#include "engine/data/Json.h"

namespace engine {

// A linear search by exact, case-sensitive name. The loader refuses duplicate names, so the first
// match in a loaded layer is the sole one.
int AnimatorLayer::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

namespace {

using json = Json;

// Typed access to JSON members. Callers build the where path as they descend, so an error reads
// like "soldier.json: layers[0].states[1].length: must be above 0 seconds".
class Reader {
public:
    explicit Reader(std::string_view source) : source_(source) {}

    // Never returning is part of the contract: callers go on to use the checked value with no else
    // branch.
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw AnimatorControllerError(source_ + ": " + where + ": " + what);
    }

    // This is where an entry that is not an object gets rejected. Parameters, states, transitions
    // and conditions each read a required string first, so that check runs before their optional
    // members are looked up.
    const json& Member(const json& obj, const char* key, const std::string& where) const {
        if (!obj.is_object()) {
            Fail(where, "expected an object");
        }
        auto it = obj.find(key);
        if (it == obj.end()) {
            Fail(where, std::string("missing \"") + key + "\"");
        }
        return *it;
    }
    std::string String(const json& obj, const char* key, const std::string& where) const {
        const json& v = Member(obj, key, where);
        if (!v.is_string() || v.get<std::string>().empty()) {
            Fail(where + "." + key, "expected a non-empty string");
        }
        return v.get<std::string>();
    }
    // An absent key gives nullopt, which lets the caller choose a default. A key that is present
    // with another type fails instead of falling back to that default.
    std::optional<float> OptNumber(const json& obj, const char* key, const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end()) {
            return std::nullopt;
        }
        if (!it->is_number()) {
            Fail(where + "." + key, "expected a number");
        }
        return it->get<float>();
    }
    std::optional<bool> OptBool(const json& obj, const char* key, const std::string& where) const {
        auto it = obj.find(key);
        if (it == obj.end()) {
            return std::nullopt;
        }
        if (!it->is_boolean()) {
            Fail(where + "." + key, "expected true or false");
        }
        return it->get<bool>();
    }
    const json& Array(const json& obj, const char* key, const std::string& where, bool required) const {
        // Static because the function returns a reference; a local array would be gone by the time
        // the caller loops over it.
        static const json empty = json::array();
        auto it = obj.find(key);
        if (it == obj.end()) {
            if (required) {
                Fail(where, std::string("missing \"") + key + "\"");
            }
            return empty;
        }
        if (!it->is_array()) {
            Fail(where + "." + key, "expected a list");
        }
        return *it;
    }

private:
    // An owned copy: LoadAnimatorController passes a temporary string, which a view would outlive.
    std::string source_;
};

AnimatorParameterType ParameterType(const Reader& r, const std::string& type, const std::string& where) {
    if (type == "bool") {
        return AnimatorParameterType::Bool;
    }
    if (type == "float") {
        return AnimatorParameterType::Float;
    }
    if (type == "int") {
        return AnimatorParameterType::Int;
    }
    if (type == "trigger") {
        return AnimatorParameterType::Trigger;
    }
    // No return follows because Fail always throws.
    r.Fail(where, "unknown parameter type \"" + type + "\" (bool, float, int or trigger)");
}

// The parameter's type decides which modes are allowed, so the parameter is resolved first. For
// example, a condition with only a parameter name means "is true" for a bool and "is set" for a
// trigger, but is an error for a float or int, which must name a comparison.
AnimatorCondition ReadCondition(const Reader& r, const AnimatorController& c, const json& j,
                                const std::string& where) {
    AnimatorCondition cond;
    std::string name = r.String(j, "parameter", where);
    cond.parameter = c.FindParameter(name);
    if (cond.parameter < 0) {
        r.Fail(where + ".parameter", "no parameter named \"" + name + "\"");
    }
    AnimatorParameterType type = c.parameters[cond.parameter].type;
    std::string mode;
    // String refuses empty text, so from here on an empty mode can only mean that the key was
    // absent.
    if (j.contains("mode")) {
        mode = r.String(j, "mode", where);
    }
    // Read whatever the mode, so a value that is not a number fails even on a bool or trigger
    // condition, where it is otherwise unused.
    std::optional<float> value = r.OptNumber(j, "value", where);
    // Shared by the four comparisons. The type is tested before the value, so "greater" on a bool
    // reports the wrong parameter type even when the value is absent too.
    auto needValue = [&](AnimatorConditionMode m) {
        if (type != AnimatorParameterType::Float && type != AnimatorParameterType::Int) {
            r.Fail(where + ".mode",
                   "\"" + mode + "\" needs a float or int parameter, \"" + name + "\" is not one");
        }
        if (!value) {
            r.Fail(where, "mode \"" + mode + "\" needs a \"value\"");
        }
        cond.mode = m;
        cond.value = *value;
    };
    // Triggers must be handled before the empty mode is read as "true", or a plain trigger
    // condition would be refused as not being a bool.
    if (type == AnimatorParameterType::Trigger) {
        if (!mode.empty() && mode != "trigger") {
            r.Fail(where + ".mode", "a trigger condition takes no mode");
        }
        cond.mode = AnimatorConditionMode::Trigger;
    } else if (mode.empty() || mode == "true" || mode == "false") {
        if (type != AnimatorParameterType::Bool) {
            r.Fail(where + ".mode", "\"" + name + "\" is not a bool: give greater, less, equals or notEqual");
        }
        cond.mode = mode == "false" ? AnimatorConditionMode::False : AnimatorConditionMode::True;
    } else if (mode == "greater") {
        needValue(AnimatorConditionMode::Greater);
    } else if (mode == "less") {
        needValue(AnimatorConditionMode::Less);
    } else if (mode == "equals") {
        needValue(AnimatorConditionMode::Equals);
    } else if (mode == "notEqual") {
        needValue(AnimatorConditionMode::NotEqual);
    } else {
        r.Fail(where + ".mode", "unknown mode \"" + mode + "\"");
    }
    return cond;
}

} // namespace

namespace {

// The parse error as this reader words its errors: "broken.json: JSON: line 1, column 3: ...".
[[noreturn]] void FailJson(const Reader& r, const JsonError& error) {
    // The position is given only when the line is above 0; otherwise the message stands alone.
    r.Fail("JSON", error.line > 0 ? "line " + std::to_string(error.line) + ", column " +
                                        std::to_string(error.column) + ": " + error.message
                                  : error.message);
}

// Declared ahead so that both public functions can call it; the definition further down reopens
// the same unnamed namespace.
std::shared_ptr<const AnimatorController> BuildController(const json& root, const Reader& r);

} // namespace

std::shared_ptr<const AnimatorController> ParseAnimatorController(std::string_view text,
                                                                  std::string_view source) {
    Reader r(source);
    json root;
    // FailJson throws, so BuildController is reached only with a root that parsed.
    if (JsonError error; !ParseJson(text, root, error, source)) {
        FailJson(r, error);
    }
    return BuildController(root, r);
}

std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::filesystem::path& path) {
    Reader r(path.string());
    json root;
    if (JsonError error; !LoadJsonFile(path.string(), root, error)) {
        FailJson(r, error);
    }
    return BuildController(root, r);
}

namespace {

// The controller stays local until every check has passed. A throw part-way discards it, so
// callers get a complete controller or none.
std::shared_ptr<const AnimatorController> BuildController(const json& root, const Reader& r) {
    if (!root.is_object()) {
        r.Fail("root", "expected an object");
    }
    auto c = std::make_shared<AnimatorController>();
    if (root.contains("name")) {
        c->name = r.String(root, "name", "root");
    }

    const json& params = r.Array(root, "parameters", "root", false);
    for (size_t i = 0; i < params.size(); ++i) {
        std::string where = "parameters[" + std::to_string(i) + "]";
        AnimatorParameter p;
        p.name = r.String(params[i], "name", where);
        // Tested before the parameter is added, so it cannot match itself. Later lookups by name
        // depend on names being unique.
        if (c->FindParameter(p.name) >= 0) {
            r.Fail(where + ".name", "duplicate parameter \"" + p.name + "\"");
        }
        p.type = ParameterType(r, r.String(params[i], "type", where), where + ".type");
        // The default's JSON type is not matched against the parameter's type, since all values
        // are kept as floats: true on a float parameter gives 1, and 1 on a bool gives set.
        if (auto it = params[i].find("default"); it != params[i].end()) {
            if (it->is_boolean()) {
                p.defaultValue = it->get<bool>() ? 1.0f : 0.0f;
            } else if (it->is_number()) {
                p.defaultValue = it->get<float>();
            } else {
                r.Fail(where + ".default", "expected a number or true/false");
            }
        }
        c->parameters.push_back(std::move(p));
    }

    const json& layers = r.Array(root, "layers", "root", true);
    if (layers.empty()) {
        r.Fail("layers", "a controller needs at least one layer");
    }
    for (size_t li = 0; li < layers.size(); ++li) {
        std::string lw = "layers[" + std::to_string(li) + "]";
        const json& lj = layers[li];
        AnimatorLayer layer;
        layer.name = lj.contains("name") ? r.String(lj, "name", lw) : "Layer " + std::to_string(li);
        const json& states = r.Array(lj, "states", lw, true);
        // The default state index starts at 0 and Animator indexes the state list with it
        // unchecked, so each layer must have a first state.
        if (states.empty()) {
            r.Fail(lw + ".states", "a layer needs at least one state");
        }
        for (size_t si = 0; si < states.size(); ++si) {
            std::string sw = lw + ".states[" + std::to_string(si) + "]";
            AnimatorState s;
            s.name = r.String(states[si], "name", sw);
            if (layer.FindState(s.name) >= 0) {
                r.Fail(sw + ".name", "duplicate state \"" + s.name + "\"");
            }
            s.length = r.OptNumber(states[si], "length", sw).value_or(1.0f);
            // Animator::Advance divides by the length. The negated form would refuse NaN as well
            // as zero and negative values.
            if (!(s.length > 0)) {
                r.Fail(sw + ".length", "must be above 0 seconds");
            }
            s.loop = r.OptBool(states[si], "loop", sw).value_or(true);
            // Zero and negative speeds are accepted: zero freezes the state and a negative one
            // plays it backwards.
            s.speed = r.OptNumber(states[si], "speed", sw).value_or(1.0f);
            if (states[si].contains("speedParameter")) {
                s.speedParameter = r.String(states[si], "speedParameter", sw);
                int p = c->FindParameter(s.speedParameter);
                // Advance multiplies the playback rate by this value, and only float parameters
                // are allowed to drive it.
                if (p < 0 || c->parameters[p].type != AnimatorParameterType::Float) {
                    r.Fail(sw + ".speedParameter", "no float parameter named \"" + s.speedParameter + "\"");
                }
                s.speedParameterIndex = p;
            }
            layer.states.push_back(std::move(s));
        }
        // Looked up after the state loop so that it can name any state of the layer. When absent,
        // the index stays 0.
        if (lj.contains("defaultState")) {
            std::string name = r.String(lj, "defaultState", lw);
            layer.defaultState = layer.FindState(name);
            if (layer.defaultState < 0) {
                r.Fail(lw + ".defaultState", "no state named \"" + name + "\"");
            }
        }
        const json& transitions = r.Array(lj, "transitions", lw, false);
        // Split so that any-state transitions can go ahead of the rest, with authored order kept
        // within each group. Authored as idle to walking, any to hit, walking to idle, the list
        // becomes any to hit, idle to walking, walking to idle. Advance takes the first that
        // holds, so hit wins over both.
        std::vector<AnimatorTransition> fromAny, fromState;
        for (size_t ti = 0; ti < transitions.size(); ++ti) {
            std::string tw = lw + ".transitions[" + std::to_string(ti) + "]";
            const json& tj = transitions[ti];
            AnimatorTransition t;
            std::string from = r.String(tj, "from", tw);
            // The word "any" is taken before state names are searched and leaves the source at its
            // initial ANY_STATE.
            if (from != "any") {
                t.from = layer.FindState(from);
                // FindState's failure value equals ANY_STATE, so without this check a misspelt
                // source would turn into a transition from every state.
                if (t.from < 0) {
                    r.Fail(tw + ".from", "no state named \"" + from + "\" (or \"any\")");
                }
            }
            std::string to = r.String(tj, "to", tw);
            t.to = layer.FindState(to);
            if (t.to < 0) {
                r.Fail(tw + ".to", "no state named \"" + to + "\"");
            }
            const json& conds = r.Array(tj, "conditions", tw, false);
            for (size_t ci = 0; ci < conds.size(); ++ci) {
                t.conditions.push_back(
                    ReadCondition(r, *c, conds[ci], tw + ".conditions[" + std::to_string(ci) + "]"));
            }
            t.exitTime = r.OptNumber(tj, "exitTime", tw);
            t.canTransitionToSelf = r.OptBool(tj, "canTransitionToSelf", tw).value_or(false);
            // With neither, it would fire on the first Advance in its source state. An exit time
            // alone is enough for a transition from a named state.
            if (t.conditions.empty() && !t.exitTime) {
                r.Fail(tw, "a transition needs conditions or an exit time");
            }
            // An exit time alone does not do here, because it would be measured against whichever
            // state happens to be playing.
            if (t.from == AnimatorTransition::ANY_STATE && t.conditions.empty()) {
                r.Fail(tw, "a transition from any state needs conditions");
            }
            (t.from == AnimatorTransition::ANY_STATE ? fromAny : fromState).push_back(std::move(t));
        }
        layer.transitions = std::move(fromAny);
        // Transitions refer to states by index and nothing refers to a transition by its position,
        // so the reordering breaks no link. Error paths were already built from the authored
        // positions.
        layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
        c->layers.push_back(std::move(layer));
    }
    return c;
}

} // namespace

} // namespace engine
