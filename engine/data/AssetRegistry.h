#pragma once
// Which class each data asset "type" names. One registry per game, filled by explicit calls in
// one table file per family (no registration through static initialisers):
//
//     registry.Register<UnitInfoData>("UnitInfoData");
//     registry.Register<IncreaseAttackRoguelikeCardData>("IncreaseAttackRoguelikeCardData");

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/DataAsset.h"

namespace engine {

class AssetRegistry {
public:
    using Factory = std::unique_ptr<DataAsset> (*)();

    template <class T>
    void Register(std::string typeName) {
        static_assert(std::is_base_of_v<DataAsset, T> && !std::is_abstract_v<T>,
                      "only concrete data asset classes can be created from a \"type\"");
        Add(std::move(typeName), []() -> std::unique_ptr<DataAsset> { return std::make_unique<T>(); });
    }

    // Null for a name nobody registered.
    std::unique_ptr<DataAsset> Create(std::string_view typeName) const;
    bool IsRegistered(std::string_view typeName) const;
    std::vector<std::string> TypeNames() const;

private:
    void Add(std::string typeName, Factory factory);
    std::vector<std::pair<std::string, Factory>> kinds_;
};

} // namespace engine
