/*
 * Runs a scene change as a timed sequence. ChangeScene stops game time and records the target,
 * then Transition shows the animator's object and starts two coroutines side by side: one loads
 * the scene, the other ends the change and restarts time. CloseSequence finishes after the load,
 * so this component must sit on an object that survives it.
 */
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
    // INITIALIZE and any unlisted value give index 0.
    default:
        return INITIALIZE_SCENE_INDEX;
    }
}

void GameSceneManager::ChangeScene(ScenesEnum scenesEnum, bool waitInitialize) {
    engine::Time::SetTimeScale(0);
    sceneToLoad = SceneEnumConverter(scenesEnum);
    // During the wait time is already stopped, but isInTransition stays false until Transition
    // runs.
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
    // The animator is optional; without one the scene changes with the same delays.
    if (engine::Animator* animator = transitionAnimator.Get()) {
        animator->GetGameObject().SetActive(true);
        animator->Play(LOADING_SCREEN_ANIMATION_KEY);
    }
    StartCoroutine(LoadSequence());
    StartCoroutine(CloseSequence());
}

// Both delays count real time from the moment the clouds start (the time scale is 0 throughout),
// so the frame in which the change began does not count towards them.
engine::Coroutine GameSceneManager::LoadSequence() {
    co_await engine::RealSeconds{LOAD_DELAY};
    engine::App::Get().Scenes().LoadScene(sceneToLoad, engine::LoadSceneMode::Single);
}

engine::Coroutine GameSceneManager::CloseSequence() {
    // Both delays start together, so this resumes about 0.9 s after the load is requested (1.25 -
    // 0.35).
    co_await engine::RealSeconds{CLOSE_DELAY};
    isInTransition = false;
    if (engine::Animator* animator = transitionAnimator.Get()) {
        animator->GetGameObject().SetActive(false);
    }
    engine::Time::SetTimeScale(1);
}
} // namespace lanefront
