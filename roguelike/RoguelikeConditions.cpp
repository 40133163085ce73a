#include "roguelike/RoguelikeConditions.h"

#include <algorithm>

#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "core/GameManager.h"
#include "engine/core/Format.h"
#include "engine/data/ObjectReader.h"
#include "meta/StatesManager.h"
#include "persistence/PlayerDataBase.h"
#include "roguelike/cards/RoguelikeCardData.h"

namespace lanefront {

// [SECTION] data

std::string RoguelikeConditionData::ConditionClassName() const {
    return RoguelikeConditionKinds().NameOf(*this);
}

void RoguelikeConditionData::Validate(engine::Validator& validator) const {
    RoguelikeConditionKinds().Check(*this, validator, "card condition");
}

void HasCharacterUnlockedRoguelikeConditionData::Read(engine::ObjectReader& reader) {
    reader.Required("unitClassName", unitClassName);
}

void HasCompletedLevelRoguelikeConditionData::Read(engine::ObjectReader& reader) {
    reader.Required("stateKey", stateKey);
}

// The list may be left out. It is then empty and the condition cannot hold, since no unit of the
// deck matches an empty list.
void HasSelectedUnitRoguelikeConditionData::Read(engine::ObjectReader& reader) {
    reader.Optional("selectedUnits", selectedUnits);
}

// [SECTION] evaluators

bool HasCharacterUnlockedRoguelikeCondition::HasReachedCondition(
    const RoguelikeConditionData& conditionData) const {
    // The cast is unchecked. It relies on the evaluator having been looked up by this data's own
    // name; data of another kind here would be undefined behaviour.
    const auto& data = static_cast<const HasCharacterUnlockedRoguelikeConditionData&>(conditionData);
    PlayerDataBase* db = PlayerDataBase::Instance();
    return db && db->GetUnlockedUnit(data.UnitClass()) != nullptr;
}

bool HasCompletedLevelRoguelikeCondition::HasReachedCondition(
    const RoguelikeConditionData& conditionData) const {
    const auto& data = static_cast<const HasCompletedLevelRoguelikeConditionData&>(conditionData);
    GameManager* game = GameManager::Instance();
    const StatesManager* states = game ? game->StatesManager() : nullptr;
    return states && states->IsStateCompleted(data.StateKey());
}

bool HasSelectedUnitRoguelikeCondition::HasReachedCondition(
    const RoguelikeConditionData& conditionData) const {
    const auto& data = static_cast<const HasSelectedUnitRoguelikeConditionData&>(conditionData);
    const InGameCardManager* deck = GameplaySceneManager::CurrentDeck();
    if (!deck) {
        return false;
    }
    const std::vector<UnitClass>& wanted = data.SelectedUnits();
    if (std::find(wanted.begin(), wanted.end(), UnitClass::NONE) != wanted.end()) {
        return !deck->SelectedUnits.empty();
    }
    return std::any_of(deck->SelectedUnits.begin(), deck->SelectedUnits.end(), [&](const UnitSaveData& unit) {
        return std::find(wanted.begin(), wanted.end(), unit.UnitClass) != wanted.end();
    });
}

bool HasUnitToPullRogueLikeCondition::HasReachedCondition(const RoguelikeConditionData&) const {
    const InGameCardManager* deck = GameplaySceneManager::CurrentDeck();
    return deck && deck->HasAvailableUnitsToPull();
}

// [SECTION] RoguelikeConditionHelper

bool RoguelikeConditionHelper::HasReachedAllConditions(const RoguelikeCardDataBase& cardData) {
    // A card without conditions passes, while a null entry in the list fails the card.
    for (const RoguelikeConditionData* condition : cardData.Conditions()) {
        if (!condition || !IsReachedCondition(*condition)) {
            return false;
        }
    }
    return true;
}

bool RoguelikeConditionHelper::IsReachedCondition(const RoguelikeConditionData& conditionData) {
    RoguelikeCondition* condition = GetConditionFromPool(conditionData.ConditionClassName());
    return condition && condition->HasReachedCondition(conditionData);
}

RoguelikeCondition* RoguelikeConditionHelper::GetConditionFromPool(const std::string& actionName) {
    // The pattern is just "{0}", so the key equals the name passed in.
    std::string fullName = engine::Format(UNIT_ACTION_NAMESPACE_HANDLER, actionName);
    auto it = instantiatedConditions.find(fullName);
    return it != instantiatedConditions.end() ? it->second.get() : CreateCondition(fullName);
}

RoguelikeCondition* RoguelikeConditionHelper::CreateCondition(const std::string& conditionFullName) {
    // The slot is made before the evaluator. If the table creates none, the null stays in the
    // pool, later lookups return it without trying again, and the condition counts as not met.
    std::unique_ptr<RoguelikeCondition>& slot = instantiatedConditions[conditionFullName];
    slot = RoguelikeConditionKinds().CreateByName(conditionFullName);
    return slot.get();
}

} // namespace lanefront
