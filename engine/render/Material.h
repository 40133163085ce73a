#pragma once
// Materials: how a renderer's surface looks. Shared between renderers through shared_ptr; a
// renderer's per-instance material is a copy made the first time it is asked for.
//
// Named properties are free-form (the game authors them); the renderer understands:
//   colour "_Color"  the base colour (the same as `color`)
//   float "_Emission"   0..1, mixes the lit colour toward the base colour at full brightness
//   float "_Greyscale"  0..1, mixes toward the colour's luminance (1 with `greyscale`)

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Math.h"

namespace engine {

class Sprite;

class Material {
public:
    static constexpr const char* COLOR = "_Color";
    static constexpr const char* EMISSION = "_Emission";
    static constexpr const char* GREYSCALE = "_Greyscale";

    std::string name;
    Color color = Color::White();
    bool lit = true;
    bool greyscale = false;
    // Alpha below 1 blends only when transparent; transparent surfaces draw after opaque ones.
    bool transparent = false;
    const Sprite* texture = nullptr; // optional; multiplied with the colour

    Material() = default;
    explicit Material(std::string name_, const Color& color_ = Color::White(), bool lit_ = true)
        : name(std::move(name_)), color(color_), lit(lit_) {}
    static std::shared_ptr<Material> Create(std::string name, const Color& color = Color::White(),
                                            bool lit = true) {
        return std::make_shared<Material>(std::move(name), color, lit);
    }

    bool HasProperty(std::string_view property) const;
    float GetFloat(std::string_view property, float fallback = 0) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property) const; // white when absent
    void SetColor(std::string_view property, const Color& value);

    float Emission() const { return GetFloat(EMISSION); }
    float GreyscaleAmount() const { return greyscale ? 1.0f : GetFloat(GREYSCALE); }

private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

} // namespace engine
