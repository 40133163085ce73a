#pragma once
// Reading authored values into C++ fields, with errors that say where.
//
// A data asset (or a nested record) reads its fields from an ObjectReader:
//     reader.Required("health", health);               // an error when missing
//     reader.Optional("speed", speed, 3.5f);           // the fallback when missing
//     reader.Optional("levels", levels);               // keeps the current value when missing
// Supported field types: bool, int, std::int64_t, float, double, std::string, enums with
// LF_ENUM_NAMES (by name), Vector2/3/4, Vector2Int/3Int and Color (arrays; a colour may also
// be "#RRGGBB" or "#RRGGBBAA"), Quaternion (Euler degrees), std::vector of any of these, nested
// records (a class with `void Read(ObjectReader&)`, or one registered with its fields in the
// ComponentRegistry), `const T*` to a data asset by id, `const ObjectTemplate*` to a template
// by id, and Ref<GameObject>/Ref<Transform>/Ref<SomeComponent> to an object of the same
// template or scene by path. JSON null sets a reference to none.
//
// References are filled in a later pass, once everything they can point to exists. Don't
// resize a list after reading it: the pending reference keeps the element's address.
//
// Every member of an object must be read (or named with Ignore); the rest are reported as
// unknown fields, so a misspelt key never passes silently.
//
// A type of your own gets a reader by declaring `bool ReadValue(const engine::DataCursor&, T&)`
// in its namespace.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/DataAsset.h"
#include "engine/data/DataError.h"
#include "engine/data/EnumNames.h"
#include "engine/data/JsonFwd.h"
#include "engine/math/Math.h"

namespace engine {

class AssetDatabase;
class ComponentRegistry;
class ObjectTemplate;

// Fills a reference field once its target is known; false when the target is of another kind.
using AssetAssignFn = bool (*)(const DataAsset& asset, void* slot);
using ObjectAssignFn = bool (*)(GameObject& object, void* slot);

// "UnitInfoData" for game::UnitInfoData: the name a message gives a C++ type.
std::string ShortTypeName(const std::type_info& type);

// What one load (of a folder, a document, a scene build) reads into: where errors go, the
// current location for messages, and the references still to resolve.
class ReadContext {
public:
    explicit ReadContext(std::vector<DataError>& errors, const ComponentRegistry* records = nullptr)
        : errors_(errors), records_(records) {}

    void SetLocation(std::string file, std::string subject) {
        file_ = std::move(file);
        subject_ = std::move(subject);
    }
    const std::string& File() const { return file_; }
    const std::string& Subject() const { return subject_; }
    // A DataError at the current location.
    DataError At(std::string field, std::string message) const {
        return {file_, 0, 0, subject_, std::move(field), std::move(message)};
    }
    void AddError(std::string field, std::string message) {
        errors_.push_back(At(std::move(field), std::move(message)));
    }
    std::vector<DataError>& Errors() { return errors_; }
    size_t ErrorCount() const { return errors_.size(); }
    const ComponentRegistry* Records() const { return records_; }

    struct AssetFixup {
        std::string id;
        void* slot;
        AssetAssignFn assign;
        std::string expected; // type name for messages
        DataError where;
    };
    struct TemplateFixup {
        std::string id;
        const ObjectTemplate** slot;
        DataError where;
    };
    struct ObjectFixup {
        std::string path;
        void* slot;
        ObjectAssignFn assign;
        std::string expected;
        DataError where;
    };
    void DeferAsset(std::string id, void* slot, AssetAssignFn assign, std::string expected,
                    std::string field) {
        assetFixups.push_back({std::move(id), slot, assign, std::move(expected), At(std::move(field), {})});
    }
    void DeferTemplate(std::string id, const ObjectTemplate** slot, std::string field) {
        templateFixups.push_back({std::move(id), slot, At(std::move(field), {})});
    }
    // Reports an error when object references make no sense here (in a data asset).
    bool DeferObject(std::string path, void* slot, ObjectAssignFn assign, std::string expected,
                     std::string field);
    void SetInDocument(bool inDocument) { inDocument_ = inDocument; }

    std::vector<AssetFixup> assetFixups;
    std::vector<TemplateFixup> templateFixups;
    std::vector<ObjectFixup> objectFixups;

private:
    std::vector<DataError>& errors_;
    const ComponentRegistry* records_;
    std::string file_, subject_;
    bool inDocument_ = false;
};

// One value being read, and the way to it ("levels[2].attack") for messages. A cursor lives
// only as long as the call that reads through it.
class DataCursor {
public:
    DataCursor(const Json& root, ReadContext& context) : value_(&root), context_(&context) {}

    const Json& Value() const { return *value_; }
    ReadContext& Context() const { return *context_; }
    std::string Path() const;
    void Error(std::string message) const;
    // "expected a number, got "ten""
    void ExpectedError(std::string_view expected) const;

    bool IsNull() const;
    // Each reports an error naming `expected` when the value is of another kind.
    bool GetString(std::string& out, std::string_view expected = "a string") const;
    bool GetArraySize(size_t& size, std::string_view expected = "an array") const;
    DataCursor Element(size_t index) const;
    DataCursor Member(std::string_view key, const Json& value) const;

private:
    DataCursor(const Json* value, const DataCursor* parent, std::string_view key, long index,
               ReadContext* context)
        : value_(value), context_(context), parent_(parent), key_(key), index_(index) {}

    const Json* value_;
    ReadContext* context_;
    const DataCursor* parent_ = nullptr;
    std::string_view key_;
    long index_ = -1;
};

// [SECTION] value readers: declared before any is defined so that lists of records of lists
// find each other.
bool ReadValue(const DataCursor& c, bool& out);
bool ReadValue(const DataCursor& c, int& out);
bool ReadValue(const DataCursor& c, std::int64_t& out);
bool ReadValue(const DataCursor& c, float& out);
bool ReadValue(const DataCursor& c, double& out);
bool ReadValue(const DataCursor& c, std::string& out);
bool ReadValue(const DataCursor& c, Vector2& out);
bool ReadValue(const DataCursor& c, Vector3& out);
bool ReadValue(const DataCursor& c, Vector4& out);
bool ReadValue(const DataCursor& c, Vector2Int& out);
bool ReadValue(const DataCursor& c, Vector3Int& out);
bool ReadValue(const DataCursor& c, Color& out);
bool ReadValue(const DataCursor& c, Quaternion& out);
bool ReadValue(const DataCursor& c, const ObjectTemplate*& out);
template <NamedEnum E>
bool ReadValue(const DataCursor& c, E& out);
template <class T>
bool ReadValue(const DataCursor& c, std::vector<T>& out);
template <class T>
requires std::is_base_of_v<DataAsset, T>
bool ReadValue(const DataCursor& c, const T*& out);
template <class T>
bool ReadValue(const DataCursor& c, Ref<T>& out);

template <class T>
concept RecordType = std::is_class_v<T> && !std::is_base_of_v<DataAsset, T> && !std::is_base_of_v<Object, T>;
template <RecordType T>
bool ReadValue(const DataCursor& c, T& out);

// The members of one JSON object.
class ObjectReader {
public:
    // Reports an error when the value is not an object; every read then finds nothing.
    explicit ObjectReader(const DataCursor& object);
    ObjectReader(const ObjectReader&) = delete;
    ObjectReader& operator=(const ObjectReader&) = delete;

    bool IsObject() const { return isObject_; }

    // True when the member is present and was read without error.
    template <class T>
    bool Required(std::string_view key, T& out) {
        const Json* value = Take(key);
        if (!value) {
            if (isObject_) {
                Error(key, "missing (this field is required)");
            }
            return false;
        }
        return ReadMember(key, *value, out);
    }
    template <class T>
    bool Optional(std::string_view key, T& out) {
        const Json* value = Take(key);
        return value && ReadMember(key, *value, out);
    }
    template <class T, class U>
    bool Optional(std::string_view key, T& out, U&& fallback) {
        const Json* value = Take(key);
        if (!value) {
            out = static_cast<T>(std::forward<U>(fallback));
            return false;
        }
        return ReadMember(key, *value, out);
    }

    // Presence test; counts as reading the member.
    bool Has(std::string_view key);
    // Accepts a member without reading it (an authoring note, say).
    void Ignore(std::string_view key) { Take(key); }
    // Reading a member by hand; null when absent.
    const Json* Take(std::string_view key);
    DataCursor MemberCursor(std::string_view key, const Json& value) const {
        return cursor_.Member(key, value);
    }

    // An error on a field of this object ("levels[2].attack" when the object is levels[2]).
    void Error(std::string_view key, std::string message);
    const DataCursor& Cursor() const { return cursor_; }
    ReadContext& Context() const { return cursor_.Context(); }

    // Reports the members nobody read. The loaders call it once the object has been read.
    void Finish();

private:
    template <class T>
    bool ReadMember(std::string_view key, const Json& value, T& out) {
        size_t before = Context().ErrorCount();
        ReadValue(cursor_.Member(key, value), out);
        return Context().ErrorCount() == before;
    }

    static constexpr size_t READ_NAMES_RESERVED = 24;
    DataCursor cursor_;
    bool isObject_;
    std::vector<std::string> read_;
};

// Reports problems found after loading (Validate of an asset, the hook of a component kind),
// at the location of the thing being checked.
class Validator {
public:
    Validator(ReadContext& context, const AssetDatabase* database) : context_(context), database_(database) {}
    void Error(std::string_view field, std::string message) {
        context_.AddError(std::string(field), std::move(message));
    }
    // The database being loaded; null for a scene built outside one.
    const AssetDatabase* Database() const { return database_; }

    // Reports a number outside lo..hi (above lo only, with `aboveLow`) under `field`: the span
    // the game can live with. A value that is not a number is never inside. Whether it was.
    template <class V>
    bool Range(std::string_view field, V value, V lo, V hi, bool aboveLow = false) {
        bool inside = aboveLow ? value > lo && value <= hi : value >= lo && value <= hi;
        if (!inside) {
            Error(field, "is " + NumberText(static_cast<double>(value)) + ", outside " +
                             (aboveLow ? "(" : "") + NumberText(static_cast<double>(lo)) +
                             (aboveLow ? ")" : "") + ".." + NumberText(static_cast<double>(hi)));
        }
        return inside;
    }

private:
    static std::string NumberText(double value);

    ReadContext& context_;
    const AssetDatabase* database_;
};

// [SECTION] value reader templates

bool ReadEnumName(const DataCursor& c, std::string& name);
bool ReadRegisteredRecord(ObjectReader& reader, const std::type_info& type, void* record);

template <NamedEnum E>
bool ReadValue(const DataCursor& c, E& out) {
    std::string name;
    if (!ReadEnumName(c, name)) {
        return false;
    }
    if (auto value = EnumFromString<E>(name)) {
        out = *value;
        return true;
    }
    c.Error("\"" + name + "\" is not a " + ShortTypeName(typeid(E)) + " (one of: " + EnumNameList<E>() + ")");
    return false;
}

template <class T>
bool ReadValue(const DataCursor& c, std::vector<T>& out) {
    size_t size = 0;
    if (!c.GetArraySize(size, "a list")) {
        return false;
    }
    out.clear();
    out.resize(size);
    bool ok = true;
    for (size_t i = 0; i < size; ++i) {
        if constexpr (std::is_same_v<T, bool>) {
            bool value = false;
            ok = ReadValue(c.Element(i), value) && ok;
            out[i] = value;
        } else {
            ok = ReadValue(c.Element(i), out[i]) && ok;
        }
    }
    return ok;
}

template <class T>
bool AssignAsset(const DataAsset& asset, void* slot) {
    const T* typed = dynamic_cast<const T*>(&asset);
    if (!typed) {
        return false;
    }
    *static_cast<const T**>(slot) = typed;
    return true;
}

template <class T>
requires std::is_base_of_v<DataAsset, T>
bool ReadValue(const DataCursor& c, const T*& out) {
    out = nullptr;
    if (c.IsNull()) {
        return true;
    }
    std::string id;
    if (!c.GetString(id, "an asset id")) {
        return false;
    }
    c.Context().DeferAsset(std::move(id), &out, &AssignAsset<T>, ShortTypeName(typeid(T)), c.Path());
    return true;
}

template <class T>
bool AssignObject(GameObject& object, void* slot) {
    auto& ref = *static_cast<Ref<T>*>(slot);
    if constexpr (std::is_same_v<T, GameObject>) {
        ref = &object;
    } else if constexpr (std::is_same_v<T, Transform>) {
        ref = &object.GetTransform();
    } else {
        T* component = object.GetComponent<T>();
        if (!component) {
            return false;
        }
        ref = component;
    }
    return true;
}

template <class T>
bool ReadValue(const DataCursor& c, Ref<T>& out) {
    static_assert(std::is_base_of_v<Object, T>, "Ref fields point at game objects, transforms or components");
    out = nullptr;
    if (c.IsNull()) {
        return true;
    }
    std::string path;
    if (!c.GetString(path, "an object path")) {
        return false;
    }
    return c.Context().DeferObject(std::move(path), &out, &AssignObject<T>, ShortTypeName(typeid(T)),
                                   c.Path());
}

template <RecordType T>
bool ReadValue(const DataCursor& c, T& out) {
    size_t before = c.Context().ErrorCount();
    ObjectReader reader(c);
    if (!reader.IsObject()) {
        return false;
    }
    if constexpr (requires { out.Read(reader); }) {
        out.Read(reader);
    } else {
        ReadRegisteredRecord(reader, typeid(T), &out);
    }
    reader.Finish();
    return c.Context().ErrorCount() == before;
}

} // namespace engine
