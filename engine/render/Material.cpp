/*
 * Stores named floats and colours in separate maps, except that the base colour's name is routed
 * to the public `color` field, so the two can't disagree.
 */
#include "engine/render/Material.h"

namespace engine {

bool Material::HasProperty(std::string_view property) const {
    // The base colour is always present, even though it is in neither map.
    return property == COLOR || floats_.find(property) != floats_.end() ||
           colors_.find(property) != colors_.end();
}

float Material::GetFloat(std::string_view property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    // Lookups take the string_view directly, but storing needs an owned key.
    floats_.insert_or_assign(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    if (property == COLOR) {
        return color;
    }
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::White() : it->second;
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (property == COLOR) {
        color = value;
        return;
    }
    colors_.insert_or_assign(std::string(property), value);
}

} // namespace engine
