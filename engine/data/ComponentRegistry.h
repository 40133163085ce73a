#pragma once
// The component kinds that templates and scenes may name, with their authored fields, and the
// plain records those fields may hold. One table file per game fills it with explicit calls:
//
//     registry.Register<UnitView>("UnitView")
//         .Field("body", &UnitView::body)            // optional: keeps the class's default
//         .Required("info", &UnitView::info)         // an error when the document omits it
//         .AfterLoad([](UnitView& view, engine::Validator& v) {
//             if (view.scale <= 0) v.Error("scale", "must be positive");
//         });
//     registry.RegisterRecord<DropChance>("DropChance").Required("chance", &DropChance::chance);
//
// A field's C++ type picks its reader (see ObjectReader.h); the JSON key is the name given here.

#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/ObjectReader.h"

namespace engine {

class ComponentRegistry;

// The fields of one component kind or record kind, read in the order they were registered.
//
// A field is described by data, not by code made for it: the reader of its C++ type (one
// function per type, shared by every field of that type), the member pointer, and the one
// function per class and type that finds the member in an object. Registering a field thus
// compiles to a table row; a lambda and a std::function per field made the table file the
// slowest of the build.
class FieldTable {
public:
    // Reads the value at `key` into `field`, an object of the field's type.
    using ReadFn = void (*)(ObjectReader& reader, std::string_view key, bool required, void* field);
    // The field inside `object`, given the member pointer's bytes.
    using LocateFn = void* (*)(void* object, const void* member);
    // From a derived kind's object to its base part, for fields taken over with Extends.
    using UpcastFn = void* (*)(void* object);
    // A field read through the class's setter (Property): reads and sets in one.
    using CustomFn =
        std::function<void(ObjectReader& reader, std::string_view key, bool required, void* object)>;

    static constexpr size_t MEMBER_BYTES = 16;
    struct Entry {
        std::string name;
        bool required = false;
        ReadFn read = nullptr;
        LocateFn locate = nullptr;
        alignas(std::max_align_t) unsigned char member[MEMBER_BYTES] = {};
        std::vector<UpcastFn> upcasts; // applied in order before locating; empty for own fields
        CustomFn custom;
    };
    // A derived kind re-registering a field overrides the inherited one.
    void Add(Entry entry);
    // Out of line, so that each registered field compiles to this one call.
    void AddMember(std::string name, bool required, ReadFn read, LocateFn locate, const void* member,
                   size_t memberBytes);
    // Reads every field it knows into `object` (the record or component itself).
    void Read(ObjectReader& reader, void* object) const;
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

template <class M>
void ReadFieldValue(ObjectReader& reader, std::string_view key, bool required, void* field) {
    if (required) {
        reader.Required(key, *static_cast<M*>(field));
    } else {
        reader.Optional(key, *static_cast<M*>(field));
    }
}

template <class T, class C, class M>
void* LocateField(void* object, const void* member) {
    M C::*pointer;
    std::memcpy(&pointer, member, sizeof pointer);
    return &(static_cast<T*>(object)->*pointer);
}

template <class T, class Base>
void* UpcastTo(void* object) {
    return static_cast<Base*>(static_cast<T*>(object));
}

struct RecordKindEntry {
    std::string name;
    std::type_index type;
    FieldTable fields;
};

struct ComponentKindEntry {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    void* (*self)(Component*); // the most derived object, where the field offsets apply
    FieldTable fields;
    std::function<void(Component&, Validator&)> afterLoad;
};

void ReportMissingBase(const std::type_info& base, const std::string& kind);

// The fluent part shared by component and record kinds.
template <class Self, class T>
class FieldBuilder {
public:
    template <class C, class M>
    Self& Field(std::string name, M C::*member) {
        return AddField(std::move(name), false, member);
    }
    template <class C, class M>
    Self& Required(std::string name, M C::*member) {
        return AddField(std::move(name), true, member);
    }

    // A value of type V handed to `set(object, value)` once read, for classes that keep the
    // value behind a setter. Not for references: those are filled in later, into the field.
    template <class V, class Set>
    Self& Property(std::string name, Set set) {
        return AddProperty<V>(std::move(name), false, std::move(set));
    }
    template <class V, class Set>
    Self& RequiredProperty(std::string name, Set set) {
        return AddProperty<V>(std::move(name), true, std::move(set));
    }

protected:
    explicit FieldBuilder(FieldTable& fields) : fields_(fields) {}
    template <class V, class Set>
    Self& AddProperty(std::string name, bool required, Set set) {
        FieldTable::Entry entry;
        entry.name = std::move(name);
        entry.required = required;
        entry.custom = [set = std::move(set)](ObjectReader& r, std::string_view key, bool req, void* object) {
            V value{};
            if (req ? r.Required(key, value) : r.Optional(key, value)) {
                set(*static_cast<T*>(object), value);
            }
        };
        fields_.Add(std::move(entry));
        return static_cast<Self&>(*this);
    }

    template <class C, class M>
    Self& AddField(std::string name, bool required, M C::*member) {
        static_assert(std::is_base_of_v<C, T>, "the member belongs to another class");
        static_assert(sizeof member <= FieldTable::MEMBER_BYTES);
        fields_.AddMember(std::move(name), required, &ReadFieldValue<M>, &LocateField<T, C, M>, &member,
                          sizeof member);
        return static_cast<Self&>(*this);
    }
    FieldTable& fields_;
};

template <class T>
class ComponentKind : public FieldBuilder<ComponentKind<T>, T> {
public:
    ComponentKind(ComponentKindEntry& entry, const ComponentRegistry& registry)
        : FieldBuilder<ComponentKind<T>, T>(entry.fields), entry_(entry), registry_(registry) {}

    // Called once the fields (and every reference) of a loaded component are in place, on the
    // template or scene object; report problems through the validator.
    ComponentKind& AfterLoad(std::function<void(T&, Validator&)> hook) {
        entry_.afterLoad = [hook = std::move(hook)](Component& c, Validator& v) {
            hook(static_cast<T&>(c), v);
        };
        return *this;
    }
    // Takes over the fields of a base kind (or RegisterBase) registered earlier.
    template <class Base>
    ComponentKind& Extends();

private:
    ComponentKindEntry& entry_;
    const ComponentRegistry& registry_;
};

template <class T>
class RecordKind : public FieldBuilder<RecordKind<T>, T> {
public:
    explicit RecordKind(RecordKindEntry& entry) : FieldBuilder<RecordKind<T>, T>(entry.fields) {}
};

class ComponentRegistry {
public:
    ComponentRegistry();
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    template <class T>
    ComponentKind<T> Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>);
        ComponentKindEntry& entry = AddComponent(std::move(name), typeid(T));
        entry.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        entry.self = [](Component* c) -> void* { return static_cast<T*>(c); };
        return ComponentKind<T>(entry, *this);
    }
    template <class T>
    RecordKind<T> RegisterRecord(std::string name) {
        static_assert(std::is_default_constructible_v<T>);
        return RecordKind<T>(AddRecord(std::move(name), typeid(T)));
    }
    // The authored fields of a base class that no document names by itself (an abstract
    // projectile, the bars' common part): kinds take them over with Extends<Base>().
    template <class T>
    RecordKind<T> RegisterBase(std::string name) {
        return RecordKind<T>(AddRecord(std::move(name), typeid(T)));
    }

    const ComponentKindEntry* FindComponent(std::string_view name) const;
    const ComponentKindEntry* FindComponent(const std::type_info& type) const;
    const RecordKindEntry* FindRecord(const std::type_info& type) const;
    std::vector<std::string> ComponentNames() const;

private:
    ComponentKindEntry& AddComponent(std::string name, const std::type_info& type);
    RecordKindEntry& AddRecord(std::string name, const std::type_info& type);

    std::vector<std::unique_ptr<ComponentKindEntry>> components_;
    std::vector<std::unique_ptr<RecordKindEntry>> records_;
};

template <class T>
template <class Base>
ComponentKind<T>& ComponentKind<T>::Extends() {
    static_assert(std::is_base_of_v<Base, T>);
    const FieldTable* fields = nullptr;
    if (const ComponentKindEntry* kind = registry_.FindComponent(typeid(Base))) {
        fields = &kind->fields;
    } else if (const RecordKindEntry* record = registry_.FindRecord(typeid(Base))) {
        fields = &record->fields;
    }
    if (!fields) {
        ReportMissingBase(typeid(Base), entry_.name);
        return *this;
    }
    for (const FieldTable::Entry& e : fields->Entries()) {
        FieldTable::Entry inherited = e;
        inherited.upcasts.insert(inherited.upcasts.begin(), &UpcastTo<T, Base>);
        entry_.fields.Add(std::move(inherited));
    }
    return *this;
}

} // namespace engine
