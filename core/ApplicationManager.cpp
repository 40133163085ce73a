/*
 * Turns a scene value into its name and passes that to the engine's scene manager. GetSceneName is
 * the single place for the mapping, and its empty result makes the other calls do nothing, or
 * return null or false. RestartScene needs no name, since it works from the active scene.
 */
#include "core/ApplicationManager.h"

#include "engine/core/App.h"

namespace QuillPackage::Core {

std::string ApplicationManager::GetSceneName(ApplicationScene scene) {
    switch (scene) {
    case ApplicationScene::Menu:
        return MENU_SCENE_NAME;
    case ApplicationScene::Gameplay:
        return GAMEPLAY_SCENE_NAME;
    }
    // Reached only by a number cast to the enum that is neither Menu nor Gameplay.
    return {};
}

void ApplicationManager::LoadScene(ApplicationScene scene) {
    std::string name = GetSceneName(scene);
    if (!name.empty()) {
        engine::App::Get().Scenes().LoadScene(name, engine::LoadSceneMode::Single);
    }
}

std::shared_ptr<engine::SceneLoadOperation>
ApplicationManager::LoadSceneAdditiveAsync(ApplicationScene scene) {
    std::string name = GetSceneName(scene);
    return name.empty() ? nullptr
                        : engine::App::Get().Scenes().LoadScene(name, engine::LoadSceneMode::Additive);
}

void ApplicationManager::UnloadSceneAdditive(ApplicationScene scene) {
    std::string name = GetSceneName(scene);
    if (!name.empty()) {
        engine::App::Get().Scenes().UnloadScene(name);
    }
}

// Active means loaded here; the scene need not be the one the engine treats as its active scene.
bool ApplicationManager::IsSceneActive(ApplicationScene scene) {
    std::string name = GetSceneName(scene);
    return !name.empty() && engine::App::Get().Scenes().FindLoaded(name) != nullptr;
}

void ApplicationManager::SetSceneAsActiveScene(ApplicationScene scene) {
    // FindLoaded gives null for a scene that is not loaded, so this test must come before its
    // result is dereferenced.
    if (IsSceneActive(scene)) {
        engine::SceneManager& scenes = engine::App::Get().Scenes();
        scenes.SetActiveScene(scenes.FindLoaded(GetSceneName(scene))->handle);
    }
}

void ApplicationManager::RestartScene() {
    engine::SceneManager& scenes = engine::App::Get().Scenes();
    // Going by build index also restarts a scene that ApplicationScene does not list.
    scenes.LoadScene(scenes.GetActiveScene().buildIndex, engine::LoadSceneMode::Single);
}

} // namespace QuillPackage::Core
