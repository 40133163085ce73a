/*
 * Keeps the developer panel's named, typed values and stores the unbound ones as one JSON object
 * under a single preference. Loading only keeps the JSON text; each field takes its own value out
 * of it when it is added. A setter finds its field by name and kind, and Changed then clamps the
 * value, passes it to the bound callback or saves, and tells the listeners. Bound fields live with
 * their owner and are neither loaded nor saved here.
 */
#include "engine/platform/DebugFields.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/Preferences.h"

namespace engine {
namespace {

using nlohmann::json;

json ToJson(const DebugFields::Field& f) {
    switch (f.kind) {
    case DebugFields::Kind::Bool:
        return f.boolValue;
    case DebugFields::Kind::Enum:
        // An enum is kept by its option's text, so the choice survives reordering the options. The
        // index must be in range here, which Clamp sees to.
        return f.options.empty() ? json(f.intValue) : json(f.options[static_cast<std::size_t>(f.intValue)]);
    case DebugFields::Kind::Int:
        return f.intValue;
    case DebugFields::Kind::Float:
        return f.floatValue;
    case DebugFields::Kind::Vector2D:
        return json::array({f.vectorValue.x, f.vectorValue.y});
    case DebugFields::Kind::Vector3D:
        return json::array({f.vectorValue.x, f.vectorValue.y, f.vectorValue.z});
    }
    return nullptr;
}

// False when the kept value does not fit the field (a field that changed kind): it keeps its default.
bool FromJson(const json& v, DebugFields::Field& f) {
    switch (f.kind) {
    case DebugFields::Kind::Bool:
        if (!v.is_boolean()) {
            return false;
        }
        f.boolValue = v.get<bool>();
        return true;
    case DebugFields::Kind::Enum: {
        if (!v.is_string()) {
            return false;
        }
        // An option that has since been renamed or removed is not found, and the field keeps its
        // default.
        auto it = std::find(f.options.begin(), f.options.end(), v.get<std::string>());
        if (it == f.options.end()) {
            return false;
        }
        f.intValue = static_cast<int>(it - f.options.begin());
        return true;
    }
    case DebugFields::Kind::Int:
        // Only whole numbers fit an int: a kept 2.5 is refused, while the float case below accepts
        // a kept 2.
        if (!v.is_number_integer()) {
            return false;
        }
        f.intValue = v.get<int>();
        return true;
    case DebugFields::Kind::Float:
        if (!v.is_number()) {
            return false;
        }
        f.floatValue = v.get<float>();
        return true;
    case DebugFields::Kind::Vector2D:
    case DebugFields::Kind::Vector3D: {
        std::size_t n = f.kind == DebugFields::Kind::Vector2D ? 2 : 3;
        // The length must match exactly, so [1, 2] kept by a two-part field is refused once the
        // field has three parts, and no element past the end is read.
        if (!v.is_array() || v.size() != n ||
            !std::all_of(v.begin(), v.end(), [](const json& c) { return c.is_number(); })) {
            return false;
        }
        f.vectorValue.x = v[0].get<float>();
        f.vectorValue.y = v[1].get<float>();
        if (n == 3) {
            f.vectorValue.z = v[2].get<float>();
        }
        return true;
    }
    }
    return false;
}

// Brings a value into the range its field allows. With three options an enum index of 7 becomes 2,
// and with none it becomes 0. For numbers, limits count only when min is below max, so equal
// bounds mean no limit. Bools and vectors pass unchanged.
void Clamp(DebugFields::Field& f) {
    if (f.kind == DebugFields::Kind::Enum) {
        f.intValue = std::clamp(f.intValue, 0, std::max(0, static_cast<int>(f.options.size()) - 1));
    } else if (f.min < f.max) {
        if (f.kind == DebugFields::Kind::Int) {
            f.intValue = std::clamp(f.intValue, static_cast<int>(f.min), static_cast<int>(f.max));
        } else if (f.kind == DebugFields::Kind::Float) {
            f.floatValue = std::clamp(f.floatValue, f.min, f.max);
        }
    }
}

} // namespace

DebugFields& DebugFields::Get() {
    App& app = App::Get();
    if (auto* fields = app.GetService<DebugFields>()) {
        return *fields;
    }
    // The first call for an App creates the service, and its constructor loads the kept values
    // before any field can be added.
    return app.EmplaceService<DebugFields>();
}

DebugFields::DebugFields() {
    Load();
}

void DebugFields::Load() {
    Preferences& prefs = Preferences::Current();
    if (!prefs.HasKey(PREFERENCE_KEY)) {
        return;
    }
    std::string text = prefs.GetString(PREFERENCE_KEY);
    // The false argument makes the parser return a discarded value on bad text instead of
    // throwing, so a damaged preference costs only the kept values.
    json parsed = json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::Warning(std::string("the developer panel's values (preference \"") + PREFERENCE_KEY + "\" in " +
                     prefs.FilePath().string() + ") are not a JSON object; they are ignored");
        return;
    }
    // From here on stored_ is either empty or the text of a JSON object. The fields are not
    // registered yet, so nothing can be applied now.
    stored_ = parsed.dump();
}

void DebugFields::Save() const {
    // Starting from the loaded text keeps the values of fields not added in this run. With
    // {"A":1,"B":2} loaded and only A registered, now 5, the result is {"A":5,"B":2}.
    json all = stored_.empty() ? json::object() : json::parse(stored_, nullptr, false);
    if (!all.is_object()) {
        all = json::object();
    }
    for (const Field& f : fields_) {
        if (!f.Bound()) {
            all[f.name] = ToJson(f);
        }
    }
    Preferences::Current().SetString(PREFERENCE_KEY, all.dump());
}

void DebugFields::Apply(Field& field) {
    if (stored_.empty() || field.Bound()) {
        return;
    }
    json all = json::parse(stored_, nullptr, false);
    if (!all.is_object() || !all.contains(field.name)) {
        return;
    }
    // The kept value is read into a copy, so one that does not fit leaves the field exactly as it
    // was added.
    Field kept = field;
    if (FromJson(all[field.name], kept)) {
        // The range comes from the code, not the store, and may have narrowed since: a kept 50 in
        // a field now limited to 0 to 10 becomes 10.
        Clamp(kept);
        field = kept;
    } else {
        Log::Warning("the developer panel's kept value of \"" + field.name +
                     "\" does not fit the field; it is ignored");
    }
}

// The first field of a name wins, whatever its kind: a later Add returns the existing one and
// drops the new default, range, options and callbacks. This lets several callers register the same
// field without resetting it.
DebugFields::Field& DebugFields::Add(Field field) {
    for (Field& f : fields_) {
        if (f.name == field.name) {
            return f;
        }
    }
    Clamp(field);
    // Applied after the default is clamped, so the field is valid whether or not a kept value
    // replaces it.
    Apply(field);
    fields_.push_back(std::move(field));
    return fields_.back();
}

void DebugFields::AddBool(const std::string& name, bool value) {
    Field f;
    f.name = name;
    f.kind = Kind::Bool;
    f.boolValue = value;
    Add(std::move(f));
}

void DebugFields::AddEnum(const std::string& name, std::vector<std::string> options, int index) {
    Field f;
    f.name = name;
    f.kind = Kind::Enum;
    f.options = std::move(options);
    // An index outside the options is brought into range by Add.
    f.intValue = index;
    Add(std::move(f));
}

void DebugFields::AddInt(const std::string& name, int value, int min, int max) {
    Field f;
    f.name = name;
    f.kind = Kind::Int;
    f.intValue = value;
    f.min = static_cast<float>(min);
    f.max = static_cast<float>(max);
    Add(std::move(f));
}

void DebugFields::AddFloat(const std::string& name, float value, float min, float max) {
    Field f;
    f.name = name;
    f.kind = Kind::Float;
    f.floatValue = value;
    f.min = min;
    f.max = max;
    Add(std::move(f));
}

void DebugFields::AddVector2(const std::string& name, Vector2 value) {
    Field f;
    f.name = name;
    f.kind = Kind::Vector2D;
    f.vectorValue = {value.x, value.y, 0};
    Add(std::move(f));
}

void DebugFields::AddVector3(const std::string& name, Vector3 value) {
    Field f;
    f.name = name;
    f.kind = Kind::Vector3D;
    f.vectorValue = value;
    Add(std::move(f));
}

// The current value is not read here; GetFloat asks the callback each time.
void DebugFields::AddBoundFloat(const std::string& name, float min, float max, std::function<float()> get,
                                std::function<void(float)> set) {
    Field f;
    f.name = name;
    f.kind = Kind::Float;
    f.min = min;
    f.max = max;
    f.get = std::move(get);
    f.set = std::move(set);
    Add(std::move(f));
}

void DebugFields::AddBoundBool(const std::string& name, std::function<bool()> get,
                               std::function<void(bool)> set) {
    Field f;
    f.name = name;
    f.kind = Kind::Bool;
    f.getBool = std::move(get);
    f.setBool = std::move(set);
    Add(std::move(f));
}

// Name and kind must both match. Asking for a float by the name of a bool finds nothing, so
// getters return their fallback and setters do nothing.
DebugFields::Field* DebugFields::Find(const std::string& name, Kind kind) {
    for (Field& f : fields_) {
        if (f.name == name && f.kind == kind) {
            return &f;
        }
    }
    return nullptr;
}

const DebugFields::Field* DebugFields::Find(const std::string& name, Kind kind) const {
    // The cast only shares the search above, which changes nothing.
    return const_cast<DebugFields*>(this)->Find(name, kind);
}

bool DebugFields::GetBool(const std::string& name, bool fallback) const {
    const Field* f = Find(name, Kind::Bool);
    if (!f) {
        return fallback;
    }
    // A bound field asks its owner on each read, so changes made elsewhere are seen; boolValue
    // holds only what was last set through the panel's own path.
    return f->getBool ? f->getBool() : f->boolValue;
}
int DebugFields::GetEnum(const std::string& name, int fallback) const {
    const Field* f = Find(name, Kind::Enum);
    return f ? f->intValue : fallback;
}
int DebugFields::GetInt(const std::string& name, int fallback) const {
    const Field* f = Find(name, Kind::Int);
    return f ? f->intValue : fallback;
}
float DebugFields::GetFloat(const std::string& name, float fallback) const {
    const Field* f = Find(name, Kind::Float);
    if (!f) {
        return fallback;
    }
    return f->get ? f->get() : f->floatValue;
}
Vector2 DebugFields::GetVector2(const std::string& name, Vector2 fallback) const {
    const Field* f = Find(name, Kind::Vector2D);
    return f ? Vector2{f->vectorValue.x, f->vectorValue.y} : fallback;
}
Vector3 DebugFields::GetVector3(const std::string& name, Vector3 fallback) const {
    const Field* f = Find(name, Kind::Vector3D);
    return f ? f->vectorValue : fallback;
}

// The steps run in this order so that the callback, the store and the listeners all get the
// clamped value: setting 12 on a field limited to 0 to 10 delivers 10 to each. Listeners come last
// and find the change already in effect.
void DebugFields::Changed(Field& field) {
    Clamp(field);
    if (field.set) {
        field.set(field.floatValue);
    } else if (field.setBool) {
        field.setBool(field.boolValue);
    } else {
        // Each change to an unbound field writes the whole object again, not just the one value.
        Save();
    }
    OnChanged.Invoke(field);
}

void DebugFields::SetBool(const std::string& name, bool value) {
    if (Field* f = Find(name, Kind::Bool)) {
        // There is no test for an equal value, so setting the same one again still runs the
        // callback or the save, and the listeners.
        f->boolValue = value;
        Changed(*f);
    }
}

void DebugFields::SetFloat(const std::string& name, float value) {
    if (Field* f = Find(name, Kind::Float)) {
        // For a bound field this is only the carrier that Changed clamps and hands to the
        // callback.
        f->floatValue = value;
        Changed(*f);
    }
}

} // namespace engine
