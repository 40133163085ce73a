#pragma once
// The developer panel's values: typed fields (booleans, enumerations, integers, floats, 2-D and
// 3-D vectors) that the game's systems register by name and read when they need them. The
// panel (F1) edits them; every change is kept at once, as one JSON object, under the stored
// preference "DebugFields", so a tuned value survives a restart. A damaged stored value is
// ignored with a log line (the fields keep their defaults) and replaced at the next change.
//
// A field may also be bound to a live value through a getter and a setter (the time scale);
// such a field is shown and edited like the others but not kept.
//
//     DebugFields& fields = DebugFields::Get();
//     fields.AddFloat("Enemy health factor", 1.0f, 0.1f, 5.0f);
//     float factor = fields.GetFloat("Enemy health factor", 1.0f);

#include <functional>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace engine {

class DebugFields : public Service {
public:
    static constexpr const char* PREFERENCE_KEY = "DebugFields";

    enum class Kind { Bool, Enum, Int, Float, Vector2D, Vector3D };

    struct Field {
        std::string name;
        Kind kind = Kind::Bool;
        std::vector<std::string> options; // an enumeration's value names
        float min = 0, max = 0;           // the range of integers and floats (min == max: none)
        bool boolValue = false;
        int intValue = 0; // also an enumeration's index
        float floatValue = 0;
        Vector3 vectorValue{0, 0, 0}; // a 2-D vector uses x and y
        // Bound fields read and write a live value instead of their own.
        std::function<float()> get;
        std::function<void(float)> set;
        std::function<bool()> getBool;
        std::function<void(bool)> setBool;
        bool Bound() const { return get || getBool; }
    };

    // The current App's fields, read from the stored preferences on first use.
    static DebugFields& Get();
    DebugFields();

    // Registering a name again keeps the field (and its kept value); the first kind wins.
    void AddBool(const std::string& name, bool value);
    void AddEnum(const std::string& name, std::vector<std::string> options, int index);
    void AddInt(const std::string& name, int value, int min, int max);
    void AddFloat(const std::string& name, float value, float min, float max);
    void AddVector2(const std::string& name, Vector2 value);
    void AddVector3(const std::string& name, Vector3 value);
    void AddBoundFloat(const std::string& name, float min, float max, std::function<float()> get,
                       std::function<void(float)> set);
    void AddBoundBool(const std::string& name, std::function<bool()> get, std::function<void(bool)> set);

    // The value of a field, or `fallback` when there is none of that kind.
    bool GetBool(const std::string& name, bool fallback = false) const;
    int GetEnum(const std::string& name, int fallback = 0) const;
    int GetInt(const std::string& name, int fallback = 0) const;
    float GetFloat(const std::string& name, float fallback = 0) const;
    Vector2 GetVector2(const std::string& name, Vector2 fallback = {0, 0}) const;
    Vector3 GetVector3(const std::string& name, Vector3 fallback = {0, 0, 0}) const;

    // What the panel calls after it changed a field: clamps, applies a bound field, keeps the
    // values and tells OnChanged.
    void Changed(Field& field);
    void SetBool(const std::string& name, bool value);
    void SetFloat(const std::string& name, float value);

    std::vector<Field>& Fields() { return fields_; }
    Event<const Field&> OnChanged;

private:
    Field* Find(const std::string& name, Kind kind);
    const Field* Find(const std::string& name, Kind kind) const;
    Field& Add(Field field);
    void Apply(Field& field); // a kept value onto a newly registered field
    void Load();
    void Save() const;

    std::vector<Field> fields_;
    std::string stored_; // the kept JSON object, with values of fields not registered (yet)
};

} // namespace engine
