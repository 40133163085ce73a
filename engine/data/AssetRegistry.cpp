/*
 * Maps type names to factory functions and creates data assets through them. The names sit in a
 * plain list searched from the front, so TypeNames gives them in order of registration.
 */
#include "engine/data/AssetRegistry.h"

#include "engine/core/Log.h"

namespace engine {

void AssetRegistry::Add(std::string typeName, Factory factory) {
    for (auto& [name, existing] : kinds_) {
        if (name == typeName) {
            Log::Error("data asset type \"" + typeName + "\" is registered twice");
            // The later factory wins but takes the old position, so a name occurs only once in the
            // list.
            existing = factory;
            return;
        }
    }
    kinds_.emplace_back(std::move(typeName), factory);
}

std::unique_ptr<DataAsset> AssetRegistry::Create(std::string_view typeName) const {
    for (const auto& [name, factory] : kinds_) {
        if (name == typeName) {
            return factory();
        }
    }
    return nullptr;
}

bool AssetRegistry::IsRegistered(std::string_view typeName) const {
    for (const auto& kind : kinds_) {
        if (kind.first == typeName) {
            return true;
        }
    }
    return false;
}

std::vector<std::string> AssetRegistry::TypeNames() const {
    std::vector<std::string> out;
    for (const auto& kind : kinds_) {
        out.push_back(kind.first);
    }
    return out;
}

} // namespace engine
