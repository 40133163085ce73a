#pragma once
// The package's scene components for authored templates and scenes. Call after
// engine::RegisterEngineComponents (the scaler refers to the engine's CanvasScaler).

namespace engine {
class AssetRegistry;
class ComponentRegistry;
} // namespace engine

namespace QuillPackage {

void RegisterToolkitComponents(engine::ComponentRegistry& registry);
// The package's data asset kinds (AnimationCurves).
void RegisterToolkitAssetKinds(engine::AssetRegistry& registry);

} // namespace QuillPackage
