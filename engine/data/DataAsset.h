#pragma once
// The base of every authored data asset: a read-only record with a unique id, loaded from
// assets/data and shared by everyone who looks it up. Assets are compared by identity.

#include <string>

namespace engine {

class ObjectReader;
class Validator;

class DataAsset {
public:
    DataAsset() = default;
    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;
    virtual ~DataAsset() = default;

    const std::string& Id() const { return id_; }
    // The file it was loaded from, as the loader named it.
    const std::string& SourceFile() const { return file_; }
    // The "type" it was created from (its name in the AssetRegistry).
    const std::string& TypeName() const { return type_; }

    // First pass: read the authored fields ("id" and "type" are already taken). A derived
    // kind calls its base's Read first.
    virtual void Read(ObjectReader& reader) = 0;
    // Last pass, once every reference of every asset has been resolved: check what the game
    // assumes about this asset and report it through `validator`.
    virtual void Validate(Validator& validator) const { (void)validator; }

private:
    friend class AssetDatabase;
    std::string id_, file_, type_;
};

} // namespace engine
