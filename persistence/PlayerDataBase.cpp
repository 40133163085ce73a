#include "persistence/PlayerDataBase.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "persistence/AESDataClassesHelper.h"

namespace lanefront {

using QuillPackage::DatabaseAndData::AESDataClassesHelper;
using QuillPackage::DatabaseAndData::DatabaseDataClass;
using QuillPackage::DatabaseAndData::MAX_SAVED_AMOUNT;
using QuillPackage::DatabaseAndData::MAX_SAVED_COUNT;
using QuillPackage::DatabaseAndData::MAX_SAVED_UNIT_LEVEL;

namespace {
// A sum past what the save keeps stops at its end instead of wrapping round to a debt (or a
// fortune), so that the game's own sums of saved values cannot overflow either.
// A negative result stops at 0 too: the save keeps no debts, and its reader refuses them.
std::int32_t ClampToAmount(std::int64_t amount) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, 0, MAX_SAVED_AMOUNT));
}
} // namespace

PlayerDataBase::~PlayerDataBase() {
    FlushSave();
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void PlayerDataBase::Awake() {
    if (instance_ && instance_ != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    Load();
}

void PlayerDataBase::OnDestroy() {
    FlushSave();
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

DatabaseDataClass& PlayerDataBase::Record() {
    // Without an authored asset the facade still works on a record of its own (nothing is saved).
    return database ? const_cast<Database::DatabaseData*>(database)->databaseData : scratch_;
}

void PlayerDataBase::Save() {
    // Inside a frame the changes of that frame (a battle's end pays, completes and unlocks at
    // once) become one write at its end; outside one, the write happens now. Either way the file
    // holds every change before the next frame begins.
    engine::App* app = engine::App::Current();
    if (!app || !app->InFrame()) {
        AESDataClassesHelper::SaveDataToDataBase(database);
        return;
    }
    if (!saveApp_) {
        saveApp_ = app;
        frameEndListener_ = app->OnFrameEnd.Subscribe([this] { FlushSave(); });
    }
    savePending_ = true;
}

void PlayerDataBase::FlushSave() {
    if (saveApp_ && engine::App::Current() == saveApp_) {
        saveApp_->OnFrameEnd.Unsubscribe(frameEndListener_);
    }
    saveApp_ = nullptr;
    if (savePending_) {
        savePending_ = false;
        AESDataClassesHelper::SaveDataToDataBase(database);
    }
}

void PlayerDataBase::Load() {
    savePending_ = false; // what was pending is replaced by what the file holds
    AESDataClassesHelper::LoadDataFromDataBase(const_cast<Database::DatabaseData*>(database));
}

UnitSaveData* PlayerDataBase::GetUnlockedUnit(UnitClass unitClass) {
    for (UnitSaveData& unit : Record().UnlockedUnits) {
        if (unit.UnitClass == unitClass) {
            return &unit;
        }
    }
    return nullptr;
}

int PlayerDataBase::GetItemAmount(ItemKey itemKey) {
    for (const S_ItemAmount& item : Record().ItemsAmount) {
        if (item.Key == itemKey) {
            return item.Amount;
        }
    }
    return 0;
}

int PlayerDataBase::GetItemIndexOnList(ItemKey itemKey) {
    auto& items = Record().ItemsAmount;
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].Key == itemKey) {
            return static_cast<int>(i);
        }
    }
    items.emplace_back(itemKey, 0);
    return static_cast<int>(items.size()) - 1;
}

void PlayerDataBase::UnlockUnit(UnitClass unitClass, int level) {
    bool added = false;
    if (UnitSaveData* owned = GetUnlockedUnit(unitClass)) {
        owned->SetLevel(level);
    } else {
        Record().UnlockedUnits.emplace_back(unitClass, level);
        added = true;
    }
    Record().UnlockedUnitOnLastGame = unitClass;
    Save();
    if (added) {
        OnUnlockUnit.Invoke(unitClass);
    }
}

void PlayerDataBase::LevelUpUnit(UnitClass unitClass) {
    if (UnitSaveData* owned = GetUnlockedUnit(unitClass)) {
        owned->SetLevel(std::min(owned->UnitLevel, MAX_SAVED_UNIT_LEVEL - 1) + 1);
        Save();
    }
}

void PlayerDataBase::ClearUnlockedUnits() {
    Record().UnlockedUnits.clear();
    Save();
}

void PlayerDataBase::ClearNewUnlockedUnit() {
    Record().UnlockedUnitOnLastGame = UnitClass::NONE;
    Save();
}

void PlayerDataBase::SelectLevel(const SelectedLevelSave& levelData) {
    Record().SelectedLevel = levelData;
    Save();
}

StateSaveData* PlayerDataBase::FindStateRecord(const std::string& stateKey) {
    for (StateSaveData& s : Record().StateSaveData) {
        if (s.StateKey == stateKey) {
            return &s;
        }
    }
    return nullptr;
}

void PlayerDataBase::CompleteLevel(const std::string& currentStateKey) {
    StateSaveData* found = FindStateRecord(currentStateKey);
    if (!found) {
        found = &Record().StateSaveData.emplace_back(currentStateKey, 0);
    }
    found->FinishedLevelAmount = std::min(found->FinishedLevelAmount, MAX_SAVED_COUNT - 1) + 1;
    Save();
}

void PlayerDataBase::ResetLevelEnvironments() {
    Record().LevelsPlayedOnAllEnvironments = 0;
    Save();
}

void PlayerDataBase::AddItem(S_ItemAmount itemAmount) {
    int index = GetItemIndexOnList(itemAmount.Key);
    S_ItemAmount& entry = Record().ItemsAmount[index];
    entry = S_ItemAmount(itemAmount.Key, ClampToAmount(std::int64_t{entry.Amount} + itemAmount.Amount));
    Save();
    if (itemAmount.Key == ItemKey::SoftCurrency) {
        OnUpdateSoftCurrency.Invoke();
    }
}

void PlayerDataBase::RemoveItem(S_ItemAmount itemAmount) {
    int index = GetItemIndexOnList(itemAmount.Key);
    S_ItemAmount& entry = Record().ItemsAmount[index];
    std::int64_t amount = std::int64_t{entry.Amount} - itemAmount.Amount;
    entry = S_ItemAmount(itemAmount.Key, ClampToAmount(amount));
    Save();
    if (itemAmount.Key == ItemKey::SoftCurrency) {
        OnUpdateSoftCurrency.Invoke();
    }
}

void PlayerDataBase::OnFirstInitialization() {
    // Changes of this frame not yet written (the starting unit) are newer than the file: reading
    // it now would put the record back to what the file, or a fresh install, holds.
    if (!savePending_) {
        Load();
    }
    Record().IsFirstTime = false;
    Save();
}

} // namespace lanefront
