#include "engine/data/ObjectReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cxxabi.h>
#include <limits>
#include <memory>

#include "engine/crypto/Aes128Cbc.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Json.h"

namespace engine {

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so the pointer must release it with free, not
    // delete. If demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Namespaces only add noise to a message about authored data.
    if (name.find('<') == std::string::npos) {
        // Template names are left whole because the last "::" may sit inside the arguments:
        // cutting "a::List<b::Item>" there would give "Item>".
        size_t colon = name.rfind("::");
        if (colon != std::string::npos) {
            name = name.substr(colon + 2);
        }
    }
    return name;
}

bool ReadContext::DeferObject(std::string path, void* slot, ObjectAssignFn assign, std::string expected,
                              std::string field) {
    if (!inDocument_) {
        AddError(std::move(field),
                 "object references (" + expected + ") only resolve inside a template or a scene document");
        return false;
    }
    // The location is captured now, with an empty message, because the context may have moved to
    // another file or subject by the time the path is resolved. `slot` must stay valid until then.
    objectFixups.push_back({std::move(path), slot, assign, std::move(expected), At(std::move(field), {})});
    return true;
}

// [SECTION] DataCursor

std::string DataCursor::Path() const {
    // The root has no name, so its path is empty and a member directly below it gets no leading
    // dot. For "levels[2].attack" the recursion yields "levels", then adds "[2]", then ".attack".
    if (!parent_) {
        return {};
    }
    std::string base = parent_->Path();
    if (index_ >= 0) {
        return base + '[' + std::to_string(index_) + ']';
    }
    return base.empty() ? std::string(key_) : base + '.' + std::string(key_);
}

void DataCursor::Error(std::string message) const {
    context_->AddError(Path(), std::move(message));
}

void DataCursor::ExpectedError(std::string_view expected) const {
    // Scalars are quoted by value alone, as in: got "ten". Null is named by its kind, and arrays
    // and objects get kind and contents, as in: got an array [1,2].
    std::string got = value_->is_null() || value_->is_array() || value_->is_object()
                          ? std::string(JsonKindName(*value_))
                          : DescribeJson(*value_);
    if (value_->is_array() || value_->is_object()) {
        got += ' ' + DescribeJson(*value_);
    }
    Error("expected " + std::string(expected) + ", got " + got);
}

bool DataCursor::IsNull() const {
    return value_->is_null();
}

bool DataCursor::GetString(std::string& out, std::string_view expected) const {
    if (!value_->is_string()) {
        ExpectedError(expected);
        return false;
    }
    // Written only after the kind check, so a failed read leaves the caller's string untouched.
    out = value_->get_ref<const std::string&>();
    return true;
}

bool DataCursor::GetArraySize(size_t& size, std::string_view expected) const {
    if (!value_->is_array()) {
        ExpectedError(expected);
        return false;
    }
    size = value_->size();
    return true;
}

DataCursor DataCursor::Element(size_t index) const {
    // The index is not checked here; callers keep it below the array's size. The child stores a
    // pointer to this cursor for Path, so this cursor must outlive it.
    return DataCursor(&(*value_)[index], this, {}, static_cast<long>(index), context_);
}

DataCursor DataCursor::Member(std::string_view key, const Json& value) const {
    // The -1 marks a member rather than an element. The key is held as a view, so its characters
    // must outlive the cursor.
    return DataCursor(&value, this, key, -1, context_);
}

// [SECTION] ObjectReader

ObjectReader::ObjectReader(const DataCursor& object)
    : cursor_(object), isObject_(object.Value().is_object()) {
    if (!isObject_) {
        object.ExpectedError("an object");
    }
    // Room for the fields of a component kind: growing would move every name read so far.
    read_.reserve(READ_NAMES_RESERVED);
}

const Json* ObjectReader::Take(std::string_view key) {
    if (std::find(read_.begin(), read_.end(), key) == read_.end()) {
        read_.emplace_back(key);
    }
    if (!isObject_) {
        return nullptr;
    }
    const Json& object = cursor_.Value();
    auto it = object.find(key); // the members compare with a view: no string is made
    return it == object.end() ? nullptr : &*it;
}

bool ObjectReader::Has(std::string_view key) {
    return Take(key) != nullptr;
}

void ObjectReader::Error(std::string_view key, std::string message) {
    std::string base = cursor_.Path();
    Context().AddError(base.empty() ? std::string(key) : base + '.' + std::string(key), std::move(message));
}

void ObjectReader::Finish() {
    if (!isObject_) {
        return;
    }
    // Compares the members present with the keys asked for. If the code read "health" and "speed",
    // a member "sped" is reported with "known fields: health, speed", in the order they were read.
    for (const auto& [key, value] : cursor_.Value().items()) {
        if (std::find(read_.begin(), read_.end(), key) != read_.end()) {
            continue;
        }
        std::string known;
        for (const std::string& k : read_) {
            known += (known.empty() ? "" : ", ") + k;
        }
        Error(key, known.empty() ? "unknown field (this object takes no fields)"
                                 : "unknown field (known fields: " + known + ")");
    }
}

// [SECTION] value readers

bool ReadValue(const DataCursor& c, bool& out) {
    if (!c.Value().is_boolean()) {
        c.ExpectedError("true or false");
        return false;
    }
    out = c.Value().get<bool>();
    return true;
}

bool ReadValue(const DataCursor& c, std::int64_t& out) {
    const Json& v = c.Value();
    if (v.is_number_integer()) {
        out = v.get<std::int64_t>();
        return true;
    }
    // 3.0 is an integer an author might write; 3.5 is not.
    if (v.is_number_float()) {
        double d = v.get<double>();
        // Below 9.0e15 a double still represents every integer exactly, and the cast cannot
        // overflow.
        if (std::floor(d) == d && std::abs(d) < 9.0e15) {
            out = static_cast<std::int64_t>(d);
            return true;
        }
    }
    c.ExpectedError("an integer");
    return false;
}

bool ReadValue(const DataCursor& c, int& out) {
    // Reads through the 64-bit reader so the range is tested before narrowing: 3000000000 is
    // reported instead of wrapping. A wrong kind has already been reported by that reader.
    std::int64_t wide = 0;
    if (!ReadValue(c, wide)) {
        return false;
    }
    if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
        c.Error("the integer " + std::to_string(wide) + " is out of range");
        return false;
    }
    out = static_cast<int>(wide);
    return true;
}

bool ReadValue(const DataCursor& c, double& out) {
    // Integers pass too, so an author may write 3 for 3.0.
    if (!c.Value().is_number()) {
        c.ExpectedError("a number");
        return false;
    }
    out = c.Value().get<double>();
    return true;
}

bool ReadValue(const DataCursor& c, float& out) {
    double d = 0;
    if (!ReadValue(c, d)) {
        return false;
    }
    // A finite double can still exceed a float's range: 1e39 is rejected here, as the largest
    // float is about 3.4e38.
    if (!std::isfinite(static_cast<float>(d))) {
        c.Error("the number " + DescribeJson(c.Value()) + " is too large");
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

std::string Validator::NumberText(double value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros: 3.0 becomes "3" and 0.25 stays
    // "0.25".
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

bool ReadValue(const DataCursor& c, std::string& out) {
    return c.GetString(out);
}

namespace {

// Reads minCount to N numbers into `out`, which must have room for N. Entries past the array's
// length keep what the caller put there, which is how an optional last number gets its default.
template <class Scalar, int N>
bool ReadNumbers(const DataCursor& c, Scalar* out, int minCount, const char* expected) {
    const Json& v = c.Value();
    if (!v.is_array() || static_cast<int>(v.size()) < minCount || static_cast<int>(v.size()) > N) {
        c.ExpectedError(expected);
        return false;
    }
    bool ok = true;
    for (size_t i = 0; i < v.size(); ++i) {
        // ReadValue stands before `&& ok` so that it runs for every element; the other way round,
        // the first bad number would hide the errors of those after it.
        ok = ReadValue(c.Element(i), out[i]) && ok;
    }
    return ok;
}

} // namespace

bool ReadValue(const DataCursor& c, Vector2& out) {
    // Filled locally first, so a partly bad array never leaves a half-written vector in the field.
    float v[2] = {};
    if (!ReadNumbers<float, 2>(c, v, 2, "[x, y]")) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool ReadValue(const DataCursor& c, Vector3& out) {
    float v[3] = {};
    if (!ReadNumbers<float, 3>(c, v, 3, "[x, y, z]")) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadValue(const DataCursor& c, Vector4& out) {
    float v[4] = {};
    if (!ReadNumbers<float, 4>(c, v, 4, "[x, y, z, w]")) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadValue(const DataCursor& c, Vector2Int& out) {
    int v[2] = {};
    if (!ReadNumbers<int, 2>(c, v, 2, "[x, y] of integers")) {
        return false;
    }
    out = {v[0], v[1]};
    return true;
}

bool ReadValue(const DataCursor& c, Vector3Int& out) {
    int v[3] = {};
    if (!ReadNumbers<int, 3>(c, v, 3, "[x, y, z] of integers")) {
        return false;
    }
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadValue(const DataCursor& c, Color& out) {
    constexpr const char* EXPECTED =
        "a colour ([r, g, b], [r, g, b, a] from 0 to 1, or \"#RRGGBB\"/\"#RRGGBBAA\")";
    if (c.Value().is_string()) {
        const std::string& s = c.Value().get_ref<const std::string&>();
        // Seven or nine characters means '#' plus three or four pairs of digits, which fits the
        // four channels.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            if (auto bytes = HexToBytes(std::string_view(s).substr(1))) {
                // Alpha starts at 1 and stays there for the six-digit form: "#FF8000" gives about
                // (1, 0.502, 0, 1).
                float channels[4] = {1, 1, 1, 1};
                for (size_t k = 0; k < bytes.Value().size(); ++k) {
                    channels[k] = static_cast<float>(bytes.Value()[k]) / 255.0f;
                }
                out = {channels[0], channels[1], channels[2], channels[3]};
                return true;
            }
        }
        c.ExpectedError(EXPECTED);
        return false;
    }
    float v[4] = {1, 1, 1, 1};
    // The minimum of 3 makes alpha optional here as well.
    if (!ReadNumbers<float, 4>(c, v, 3, EXPECTED)) {
        return false;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

bool ReadValue(const DataCursor& c, Quaternion& out) {
    float v[3] = {};
    if (!ReadNumbers<float, 3>(c, v, 3, "Euler angles in degrees [x, y, z]")) {
        return false;
    }
    out = Quaternions::Euler(Vector3{v[0], v[1], v[2]});
    return true;
}

bool ReadValue(const DataCursor& c, const ObjectTemplate*& out) {
    // Cleared first, so the field is null rather than stale until the reference is resolved, and
    // stays null for JSON null or a wrong kind.
    out = nullptr;
    if (c.IsNull()) {
        return true;
    }
    std::string id;
    if (!c.GetString(id, "a template id")) {
        return false;
    }
    // True means the id was queued, not that such a template exists. The field's own address is
    // stored, so the object holding it must not move before the fixups run.
    c.Context().DeferTemplate(std::move(id), &out, c.Path());
    return true;
}

bool ReadEnumName(const DataCursor& c, std::string& name) {
    return c.GetString(name, "a name");
}

// Fallback for records without a Read function. `record` is untyped, so `type` must be the type it
// really points to: the registered fields are looked up by it and then write through that pointer.
bool ReadRegisteredRecord(ObjectReader& reader, const std::type_info& type, void* record) {
    const ComponentRegistry* registry = reader.Context().Records();
    const RecordKindEntry* entry = registry ? registry->FindRecord(type) : nullptr;
    if (!entry) {
        reader.Cursor().Error("the record type " + ShortTypeName(type) +
                              " has no Read function and is not registered in the component registry");
        return false;
    }
    // Field errors go to the context, not into this result; the record reader compares error
    // counts to notice them.
    entry->fields.Read(reader, record);
    return true;
}

} // namespace engine
