#pragma once
// The saved record of the player and its parts. Field order is the order of the members in the
// save file, so it never changes; new fields go at the end of their record.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/SharedTypes.h"
#include "persistence/SavedAssetRef.h"

namespace engine {
class DataAsset;
class ObjectReader;
} // namespace engine

namespace lanefront {

class LevelData;
class StateData;

struct UnitSaveData {
    lanefront::UnitClass UnitClass = lanefront::UnitClass::Rifleman;
    std::int32_t UnitLevel = 1; // 1-based, as the catalog counts levels

    UnitSaveData() = default;
    UnitSaveData(lanefront::UnitClass unitClass, std::int32_t level)
        : UnitClass(unitClass), UnitLevel(level) {}
    void SetLevel(std::int32_t level) { UnitLevel = level; }
    void Read(engine::ObjectReader& reader);
    friend bool operator==(const UnitSaveData&, const UnitSaveData&) = default;
};

struct S_ItemAmount {
    ItemKey Key = ItemKey::SoftCurrency;
    std::int32_t Amount = 0;

    S_ItemAmount() = default;
    S_ItemAmount(ItemKey itemKey, std::int32_t itemAmount) : Key(itemKey), Amount(itemAmount) {}
    void Read(engine::ObjectReader& reader);
    friend bool operator==(const S_ItemAmount&, const S_ItemAmount&) = default;
};

struct StateSaveData {
    std::string StateKey;
    std::int32_t FinishedLevelAmount = 0;

    StateSaveData() = default;
    StateSaveData(std::string key, std::int32_t finished)
        : StateKey(std::move(key)), FinishedLevelAmount(finished) {}
    friend bool operator==(const StateSaveData&, const StateSaveData&) = default;
};

// The level chosen for the next battle. The two asset references are saved as the assets' ids;
// the level index lives in memory only, so it reads as 0 after a load.
class SelectedLevelSave {
public:
    SelectedLevelSave() = default;
    SelectedLevelSave(QuillPackage::DatabaseAndData::SavedAssetRef<lanefront::LevelData> level,
                      QuillPackage::DatabaseAndData::SavedAssetRef<lanefront::StateData> state,
                      std::string lastState, std::int32_t currentLevelIndex)
        : levelData(level), lastStateName(std::move(lastState)), stateToPlay(state),
          currentLevelIndex_(currentLevelIndex) {}

    // Templates only so that they compile where the kinds are known.
    template <class L = lanefront::LevelData>
    const L* LevelData() const {
        return levelData.Get<L>();
    }
    const std::string& LastStateName() const { return lastStateName; }
    template <class S = lanefront::StateData>
    const S* StateToPlay() const {
        return stateToPlay.Get<S>();
    }
    std::int32_t CurrentLevelIndex() const { return currentLevelIndex_; }
    void SetCurrentLevelIndex(std::int32_t index) { currentLevelIndex_ = index; }
    // Empty when no state is set.
    template <class S = lanefront::StateData>
    std::string CurrentStateName() const {
        const S* state = StateToPlay<S>();
        return state ? state->StateName() : std::string();
    }

    // Saved members, in file order.
    QuillPackage::DatabaseAndData::SavedAssetRef<lanefront::LevelData> levelData;
    std::string lastStateName;
    QuillPackage::DatabaseAndData::SavedAssetRef<lanefront::StateData> stateToPlay;

private:
    std::int32_t currentLevelIndex_ = 0;
};

} // namespace lanefront

namespace QuillPackage::DatabaseAndData {

using lanefront::S_ItemAmount;
using lanefront::SelectedLevelSave;
using lanefront::StateSaveData;
using lanefront::UnitClass;
using lanefront::UnitSaveData;

struct DatabaseDataClass {
    // Level
    std::int32_t CurrentLevel = 0; // carried in the file; nothing in the game reads it
    // Units
    std::vector<UnitSaveData> UnlockedUnits; // in order of first unlock
    // Stages
    SelectedLevelSave SelectedLevel;
    std::string CurrentPlayingLevelKey; // carried in the file; nothing in the game reads it
    std::vector<lanefront::StateSaveData> StateSaveData;
    lanefront::UnitClass UnlockedUnitOnLastGame =
        lanefront::UnitClass::Rifleman; // NONE when nothing waits to be announced
    // Items
    std::vector<S_ItemAmount> ItemsAmount; // at most one entry per key, in order of first use
    // Environments
    std::int32_t LevelsPlayedOnAllEnvironments = 0;
    // Initialization
    bool IsFirstTime = true;
};

// Compact JSON text of the record, members in declaration order.
std::string SerializeRecord(const DatabaseDataClass& record);
// Overwrites the fields whose members are present; unknown members are ignored. Throws
// std::runtime_error naming the problem when the text is not JSON or a member has the wrong type.
void DeserializeRecord(std::string_view text, DatabaseDataClass& record);
// A strict check for text typed by hand: every member present, of the right type and range, and
// nothing else. Returns an empty string when the text fits, else the first problem and where.
std::string CheckRecordShape(std::string_view text);
// Text that passed CheckRecordShape, compact and with its members in declaration order, as the
// game writes it (asset ids are kept as they are, whether or not this process knows them).
std::string NormalizeRecordText(std::string_view text);

// How a saved asset id becomes the asset again in this process; unset, unknown or of another kind
// give null. The kinds are the battle's and the campaign's: whoever knows them sets the lookup.
struct SavedAssetLookup {
    std::function<const engine::DataAsset*(std::string_view id)> level; // a LevelData or null
    std::function<const engine::DataAsset*(std::string_view id)> state; // a StateData or null
};
void SetSavedAssetLookup(SavedAssetLookup lookup);

} // namespace QuillPackage::DatabaseAndData
