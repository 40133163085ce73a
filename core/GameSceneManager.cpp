#include "core/GameSceneManager.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace lanefront {

int GameSceneManager::SceneEnumConverter(ScenesEnum scenesEnum) {
    switch (scenesEnum) {
    case ScenesEnum::GAMEPLAY:
        return GAMEPLAY_SCENE_INDEX;
    case ScenesEnum::MENU:
        return MAIN_MENU_SCENE_INDEX;
    default:
        return INITIALIZE_SCENE_INDEX;
    }
}

void GameSceneManager::ChangeScene(ScenesEnum scenesEnum, bool waitInitialize) {
    engine::Time::SetTimeScale(0);
    sceneToLoad = SceneEnumConverter(scenesEnum);
    if (waitInitialize) {
        StartCoroutine(WaitThenTransition());
    } else {
        Transition();
    }
}

engine::Coroutine GameSceneManager::WaitThenTransition() {
    for (int i = 0; i < WAIT_INITIALIZE_FRAMES; ++i) {
        co_await engine::EndOfFrame{};
    }
    Transition();
}

void GameSceneManager::Transition() {
    isInTransition = true;
    if (TransitionAnimator* animator = transitionAnimator.Get()) {
        animator->GetGameObject().SetActive(true);
        animator->Play(LOADING_SCREEN_ANIMATION_KEY);
    }
    StartCoroutine(LoadSequence());
    StartCoroutine(CloseSequence());
}

// Both delays count unscaled time: the time scale is 0 throughout.
engine::Coroutine GameSceneManager::LoadSequence() {
    double elapsed = 0;
    while (elapsed < LOAD_DELAY) {
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    engine::App::Get().Scenes().LoadScene(sceneToLoad, engine::LoadSceneMode::Single);
}

engine::Coroutine GameSceneManager::CloseSequence() {
    double elapsed = 0;
    while (elapsed < CLOSE_DELAY) {
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    isInTransition = false;
    if (TransitionAnimator* animator = transitionAnimator.Get()) {
        animator->GetGameObject().SetActive(false);
    }
    engine::Time::SetTimeScale(1);
}

} // namespace lanefront
