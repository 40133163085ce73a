#pragma once
// The package's scene components for authored templates and scenes. Call after
// engine::RegisterEngineComponents (the scaler refers to the engine's CanvasScaler).

namespace engine {
class ComponentRegistry;
}

namespace QuillPackage {

void RegisterToolkitComponents(engine::ComponentRegistry& registry);

} // namespace QuillPackage
