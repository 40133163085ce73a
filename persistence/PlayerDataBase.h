#pragma once
// The single facade over the player's saved record. Every change writes the whole record to the
// save file before it returns; OnUpdateSoftCurrency follows every soft-currency change.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "persistence/DatabaseData.h"

namespace engine {
class App;
}

namespace lanefront {

class PlayerDataBase : public engine::Component {
    LF_COMPONENT(PlayerDataBase)
public:
    ~PlayerDataBase() override;

    static PlayerDataBase* Instance() { return instance_; }

    void Awake() override;
    void OnDestroy() override;

    // --- reads: the live objects of the record ---
    SelectedLevelSave& SelectedLevelData() { return Record().SelectedLevel; }
    std::vector<UnitSaveData>& UnlockedUnits() { return Record().UnlockedUnits; }
    std::vector<S_ItemAmount>& ItemsAmount() { return Record().ItemsAmount; }
    std::vector<StateSaveData>& StateSaveDatas() { return Record().StateSaveData; }
    int LevelsPlayedOnAllEnvironments() { return Record().LevelsPlayedOnAllEnvironments; }
    bool IsFirstTime() { return Record().IsFirstTime; }
    UnitClass UnlockedUnit() { return Record().UnlockedUnitOnLastGame; }
    // Null when the kind is not owned.
    UnitSaveData* GetUnlockedUnit(UnitClass unitClass);
    StateSaveData* FindStateRecord(const std::string& stateKey); // null when never played
    int GetItemAmount(ItemKey itemKey);
    // Appends (itemKey, 0) when the key has no entry yet; does not save.
    int GetItemIndexOnList(ItemKey itemKey);

    // --- changes: each saves before it returns ---
    void UnlockUnit(UnitClass unitClass, int level);
    void LevelUpUnit(UnitClass unitClass);
    void ClearUnlockedUnits();
    void ClearNewUnlockedUnit();
    void SelectLevel(const SelectedLevelSave& levelData);
    void CompleteLevel(const std::string& currentStateKey);
    void ResetLevelEnvironments();
    void AddItem(S_ItemAmount itemAmount);
    void RemoveItem(S_ItemAmount itemAmount);
    void OnFirstInitialization();

    // Authored: the asset holding the live record. Assets are read-only to everyone else; this
    // facade alone writes the record it holds.
    const Database::DatabaseData* database = nullptr;

    engine::Event<> OnUpdateSoftCurrency;
    // A kind the player did not own before, after it is saved.
    engine::Event<UnitClass> OnUnlockUnit;

private:
    QuillPackage::DatabaseAndData::DatabaseDataClass& Record();
    void Save();
    // Writes a save that waits for the end of the frame, at once.
    void FlushSave();
    void Load();

    // The record of a facade without an asset: its own, so it dies with it.
    QuillPackage::DatabaseAndData::DatabaseDataClass scratch_;
    engine::App* saveApp_ = nullptr; // whose frame end the pending save waits for
    engine::ListenerId frameEndListener_{};
    bool savePending_ = false;

    static inline PlayerDataBase* instance_ = nullptr;
};

} // namespace lanefront
