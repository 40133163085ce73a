#pragma once
// One table per family of paired kinds: an authored data kind and the behaviour kind that acts on
// it (an attack's data and its action, a card and its effect, a condition and its evaluator).
// The behaviour is named after the data kind's registered "type" with every "Data" removed, so
// the pairing reads the same in the data files, the table and the code:
//
//     actions.Register<ShotProjectileUnitActionData,
//     ShotProjectileUnitAction>("ShotProjectileUnitActionData"); const auto* entry = actions.Find(data);   //
//     by the data's own class, no string work entry->behaviourName;                     //
//     "ShotProjectileUnitAction" auto action = actions.Create(data);
//
// The family's data base calls Check from its Validate, so a data kind that was registered as an
// asset "type" but has no behaviour is refused at load time, with its file and field, instead of
// doing nothing in a battle.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/data/ObjectReader.h"

namespace engine {

// "HasUnitToPullRogueLikeConditionData" -> "HasUnitToPullRogueLikeCondition".
std::string BehaviourNameOf(std::string_view dataTypeName);

template <class DataBase, class Behaviour>
class BehaviourTable {
public:
    // Null data only for kinds built without it.
    using Factory = std::unique_ptr<Behaviour> (*)(const DataBase* data);
    struct Entry {
        std::type_index dataType;
        std::string dataTypeName;
        std::string behaviourName;
        Factory make;
    };

    // A behaviour built from the data when it takes it (effects carry their card), else
    // default-built (shared, stateless actions and evaluators).
    // `behaviourName` only for a family whose authored names do not follow the rule (the cards'
    // effects are named "...CardEffect").
    template <class Data, class B>
    BehaviourTable& Register(std::string_view dataTypeName, std::string_view behaviourName = {}) {
        static_assert(std::is_base_of_v<DataBase, Data>, "the data kind must belong to the family");
        static_assert(std::is_base_of_v<Behaviour, B> && !std::is_abstract_v<B>,
                      "the behaviour kind must be a concrete member of the family");
        Factory make = [](const DataBase* data) -> std::unique_ptr<Behaviour> {
            if constexpr (std::is_constructible_v<B, const Data&>) {
                return data ? std::make_unique<B>(static_cast<const Data&>(*data)) : nullptr;
            } else {
                (void)data;
                return std::make_unique<B>();
            }
        };
        entries_.push_back(
            {std::type_index(typeid(Data)), std::string(dataTypeName),
             behaviourName.empty() ? BehaviourNameOf(dataTypeName) : std::string(behaviourName), make});
        return *this;
    }

    // The entry of the data's own (most derived) class; null when none was registered.
    const Entry* Find(const DataBase& data) const {
        std::type_index type(typeid(data));
        for (const Entry& entry : entries_) {
            if (entry.dataType == type) {
                return &entry;
            }
        }
        return nullptr;
    }
    const Entry* FindByName(std::string_view behaviourName) const {
        for (const Entry& entry : entries_) {
            if (entry.behaviourName == behaviourName) {
                return &entry;
            }
        }
        return nullptr;
    }
    // Empty for data of a kind the table does not know.
    std::string NameOf(const DataBase& data) const {
        const Entry* entry = Find(data);
        return entry ? entry->behaviourName : std::string();
    }
    std::unique_ptr<Behaviour> Create(const DataBase& data) const {
        const Entry* entry = Find(data);
        return entry ? entry->make(&data) : nullptr;
    }
    // A shared, stateless behaviour found by its name (null when none, or when the kind needs
    // its data to be built).
    std::unique_ptr<Behaviour> CreateByName(std::string_view behaviourName) const {
        const Entry* entry = FindByName(behaviourName);
        return entry ? entry->make(nullptr) : nullptr;
    }

    // For the family base's Validate: names the asset's "type" when it has no behaviour.
    void Check(const DataBase& data, Validator& validator, std::string_view family) const {
        if (!Find(data)) {
            const std::string& type = data.TypeName();
            validator.Error("type", "\"" + type + "\" has no " + std::string(family) + " in the " +
                                        std::string(family) +
                                        " table (a data kind needs its behaviour kind)");
        }
    }

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

} // namespace engine
