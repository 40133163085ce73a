#pragma once
// One state of the campaign map: a short, ordered run of levels.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/DataAsset.h"

namespace lanefront {

class LevelData;

class StateData : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
    const std::string& StateKey() const { return stateKey; }
    const std::vector<const lanefront::LevelData*>& LevelData() const { return levelData; }
    const std::string& StateName() const { return stateName; }
    std::int32_t SoftCurrencyPerKill() const { return softCurrencyPerKill; }

    std::string stateName;
    std::string stateKey; // joins the asset with its saved record and its map view
    std::int32_t softCurrencyPerKill = 0;
    std::vector<const lanefront::LevelData*> levelData; // in playing order; at least one
};

} // namespace lanefront
