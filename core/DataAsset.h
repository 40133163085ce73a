#pragma once
// Base of the game's authored data assets: plain records loaded read-only from assets/data/,
// shared by everyone who refers to them and compared by identity. The id is the asset's name in
// its file and the form in which a save file refers to it.

#include <string>

namespace lanefront {

class DataAsset {
public:
    DataAsset() = default;
    explicit DataAsset(std::string assetId) : id(std::move(assetId)) {}
    DataAsset(const DataAsset&) = default;
    DataAsset& operator=(const DataAsset&) = default;
    virtual ~DataAsset() = default;

    const std::string& Id() const { return id; }

    std::string id;
};

} // namespace lanefront
