#pragma once
// The studio package's scene helpers, addressed by name. The game itself goes through
// GameSceneManager; these are part of the package's surface.

#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace QuillPackage::Core {

enum class ApplicationScene { Menu = 0, Gameplay = 1 };

class ApplicationManager {
public:
    // "01 - Menu", "02 - Gameplay"; empty for any other value.
    static std::string GetSceneName(ApplicationScene scene);
    static void LoadScene(ApplicationScene scene);
    // Null when the scene has no name.
    static std::shared_ptr<engine::SceneLoadOperation> LoadSceneAdditiveAsync(ApplicationScene scene);
    static void UnloadSceneAdditive(ApplicationScene scene);
    static bool IsSceneActive(ApplicationScene scene);
    static void SetSceneAsActiveScene(ApplicationScene scene);
    static void RestartScene();

    static constexpr const char* MENU_SCENE_NAME = "01 - Menu";
    static constexpr const char* GAMEPLAY_SCENE_NAME = "02 - Gameplay";
};

} // namespace QuillPackage::Core
