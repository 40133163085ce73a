#pragma once
// The one way the game changes scene: freeze the game, cover the screen with clouds, load the
// scene behind them after 0.35 s of real time and uncover it after 1.25 s.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace lanefront {

class GameSceneManager : public engine::Component {
    LF_COMPONENT(GameSceneManager)
public:
    enum class ScenesEnum { INITIALIZE = 0, MENU = 1, GAMEPLAY = 2 };
    static constexpr int INITIALIZE_SCENE_INDEX = 0;
    static constexpr int MAIN_MENU_SCENE_INDEX = 1;
    static constexpr int GAMEPLAY_SCENE_INDEX = 2;
    static constexpr const char* LOADING_SCREEN_ANIMATION_KEY = "CLOUDS-LOADING-SCREEN";
    static constexpr double LOAD_DELAY = 0.35;       // real seconds before the scene loads
    static constexpr double CLOSE_DELAY = 1.25;      // real seconds before the clouds go and time runs
    static constexpr int WAIT_INITIALIZE_FRAMES = 5; // end-of-frame points before a waited change

    void ChangeScene(ScenesEnum scenesEnum, bool waitInitialize);
    static int SceneEnumConverter(ScenesEnum scenesEnum);

    int SceneToLoad() const { return sceneToLoad; }
    bool IsInTransition() const { return isInTransition; }

    engine::Ref<engine::Animator> transitionAnimator; // its object is inactive between changes

private:
    engine::Coroutine WaitThenTransition();
    void Transition();
    engine::Coroutine LoadSequence();
    engine::Coroutine CloseSequence();

    int sceneToLoad = -1;
    bool isInTransition = false;
};

} // namespace lanefront
