#include "catalog/UnitPortraits.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "catalog/UnitsDataManager.h"
#include "catalog/UnitsLevelUpData.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace lanefront {
namespace {

// The part of a unit template that shows: its shape and meshes, without the unit's behaviour,
// physics or navigation, which would join the live world.
void CopyVisibleParts(engine::App& app, const engine::GameObject& from, engine::Transform* parent) {
    engine::GameObject& copy = app.CreateGameObject(from.GetName(), parent);
    engine::Transform& t = copy.GetTransform();
    const engine::Transform& f = from.GetTransform();
    t.SetLocalPosition(f.GetLocalPosition());
    t.SetLocalRotation(f.GetLocalRotation());
    t.SetLocalScale(f.GetLocalScale());
    // An object without a mesh is still copied, because its transform places the children below
    // it.
    if (const auto* renderer = from.GetComponent<engine::MeshRenderer>()) {
        copy.AddComponent<engine::MeshRenderer>(*renderer);
    }
    // Each child hangs under the copy of its own parent, so the copied local values add up to the
    // same pose as in the template.
    for (const engine::Transform* child : f.Children()) {
        CopyVisibleParts(app, child->GetGameObject(), &t);
    }
}

// Puts the picture on a round backdrop, so a unit in its team colour reads on a card of any
// colour; outside the disc the picture keeps its own transparency.
void OnDisc(engine::Sprite& sprite, const engine::Color& disc) {
    const int w = sprite.Width(), h = sprite.Height();
    const float radius = 0.5f * static_cast<float>(std::min(w, h));
    std::vector<std::uint8_t>& px = sprite.MutablePixels();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The added half measures from the pixel's centre; without it the disc would sit half
            // a pixel off.
            float dx = static_cast<float>(x) + 0.5f - 0.5f * static_cast<float>(w);
            float dy = static_cast<float>(y) + 0.5f - 0.5f * static_cast<float>(h);
            // The disc fades out over its last pixel instead of ending in a jagged edge. At 192 by
            // 192 the radius is 96: a pixel 95 or less from the centre is fully covered, one at
            // 95.5 is half covered, and one at 96 or more is not covered.
            float cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f) * disc.a;
            std::uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            float a = p[3] / 255.0f;
            // The picture lies over the disc, which shows only through what the picture leaves
            // open. With a = 0.5 and cover = 0.5, out is 0.5 + 0.5 * 0.5 = 0.75.
            float out = a + cover * (1 - a);
            // Nothing shows here, and the colour step below divides by out.
            if (out <= 0) {
                continue;
            }
            const float under[3] = {disc.r, disc.g, disc.b};
            for (int c = 0; c < 3; ++c) {
                float top = p[c] / 255.0f;
                // The pixels hold colour not multiplied by alpha, so the weighted sum is divided
                // by out again. In the example above, the picture weighs 0.5 / 0.75 and the disc
                // 0.25 / 0.75, which add up to 1.
                p[c] = static_cast<std::uint8_t>(
                    std::lround(255 * (top * a + under[c] * cover * (1 - a)) / out));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(255 * out));
        }
    }
    sprite.Touch();
}

struct PortraitLook {
    int size;
    engine::Vector3 viewDirection;
    engine::Color backdrop;
};

std::shared_ptr<engine::Sprite> RenderUnitPortrait(const engine::GameObject& body, const std::string& name,
                                                   const PortraitLook& look) {
    engine::App& app = engine::App::Get();
    engine::GameObject& stage = app.CreateGameObject("Portrait " + name); // only its own parts are drawn
    CopyVisibleParts(app, body, &stage.GetTransform());
    engine::PortraitOptions options;
    options.width = options.height = look.size;
    options.viewDirection = look.viewDirection;
    std::shared_ptr<engine::Sprite> sprite = engine::Renderer::Get().RenderPortrait(stage, name, options);
    if (sprite) {
        OnDisc(*sprite, look.backdrop);
    }
    stage.SetActive(false); // gone at the end of the frame; until then, not drawn
    app.Destroy(&stage);
    return sprite;
}

} // namespace

void UnitPortraits::Start() {
    if (unitsDataManager && !engine::Renderer::Get().IsNull()) {
        RenderAll(*unitsDataManager);
    }
}

int UnitPortraits::RenderAll(const UnitsDataManager& units) const {
    const UnitSpritesData* sprites = units.UnitSpritesData();
    const UnitTemplatesData* templates = units.UnitTemplatesData();
    if (!sprites || !templates) {
        return 0;
    }
    int made = 0;
    for (const UnitSpriteInfo& info : sprites->spriteInfos) {
        const engine::ObjectTemplate* unit = templates->GetUnitTemplate(info.unitClass, TeamsType::Player);
        const engine::Transform* body = unit ? unit->Root().GetTransform().Find("Body") : nullptr;
        if (const engine::Transform* part = body ? body->Find(portraitPart) : nullptr) {
            body = part;
        }
        if (!body || info.sprite.empty()) {
            engine::Log::Warning("no portrait for " + info.sprite +
                                 ": its unit has no player template with a Body");
            continue;
        }
        // Drawn when a screen first shows it: a start-up that drew every kind's portrait before
        // the first frame paid for pictures the first screen has no place for. The template
        // outlives the game; the settings are copied, so the maker does not outlive this
        // component's fields.
        const engine::GameObject* shown = &body->GetGameObject();
        PortraitLook look{size, viewDirection, backdrop};
        engine::SpriteRegistry::Get().AddLazy(info.sprite, [shown, look, name = info.sprite] {
            return RenderUnitPortrait(*shown, name, look);
        });
        ++made;
    }
    return made;
}

} // namespace lanefront
