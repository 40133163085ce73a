/*
 * Holds the kinds that documents can name and fills their objects' fields from a reader.
 * Registration builds an entry for a kind and adds rows to its field table; loading later finds
 * the entry by name or C++ type and runs the table over an object. Both lookups are linear scans,
 * and a table is read in row order. A base kind has to be registered before a kind that extends
 * it, because its rows are copied at that moment.
 */
#include "engine/data/ComponentRegistry.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {

// A name occurs once per table. A repeated name replaces the row in place, so an overriding field
// keeps the inherited field's position in the reading order.
void FieldTable::Add(Entry entry) {
    for (Entry& e : entries_) {
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    }
    entries_.push_back(std::move(entry));
}

void FieldTable::AddMember(std::string name, bool required, ReadFn read, LocateFn locate, const void* member,
                           size_t memberBytes) {
    Entry entry;
    entry.name = std::move(name);
    entry.required = required;
    entry.read = read;
    entry.locate = locate;
    // The member pointer is kept as raw bytes, which lets one row type serve every class;
    // LocateField copies them back into the same pointer type.
    std::memcpy(entry.member, member, std::min(memberBytes, MEMBER_BYTES));
    Add(std::move(entry));
}

void FieldTable::Read(ObjectReader& reader, void* object) const {
    for (const Entry& e : entries_) {
        void* self = object;
        // Each step moves the pointer to the next base part. For C extending B extending A, a
        // field of A carries C to B, then B to A, since Extends puts its own step in front.
        for (UpcastFn upcast : e.upcasts) {
            self = upcast(self);
        }
        if (e.custom) {
            e.custom(reader, e.name, e.required, self);
        } else {
            e.read(reader, e.name, e.required, e.locate(self, e.member));
        }
    }
}

// Only logs: Extends then returns without adding any of the base's fields.
void ReportMissingBase(const std::type_info& base, const std::string& kind) {
    Log::Error("component kind \"" + kind + "\" extends " + ShortTypeName(base) +
               ", which is not registered yet");
}

ComponentRegistry::ComponentRegistry() = default;
ComponentRegistry::~ComponentRegistry() = default;

ComponentKindEntry& ComponentRegistry::AddComponent(std::string name, const std::type_info& type) {
    for (auto& e : components_) {
        // Either a shared name or a shared type counts as the same kind. The entry is overwritten
        // at its old address, and its earlier fields and hook are dropped.
        if (e->name == name || e->type == std::type_index(type)) {
            // A table listing a kind twice is a programming error; the later entry wins.
            Log::Error("component kind \"" + name + "\" is registered twice");
            *e = ComponentKindEntry{std::move(name), type, nullptr, nullptr, {}, {}};
            return *e;
        }
    }
    // Entries are allocated singly so that the references held by the fluent builders stay valid
    // when the vector grows.
    components_.push_back(std::make_unique<ComponentKindEntry>(
        ComponentKindEntry{std::move(name), type, nullptr, nullptr, {}, {}}));
    return *components_.back();
}

RecordKindEntry& ComponentRegistry::AddRecord(std::string name, const std::type_info& type) {
    for (auto& e : records_) {
        // Records are matched by type alone, so two types may share a name.
        if (e->type == std::type_index(type)) {
            Log::Error("record kind \"" + name + "\" is registered twice");
            *e = RecordKindEntry{std::move(name), type, {}};
            return *e;
        }
    }
    records_.push_back(std::make_unique<RecordKindEntry>(RecordKindEntry{std::move(name), type, {}}));
    return *records_.back();
}

const ComponentKindEntry* ComponentRegistry::FindComponent(std::string_view name) const {
    for (const auto& e : components_) {
        if (e->name == name) {
            return e.get();
        }
    }
    return nullptr;
}

const ComponentKindEntry* ComponentRegistry::FindComponent(const std::type_info& type) const {
    for (const auto& e : components_) {
        if (e->type == std::type_index(type)) {
            return e.get();
        }
    }
    return nullptr;
}

const RecordKindEntry* ComponentRegistry::FindRecord(const std::type_info& type) const {
    for (const auto& e : records_) {
        if (e->type == std::type_index(type)) {
            return e.get();
        }
    }
    return nullptr;
}

std::vector<std::string> ComponentRegistry::ComponentNames() const {
    std::vector<std::string> out;
    for (const auto& e : components_) {
        out.push_back(e->name);
    }
    return out;
}

} // namespace engine
