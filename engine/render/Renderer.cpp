/*
 * Sorts the components in the RenderRegistry into instanced batches, and supplies the fallback
 * used when no renderer is installed. GatherDrawList walks decals, mesh renderers and particle
 * systems in turn, drops what lies outside the asked root, and has AddInstance put each decal or
 * mesh into the batch with its mesh and texture. The DrawList holds raw pointers, so use it while
 * those components, meshes and sprites are alive.
 */
#include "engine/render/Renderer.h"

#include <map>
#include <tuple>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Sprite.h"

namespace engine {

size_t DrawList::InstanceCount() const {
    size_t n = 0;
    for (const auto& b : opaque) {
        n += b.instances.size();
    }
    for (const auto& b : transparent) {
        n += b.instances.size();
    }
    return n;
}

namespace {
// A null root accepts every object; the last test counts the root itself, whatever IsChildOf says
// about it.
bool IsUnder(const GameObject& object, const GameObject* root) {
    return !root || object.GetTransform().IsChildOf(root->GetTransform()) || &object == root;
}

// The index maps mesh id and texture to a position in `batches`. A position stays valid when
// push_back moves the vector's storage, where a pointer would not. The opaque and transparent
// lists each need their own index.
void AddInstance(std::vector<DrawBatch>& batches,
                 std::map<std::tuple<std::uint64_t, const Sprite*>, size_t>& index, const Mesh* mesh,
                 const Sprite* texture, bool transparent, const InstanceData& data) {
    auto key = std::make_tuple(mesh->Id(), texture);
    auto it = index.find(key);
    if (it == index.end()) {
        it = index.emplace(key, batches.size()).first;
        batches.push_back(DrawBatch{mesh, texture, transparent, {}});
    }
    batches[it->second].instances.push_back(data);
}
} // namespace

DrawList GatherDrawList(const App& app, const GameObject* root) {
    DrawList list;
    const RenderRegistry* registry = app.GetService<RenderRegistry>();
    if (!registry) {
        return list; // nothing has ever been enabled
    }
    std::map<std::tuple<std::uint64_t, const Sprite*>, size_t> opaqueIndex, transparentIndex;

    // Decals go first among the transparent ones: they lie on the ground under everything.
    auto ground = Meshes::Get("ground-quad");
    const Sprite* blob = nullptr;
    for (Decal* d : registry->decals) {
        if (!IsUnder(d->GetGameObject(), root)) {
            continue;
        }
        if (!blob) {
            if (auto* reg = app.GetService<SpriteRegistry>()) {
                blob = reg->Find("blob-shadow");
            }
        }
        const Transform& t = d->GetTransform();
        Vector3 p = t.GetPosition();
        // With followHeight, a decal at height 3 with a groundHeight of 0.02 lies at 3.02; without
        // it, at 0.02.
        p.y = (d->followHeight ? p.y : 0.0f) + d->groundHeight;
        float yaw = t.GetEulerAngles().y;
        InstanceData inst;
        // Applied from right to left: size, yaw, position. Pitch and roll are left out so that a
        // tilted object still has a flat decal.
        inst.model = glm::translate(Matrix4(1), p) * glm::mat4_cast(Quaternions::Euler(0, yaw, 0)) *
                     glm::scale(Matrix4(1), Vector3(d->size.x, 1, d->size.y));
        inst.color = d->color;
        inst.params = {0, 0, 0, 0};
        AddInstance(list.transparent, transparentIndex, ground.get(), d->sprite ? d->sprite : blob, true,
                    inst);
    }

    for (MeshRenderer* r : registry->renderers) {
        if (!r->GetMesh() || !IsUnder(r->GetGameObject(), root)) {
            continue;
        }
        static const Material fallback("default");
        const Material& m = r->GetSharedMaterial() ? *r->GetSharedMaterial() : fallback;
        InstanceData inst;
        inst.model = r->GetTransform().LocalToWorldMatrix();
        inst.color = m.color;
        inst.params = {m.Emission(), m.GreyscaleAmount(), m.lit ? 1.0f : 0.0f, 0};
        // Needs both the flag and an alpha below 1, so a transparent material at full alpha joins
        // the opaque batches. Without the flag, an alpha of 0.4 is raised to 1 below.
        bool transparent = m.transparent && m.color.a < 1;
        if (transparent) {
            AddInstance(list.transparent, transparentIndex, r->GetMesh().get(), m.texture, true, inst);
        } else {
            inst.color.a = 1;
            AddInstance(list.opaque, opaqueIndex, r->GetMesh().get(), m.texture, false, inst);
        }
    }

    for (ParticleSystem* ps : registry->particleSystems) {
        if (ps->ParticleCount() > 0 && IsUnder(ps->GetGameObject(), root)) {
            list.particles.push_back(ps);
        }
    }
    return list;
}

Renderer& Renderer::Get() {
    static NullRenderer fallback;
    if (App* app = App::Current()) {
        if (auto* r = app->GetService<Renderer>()) {
            return *r;
        }
    }
    return fallback;
}

std::shared_ptr<Sprite> NullRenderer::RenderPortrait(const GameObject&, std::string name,
                                                     const PortraitOptions& options) {
    // Without a GPU a portrait is a grey disc of the asked size, so layouts still work.
    SpriteRecipe recipe =
        SpriteRecipe::Circle(std::min(options.width, options.height), Color(0.6f, 0.6f, 0.6f, 1));
    // The circle was built for the shorter side, so its centre must follow the wider canvas. For
    // 200 by 100 the radius stays 49 and the centre goes from (50, 50) to (100, 50).
    recipe.width = options.width;
    recipe.height = options.height;
    recipe.shapes.front().center = {static_cast<float>(options.width) * 0.5f,
                                    static_cast<float>(options.height) * 0.5f};
    return RasteriseSprite(std::move(name), recipe);
}

} // namespace engine
