#include "persistence/DatabaseDataClass.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/data/ObjectReader.h"

namespace lanefront {

void UnitSaveData::Read(engine::ObjectReader& reader) {
    reader.Required("UnitClass", UnitClass);
    reader.Required("UnitLevel", UnitLevel);
}

void S_ItemAmount::Read(engine::ObjectReader& reader) {
    reader.Required("Key", Key);
    reader.Required("Amount", Amount);
}

} // namespace lanefront

namespace QuillPackage::DatabaseAndData {
namespace {

using Json = nlohmann::ordered_json;
using engine::DataAsset;

SavedAssetLookup& Lookup() {
    static SavedAssetLookup lookup;
    return lookup;
}

// A value that cannot be taken, with the path of the member ("ItemsAmount[1].Key").
class FieldError : public std::runtime_error {
public:
    FieldError(const std::string& where, const std::string& what) : std::runtime_error(where + ": " + what) {}
};

std::string Join(const std::string& where, const std::string& name) {
    return where.empty() ? name : where + "." + name;
}

// How one read goes. Strict demands every member, refuses unknown ones and stops at the first
// problem (text typed by hand); lenient keeps what can be read and lists what it had to leave out
// (the game's own load, so that one bad entry does not cost the whole record).
struct ReadContext {
    bool strict = false;
    std::vector<std::string>* repairs = nullptr;
};

// One member of a saved record, both ways: the writer, the reader and the member order of the
// file all come from the same row, so they cannot drift apart.
template <class R>
struct Field {
    const char* name;
    std::function<Json(const R&)> write;
    // Throws FieldError.
    std::function<void(const Json&, R&, ReadContext&, const std::string& where)> read;
    // The value with its own members put in file order (for text that passed the strict read).
    std::function<Json(const Json&)> order;
};

template <class R>
using Table = std::vector<Field<R>>;

Json AsIs(const Json& v) {
    return v;
}

std::int64_t ReadWhole(const Json& v, const std::string& where) {
    if (!v.is_number_integer()) {
        throw FieldError(where, "expected a whole number");
    }
    // Checked as unsigned first: 18446744073709551615 would otherwise come back as -1.
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(INT32_MAX)) {
            throw FieldError(where, std::to_string(u) + " does not fit in 32 bits");
        }
        return static_cast<std::int64_t>(u);
    }
    auto n = v.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) {
        throw FieldError(where, std::to_string(n) + " does not fit in 32 bits");
    }
    return n;
}

std::int32_t ReadRange(const Json& v, const std::string& where, std::int32_t lo, std::int32_t hi) {
    std::int64_t n = ReadWhole(v, where);
    if (n < lo || n > hi) {
        throw FieldError(where,
                         std::to_string(n) + " is outside " + std::to_string(lo) + ".." + std::to_string(hi));
    }
    return static_cast<std::int32_t>(n);
}

template <class R>
Field<R> Int(const char* name, std::int32_t R::*member, std::int32_t lo = INT32_MIN,
             std::int32_t hi = INT32_MAX) {
    return {name, [member](const R& r) { return Json(r.*member); },
            [member, lo, hi](const Json& v, R& r, ReadContext&, const std::string& where) {
                r.*member = ReadRange(v, where, lo, hi);
            },
            AsIs};
}

// A value outside the enum is refused rather than carried: the game looks kinds and items up by
// these.
template <class R, class E>
Field<R> Enum(const char* name, E R::*member, std::int32_t last) {
    return {name, [member](const R& r) { return Json(static_cast<std::int32_t>(r.*member)); },
            [member, last](const Json& v, R& r, ReadContext&, const std::string& where) {
                r.*member = static_cast<E>(ReadRange(v, where, 0, last));
            },
            AsIs};
}

template <class R>
Field<R> Text(const char* name, std::string R::*member) {
    return {name, [member](const R& r) { return Json(r.*member); },
            [member](const Json& v, R& r, ReadContext&, const std::string& where) {
                if (v.is_null()) {
                    r.*member = {}; // a key that was never set
                } else if (v.is_string()) {
                    r.*member = v.get<std::string>();
                } else {
                    throw FieldError(where, "expected a text");
                }
            },
            AsIs};
}

template <class R>
Field<R> Flag(const char* name, bool R::*member) {
    return {name, [member](const R& r) { return Json(r.*member); },
            [member](const Json& v, R& r, ReadContext&, const std::string& where) {
                if (!v.is_boolean()) {
                    throw FieldError(where, "expected true or false");
                }
                r.*member = v.get<bool>();
            },
            AsIs};
}

// Saved as the asset's id; an id this process does not know, or one of another kind, reads as
// no asset. The kind's own lookup (a level, a state) says which ids are of that kind.
template <class R, class A>
Field<R> AssetRef(const char* name, SavedAssetRef<A> R::*member,
                  std::function<const DataAsset*(std::string_view)> SavedAssetLookup::*lookup) {
    return {name,
            [member](const R& r) {
                const DataAsset* asset = (r.*member).Asset();
                return asset ? Json(asset->Id()) : Json(nullptr);
            },
            [member, lookup](const Json& v, R& r, ReadContext&, const std::string& where) {
                if (!v.is_null() && !v.is_string()) {
                    throw FieldError(where, "expected an asset id or null");
                }
                const auto& find = Lookup().*lookup;
                r.*member = v.is_string() && find
                                ? SavedAssetRef<A>::FromCheckedAsset(find(v.get_ref<const std::string&>()))
                                : SavedAssetRef<A>();
            },
            AsIs};
}

template <class R>
Json WriteObject(const R& r, const Table<R>& table) {
    Json j = Json::object();
    for (const Field<R>& f : table) {
        j[f.name] = f.write(r);
    }
    return j;
}

template <class R>
Json OrderObject(const Json& o, const Table<R>& table) {
    Json out = Json::object();
    for (const Field<R>& f : table) {
        out[f.name] = f.order(o.at(f.name));
    }
    return out;
}

// Reads the members present into `r`. `keepGoing` lets a lenient read leave a bad member at the
// value it had and go on; inside a list entry it is off, so the entry is dropped as a whole.
template <class R>
void ReadObject(const Json& o, R& r, const Table<R>& table, ReadContext& ctx, const std::string& where,
                bool keepGoing) {
    if (!o.is_object()) {
        throw FieldError(where.empty() ? "record" : where, "expected an object");
    }
    if (ctx.strict) {
        for (const Field<R>& f : table) {
            if (!o.contains(f.name)) {
                throw FieldError(Join(where, f.name), "is missing");
            }
        }
        for (const auto& item : o.items()) {
            bool known = false;
            for (const Field<R>& f : table) {
                known = known || item.key() == f.name;
            }
            if (!known) {
                throw FieldError(Join(where, item.key()), "is not a member of the record");
            }
        }
    }
    for (const Field<R>& f : table) {
        auto member = o.find(f.name);
        if (member == o.end()) {
            continue; // keeps the construction value
        }
        if (ctx.strict || !keepGoing) {
            f.read(*member, r, ctx, Join(where, f.name));
            continue;
        }
        try {
            f.read(*member, r, ctx, Join(where, f.name));
        } catch (const FieldError& e) {
            ctx.repairs->push_back(std::string(e.what()) + "; kept the value of a new record");
        }
    }
}

template <class R, class S>
Field<R> Object(const char* name, S R::*member, const Table<S>& table) {
    return {name, [member, &table](const R& r) { return WriteObject(r.*member, table); },
            [member, &table](const Json& v, R& r, ReadContext& ctx, const std::string& where) {
                S read;
                ReadObject(v, read, table, ctx, where, true);
                r.*member = std::move(read);
            },
            [&table](const Json& v) { return OrderObject(v, table); }};
}

template <class R, class E>
Field<R> List(const char* name, std::vector<E> R::*member, const Table<E>& table) {
    return {name,
            [member, &table](const R& r) {
                Json list = Json::array();
                for (const E& e : r.*member) {
                    list.push_back(WriteObject(e, table));
                }
                return list;
            },
            [member, &table](const Json& v, R& r, ReadContext& ctx, const std::string& where) {
                if (!v.is_array()) {
                    throw FieldError(where, "expected a list");
                }
                std::vector<E> read;
                for (size_t i = 0; i < v.size(); ++i) {
                    std::string at = where + "[" + std::to_string(i) + "]";
                    E entry;
                    if (ctx.strict) {
                        ReadObject(v[i], entry, table, ctx, at, false);
                        read.push_back(std::move(entry));
                        continue;
                    }
                    try {
                        ReadObject(v[i], entry, table, ctx, at, false);
                        read.push_back(std::move(entry));
                    } catch (const FieldError& e) {
                        ctx.repairs->push_back(std::string(e.what()) + "; entry dropped");
                    }
                }
                r.*member = std::move(read);
            },
            [&table](const Json& v) {
                Json list = Json::array();
                for (const Json& e : v) {
                    list.push_back(OrderObject(e, table));
                }
                return list;
            }};
}

// The record, once. Field order is file order; the ranges are what the game's arithmetic can
// live with (sums of amounts stay inside 32 bits).
const Table<UnitSaveData> UNIT_FIELDS = {
    Enum("UnitClass", &UnitSaveData::UnitClass, lanefront::UNIT_CLASS_LAST),
    Int("UnitLevel", &UnitSaveData::UnitLevel, 1, MAX_SAVED_UNIT_LEVEL),
};
const Table<SelectedLevelSave> SELECTED_LEVEL_FIELDS = {
    AssetRef("levelData", &SelectedLevelSave::levelData, &SavedAssetLookup::level),
    Text("lastStateName", &SelectedLevelSave::lastStateName),
    AssetRef("stateToPlay", &SelectedLevelSave::stateToPlay, &SavedAssetLookup::state),
};
const Table<StateSaveData> STATE_FIELDS = {
    Text("StateKey", &StateSaveData::StateKey),
    Int("FinishedLevelAmount", &StateSaveData::FinishedLevelAmount, 0, MAX_SAVED_COUNT),
};
const Table<S_ItemAmount> ITEM_FIELDS = {
    Enum("Key", &S_ItemAmount::Key, lanefront::ITEM_KEY_LAST),
    Int("Amount", &S_ItemAmount::Amount, 0, MAX_SAVED_AMOUNT),
};
const Table<DatabaseDataClass> RECORD_FIELDS = {
    Int("CurrentLevel", &DatabaseDataClass::CurrentLevel),
    List("UnlockedUnits", &DatabaseDataClass::UnlockedUnits, UNIT_FIELDS),
    Object("SelectedLevel", &DatabaseDataClass::SelectedLevel, SELECTED_LEVEL_FIELDS),
    Text("CurrentPlayingLevelKey", &DatabaseDataClass::CurrentPlayingLevelKey),
    List("StateSaveData", &DatabaseDataClass::StateSaveData, STATE_FIELDS),
    Enum("UnlockedUnitOnLastGame", &DatabaseDataClass::UnlockedUnitOnLastGame, lanefront::UNIT_CLASS_LAST),
    List("ItemsAmount", &DatabaseDataClass::ItemsAmount, ITEM_FIELDS),
    Int("LevelsPlayedOnAllEnvironments", &DatabaseDataClass::LevelsPlayedOnAllEnvironments, 0,
        MAX_SAVED_COUNT),
    Flag("IsFirstTime", &DatabaseDataClass::IsFirstTime),
};

Json Parse(std::string_view text) {
    // A writer elsewhere may have put a byte order mark in front.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("not valid JSON (") + e.what() + ")");
    }
}

} // namespace

std::string SerializeRecord(const DatabaseDataClass& record) {
    return WriteObject(record, RECORD_FIELDS).dump();
}

std::vector<std::string> DeserializeRecord(std::string_view text, DatabaseDataClass& record) {
    Json j = Parse(text);
    if (!j.is_object()) {
        throw std::runtime_error("record: expected an object");
    }
    std::vector<std::string> repairs;
    ReadContext ctx{false, &repairs};
    DatabaseDataClass read = record;
    ReadObject(j, read, RECORD_FIELDS, ctx, "", true);
    record = std::move(read);
    return repairs;
}

std::string CheckRecordShape(std::string_view text) {
    try {
        DatabaseDataClass scratch;
        ReadContext ctx{true, nullptr};
        ReadObject(Parse(text), scratch, RECORD_FIELDS, ctx, "", false);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::string NormalizeRecordText(std::string_view text) {
    return OrderObject(Parse(text), RECORD_FIELDS).dump();
}

void SetSavedAssetLookup(SavedAssetLookup lookup) {
    Lookup() = std::move(lookup);
}

} // namespace QuillPackage::DatabaseAndData
