#pragma once
// When an upgrade card may be offered: authored condition data, the stateless evaluator named
// after each data kind ("Data" removed), and the helper that finds and runs them. The pairs are
// listed once, in the condition table (RoguelikeConditionKinds, in the game's registration file).
//   [SECTION] data:       RoguelikeConditionData and its four kinds
//   [SECTION] evaluators: RoguelikeCondition and its four kinds
//   [SECTION] RoguelikeConditionHelper

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SharedTypes.h"
#include "engine/data/BehaviourTable.h"
#include "engine/data/DataAsset.h"

namespace lanefront {

class RoguelikeCardDataBase;

// [SECTION] data

class RoguelikeConditionData : public engine::DataAsset {
public:
    // The evaluator's name: this data's registered kind with every "Data" removed.
    std::string ConditionClassName() const;
    void Read(engine::ObjectReader&) override {}
    // Refuses a condition kind that has no evaluator.
    void Validate(engine::Validator& validator) const override;
};

class HasCharacterUnlockedRoguelikeConditionData : public RoguelikeConditionData {
public:
    lanefront::UnitClass unitClassName = lanefront::UnitClass::NONE;
    lanefront::UnitClass UnitClass() const { return unitClassName; }
    void Read(engine::ObjectReader& reader) override;
};

class HasCompletedLevelRoguelikeConditionData : public RoguelikeConditionData {
public:
    std::string stateKey;
    const std::string& StateKey() const { return stateKey; }
    void Read(engine::ObjectReader& reader) override;
};

class HasSelectedUnitRoguelikeConditionData : public RoguelikeConditionData {
public:
    std::vector<lanefront::UnitClass> selectedUnits; // NONE: any kind in the deck
    const std::vector<lanefront::UnitClass>& SelectedUnits() const { return selectedUnits; }
    void Read(engine::ObjectReader& reader) override;
};

class HasUnitToPullRogueLikeConditionData : public RoguelikeConditionData {};

// [SECTION] evaluators

class RoguelikeCondition {
public:
    virtual ~RoguelikeCondition() = default;
    virtual bool HasReachedCondition(const RoguelikeConditionData& conditionData) const = 0;
};

class HasCharacterUnlockedRoguelikeCondition : public RoguelikeCondition {
public:
    bool HasReachedCondition(const RoguelikeConditionData& conditionData) const override;
};

class HasCompletedLevelRoguelikeCondition : public RoguelikeCondition {
public:
    bool HasReachedCondition(const RoguelikeConditionData& conditionData) const override;
};

class HasSelectedUnitRoguelikeCondition : public RoguelikeCondition {
public:
    bool HasReachedCondition(const RoguelikeConditionData& conditionData) const override;
};

class HasUnitToPullRogueLikeCondition : public RoguelikeCondition {
public:
    bool HasReachedCondition(const RoguelikeConditionData& conditionData) const override;
};

using RoguelikeConditionKindTable = engine::BehaviourTable<RoguelikeConditionData, RoguelikeCondition>;
const RoguelikeConditionKindTable& RoguelikeConditionKinds();

// [SECTION] RoguelikeConditionHelper

class RoguelikeConditionHelper {
public:
    static constexpr const char* UNIT_ACTION_NAMESPACE_HANDLER = "{0}"; // evaluators live in no namespace

    // The card's conditions in list order, stopping at the first that fails.
    bool HasReachedAllConditions(const RoguelikeCardDataBase& cardData);
    // False for a condition whose evaluator does not exist (the asset check refuses such data).
    bool IsReachedCondition(const RoguelikeConditionData& conditionData);

private:
    RoguelikeCondition* GetConditionFromPool(const std::string& actionName);
    RoguelikeCondition* CreateCondition(const std::string& conditionFullName);

    // One shared evaluator per kind for the whole battle.
    std::map<std::string, std::unique_ptr<RoguelikeCondition>> instantiatedConditions;
};

} // namespace lanefront
