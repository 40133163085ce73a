#pragma once
// Draws a mesh with a material at its object's transform.
//
// `SharedMaterial` is the material as authored, possibly used by many renderers (a team's
// soldiers). `GetMaterial()` gives this renderer its own copy on first use, so that changing
// it changes only this renderer; `SetMaterial` swaps the material at run time (a hit flash).

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Component {
    LF_COMPONENT(MeshRenderer)
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material)
        : mesh_(std::move(mesh)), material_(std::move(material)) {}
    // A clone shares the original's mesh and shared material but not its instance material.
    MeshRenderer(const MeshRenderer& other);

    const std::shared_ptr<const Mesh>& GetMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }
    // By primitive name (Meshes::Get); false, and no change, for an unknown name.
    bool SetMesh(std::string_view primitiveName);

    const std::shared_ptr<Material>& GetSharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> material) {
        material_ = std::move(material);
        ownsInstance_ = false;
    }
    // This renderer's own material (a copy of the shared one, made once).
    Material& GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    bool HasInstanceMaterial() const { return ownsInstance_; }

    bool castShadows = true; // a blob shadow is placed by the game; this only marks intent

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<const Mesh> mesh_;
    std::shared_ptr<Material> material_;
    bool ownsInstance_ = false;
};

} // namespace engine
