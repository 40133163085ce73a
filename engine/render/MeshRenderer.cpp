/*
 * Keeps a renderer's mesh and material and lists the renderer with its App's render registry while
 * it is enabled. The material stays shared until someone asks to change it, and ownsInstance_
 * records whether that private copy exists.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other), castShadows(other.castShadows), mesh_(other.mesh_), material_(other.material_) {
    // Without this copy, changing the clone's material would also change the original's.
    if (other.ownsInstance_ && other.material_) {
        material_ = std::make_shared<Material>(*other.material_);
        ownsInstance_ = true;
    }
}

bool MeshRenderer::SetMesh(std::string_view primitiveName) {
    auto mesh = Meshes::Get(primitiveName);
    if (!mesh) {
        return false;
    }
    mesh_ = std::move(mesh);
    return true;
}

Material& MeshRenderer::GetMaterial() {
    if (!ownsInstance_) {
        // The copy replaces material_, so GetSharedMaterial returns it from now on. Setting
        // another shared material clears the flag, and the next call copies afresh.
        material_ =
            material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>("instance");
        ownsInstance_ = true;
    }
    return *material_;
}

void MeshRenderer::OnEnable() {
    RenderRegistry::Add(RenderRegistry::Of(*GetGameObject().GetApp()).renderers, this);
}

void MeshRenderer::OnDisable() {
    RenderRegistry::Remove(RenderRegistry::Of(*GetGameObject().GetApp()).renderers, this);
}

} // namespace engine
