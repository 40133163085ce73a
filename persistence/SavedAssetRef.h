#pragma once
// A saved reference to a data asset of a kind defined above the save (a level, a state): the save
// file holds the asset's id. The kind is only named here, never included, so the conversions to
// and from `const T*` are templates that compile where the caller sees the whole kind.

#include <concepts>
#include <cstddef>

#include "engine/data/DataAsset.h"

namespace QuillPackage::DatabaseAndData {

template <class T>
class SavedAssetRef {
public:
    SavedAssetRef() = default;
    SavedAssetRef(std::nullptr_t) {}
    template <std::same_as<T> U>
    SavedAssetRef(const U* asset) : asset_(asset) {}

    // An asset the caller has checked to be a T (the saved-asset lookup does).
    static SavedAssetRef FromCheckedAsset(const engine::DataAsset* asset) {
        SavedAssetRef ref;
        ref.asset_ = asset;
        return ref;
    }

    template <std::same_as<T> U = T>
    const U* Get() const {
        return static_cast<const U*>(asset_);
    }
    const engine::DataAsset* Asset() const { return asset_; }
    explicit operator bool() const { return asset_ != nullptr; }
    friend bool operator==(const SavedAssetRef&, const SavedAssetRef&) = default;

private:
    const engine::DataAsset* asset_ = nullptr;
};

} // namespace QuillPackage::DatabaseAndData
