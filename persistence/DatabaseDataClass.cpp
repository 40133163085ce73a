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

Json AssetId(const DataAsset* asset) {
    return asset ? Json(asset->Id()) : Json(nullptr);
}

template <class T>
SavedAssetRef<T> ResolveAsset(const Json& value,
                              const std::function<const DataAsset*(std::string_view)>& lookup) {
    if (!value.is_string() || !lookup) {
        return nullptr;
    }
    return SavedAssetRef<T>::FromCheckedAsset(lookup(value.get_ref<const std::string&>()));
}

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

std::int32_t ReadInt(const Json& v, const std::string& where) {
    if (!v.is_number_integer()) {
        Fail(where, "expected a whole number");
    }
    auto n = v.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) {
        Fail(where, "does not fit in 32 bits");
    }
    return static_cast<std::int32_t>(n);
}

// A value outside the enum is refused rather than carried: the game looks kinds and items up
// by these, and the loader keeps a refused file aside, so nothing saved is lost.
template <class E>
E ReadEnum(const Json& v, const std::string& where, std::int32_t last) {
    std::int32_t n = ReadInt(v, where);
    if (n < 0 || n > last) {
        Fail(where, "is " + std::to_string(n) + ", outside 0.." + std::to_string(last));
    }
    return static_cast<E>(n);
}

std::string ReadString(const Json& v, const std::string& where) {
    if (v.is_null()) {
        return {}; // a key that was never set
    }
    if (!v.is_string()) {
        Fail(where, "expected a text");
    }
    return v.get<std::string>();
}

const Json& ReadArray(const Json& v, const std::string& where) {
    if (!v.is_array()) {
        Fail(where, "expected a list");
    }
    return v;
}

void RequireObject(const Json& v, const std::string& where) {
    if (!v.is_object()) {
        Fail(where, "expected an object");
    }
}

Json ToJson(const DatabaseDataClass& r) {
    Json j = Json::object();
    j["CurrentLevel"] = r.CurrentLevel;
    Json units = Json::array();
    for (const auto& u : r.UnlockedUnits) {
        units.push_back(
            Json{{"UnitClass", static_cast<std::int32_t>(u.UnitClass)}, {"UnitLevel", u.UnitLevel}});
    }
    j["UnlockedUnits"] = std::move(units);
    j["SelectedLevel"] = Json{{"levelData", AssetId(r.SelectedLevel.levelData.Asset())},
                              {"lastStateName", r.SelectedLevel.lastStateName},
                              {"stateToPlay", AssetId(r.SelectedLevel.stateToPlay.Asset())}};
    j["CurrentPlayingLevelKey"] = r.CurrentPlayingLevelKey;
    Json states = Json::array();
    for (const auto& s : r.StateSaveData) {
        states.push_back(Json{{"StateKey", s.StateKey}, {"FinishedLevelAmount", s.FinishedLevelAmount}});
    }
    j["StateSaveData"] = std::move(states);
    j["UnlockedUnitOnLastGame"] = static_cast<std::int32_t>(r.UnlockedUnitOnLastGame);
    Json items = Json::array();
    for (const auto& i : r.ItemsAmount) {
        items.push_back(Json{{"Key", static_cast<std::int32_t>(i.Key)}, {"Amount", i.Amount}});
    }
    j["ItemsAmount"] = std::move(items);
    j["LevelsPlayedOnAllEnvironments"] = r.LevelsPlayedOnAllEnvironments;
    j["IsFirstTime"] = r.IsFirstTime;
    return j;
}

// Reads the members present into `r`. With `strict`, also demands every member and refuses
// unknown ones, for text typed by hand.
void FromJson(const Json& j, DatabaseDataClass& r, bool strict) {
    static const char* const MEMBERS[] = {
        "CurrentLevel",  "UnlockedUnits",          "SelectedLevel", "CurrentPlayingLevelKey",
        "StateSaveData", "UnlockedUnitOnLastGame", "ItemsAmount",   "LevelsPlayedOnAllEnvironments",
        "IsFirstTime"};
    RequireObject(j, "record");
    auto checkMembers = [strict](const Json& o, const std::string& where,
                                 std::initializer_list<const char*> names) {
        if (!strict) {
            return;
        }
        for (const char* n : names) {
            if (!o.contains(n)) {
                Fail(where.empty() ? n : where + "." + n, "is missing");
            }
        }
        for (const auto& [key, value] : o.items()) {
            bool known = false;
            for (const char* n : names) {
                known = known || key == n;
            }
            if (!known) {
                Fail(where.empty() ? key : where + "." + key, "is not a member of the record");
            }
        }
    };
    checkMembers(j, "",
                 {MEMBERS[0], MEMBERS[1], MEMBERS[2], MEMBERS[3], MEMBERS[4], MEMBERS[5], MEMBERS[6],
                  MEMBERS[7], MEMBERS[8]});

    if (j.contains("CurrentLevel")) {
        r.CurrentLevel = ReadInt(j["CurrentLevel"], "CurrentLevel");
    }
    if (j.contains("UnlockedUnits")) {
        std::vector<UnitSaveData> units;
        const Json& list = ReadArray(j["UnlockedUnits"], "UnlockedUnits");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "UnlockedUnits[" + std::to_string(i) + "]";
            RequireObject(list[i], where);
            checkMembers(list[i], where, {"UnitClass", "UnitLevel"});
            UnitSaveData u;
            if (list[i].contains("UnitClass")) {
                u.UnitClass = ReadEnum<UnitClass>(list[i]["UnitClass"], where + ".UnitClass",
                                                  lanefront::UNIT_CLASS_LAST);
            }
            if (list[i].contains("UnitLevel")) {
                u.UnitLevel = ReadInt(list[i]["UnitLevel"], where + ".UnitLevel");
            }
            units.push_back(u);
        }
        r.UnlockedUnits = std::move(units);
    }
    if (j.contains("SelectedLevel")) {
        const Json& s = j["SelectedLevel"];
        RequireObject(s, "SelectedLevel");
        checkMembers(s, "SelectedLevel", {"levelData", "lastStateName", "stateToPlay"});
        for (const char* ref : {"levelData", "stateToPlay"}) {
            if (s.contains(ref) && !s[ref].is_null() && !s[ref].is_string()) {
                Fail(std::string("SelectedLevel.") + ref, "expected an asset id or null");
            }
        }
        SelectedLevelSave selected;
        selected.levelData = s.contains("levelData")
                                 ? ResolveAsset<lanefront::LevelData>(s["levelData"], Lookup().level)
                                 : nullptr;
        selected.lastStateName =
            s.contains("lastStateName") ? ReadString(s["lastStateName"], "SelectedLevel.lastStateName") : "";
        selected.stateToPlay = s.contains("stateToPlay")
                                   ? ResolveAsset<lanefront::StateData>(s["stateToPlay"], Lookup().state)
                                   : nullptr;
        r.SelectedLevel = selected;
    }
    if (j.contains("CurrentPlayingLevelKey")) {
        r.CurrentPlayingLevelKey = ReadString(j["CurrentPlayingLevelKey"], "CurrentPlayingLevelKey");
    }
    if (j.contains("StateSaveData")) {
        std::vector<StateSaveData> states;
        const Json& list = ReadArray(j["StateSaveData"], "StateSaveData");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "StateSaveData[" + std::to_string(i) + "]";
            RequireObject(list[i], where);
            checkMembers(list[i], where, {"StateKey", "FinishedLevelAmount"});
            StateSaveData s;
            if (list[i].contains("StateKey")) {
                s.StateKey = ReadString(list[i]["StateKey"], where + ".StateKey");
            }
            if (list[i].contains("FinishedLevelAmount")) {
                s.FinishedLevelAmount =
                    ReadInt(list[i]["FinishedLevelAmount"], where + ".FinishedLevelAmount");
            }
            states.push_back(std::move(s));
        }
        r.StateSaveData = std::move(states);
    }
    if (j.contains("UnlockedUnitOnLastGame")) {
        r.UnlockedUnitOnLastGame = ReadEnum<UnitClass>(j["UnlockedUnitOnLastGame"], "UnlockedUnitOnLastGame",
                                                       lanefront::UNIT_CLASS_LAST);
    }
    if (j.contains("ItemsAmount")) {
        std::vector<S_ItemAmount> items;
        const Json& list = ReadArray(j["ItemsAmount"], "ItemsAmount");
        for (size_t i = 0; i < list.size(); ++i) {
            std::string where = "ItemsAmount[" + std::to_string(i) + "]";
            RequireObject(list[i], where);
            checkMembers(list[i], where, {"Key", "Amount"});
            S_ItemAmount item;
            if (list[i].contains("Key")) {
                item.Key =
                    ReadEnum<lanefront::ItemKey>(list[i]["Key"], where + ".Key", lanefront::ITEM_KEY_LAST);
            }
            if (list[i].contains("Amount")) {
                item.Amount = ReadInt(list[i]["Amount"], where + ".Amount");
            }
            items.push_back(item);
        }
        r.ItemsAmount = std::move(items);
    }
    if (j.contains("LevelsPlayedOnAllEnvironments")) {
        r.LevelsPlayedOnAllEnvironments =
            ReadInt(j["LevelsPlayedOnAllEnvironments"], "LevelsPlayedOnAllEnvironments");
    }
    if (j.contains("IsFirstTime")) {
        if (!j["IsFirstTime"].is_boolean()) {
            Fail("IsFirstTime", "expected true or false");
        }
        r.IsFirstTime = j["IsFirstTime"].get<bool>();
    }
}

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
    return ToJson(record).dump();
}

void DeserializeRecord(std::string_view text, DatabaseDataClass& record) {
    DatabaseDataClass read = record;
    FromJson(Parse(text), read, false);
    record = std::move(read);
}

std::string CheckRecordShape(std::string_view text) {
    try {
        DatabaseDataClass scratch;
        FromJson(Parse(text), scratch, true);
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::string NormalizeRecordText(std::string_view text) {
    static const std::vector<std::pair<const char*, std::vector<const char*>>> ORDER = {
        {"CurrentLevel", {}},
        {"UnlockedUnits", {"UnitClass", "UnitLevel"}},
        {"SelectedLevel", {"levelData", "lastStateName", "stateToPlay"}},
        {"CurrentPlayingLevelKey", {}},
        {"StateSaveData", {"StateKey", "FinishedLevelAmount"}},
        {"UnlockedUnitOnLastGame", {}},
        {"ItemsAmount", {"Key", "Amount"}},
        {"LevelsPlayedOnAllEnvironments", {}},
        {"IsFirstTime", {}},
    };
    Json in = Parse(text);
    auto reorder = [](const Json& o, const std::vector<const char*>& names) {
        Json out = Json::object();
        for (const char* n : names) {
            out[n] = o.at(n);
        }
        return out;
    };
    Json out = Json::object();
    for (const auto& [name, inner] : ORDER) {
        const Json& v = in.at(name);
        if (inner.empty()) {
            out[name] = v;
        } else if (v.is_array()) {
            Json list = Json::array();
            for (const Json& e : v) {
                list.push_back(reorder(e, inner));
            }
            out[name] = std::move(list);
        } else {
            out[name] = reorder(v, inner);
        }
    }
    return out.dump();
}

void SetSavedAssetLookup(SavedAssetLookup lookup) {
    Lookup() = std::move(lookup);
}

} // namespace QuillPackage::DatabaseAndData
