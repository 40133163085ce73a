/*
 * Builds the objects of each scene in code and ties each builder to its build index. Register only
 * stores the builders; the objects appear when a scene is built. The start-up builder creates the
 * persistent root with its managers, then a separate object that decides where the player goes
 * first. That object reaches the managers through GameManager, so the references set here must be
 * in place before its first Update.
 */
#include "core/GameScenes.h"

#include "catalog/UnitsDataManager.h"
#include "core/GameInstantiator.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "core/InitializeGame.h"
#include "engine/core/App.h"
#include "meta/MenuStartButton.h"
#include "meta/StatesManager.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront::GameScenes {
namespace {

void BuildStartup(engine::App& app, const GameContent& content) {
    // The persistent root: everything on it lives for the whole process.
    engine::GameObject& root = app.CreateGameObject("GameManager");
    auto& units = root.AddComponent<UnitsDataManager>();
    units.availableUnitsData = content.availableUnits;
    units.unitsLevelUpData = content.unitsLevelUp;
    units.unitSpritesData = content.unitSprites;
    units.unitTemplatesData = content.unitTemplates;
    units.unitCardPrice = content.unitCardPrice;
    auto& states = root.AddComponent<StatesManager>();
    states.allStates = content.states;
    auto& sceneManager = root.AddComponent<GameSceneManager>();
    // The clouds hang under the root because they must stay on screen while one scene replaces
    // another.
    engine::GameObject& clouds = app.CreateGameObject("CloudsTransition", &root.GetTransform());
    sceneManager.transitionAnimator = &clouds.AddComponent<TransitionAnimator>();
    // Starts hidden; GameSceneManager switches the object on for a change and off again
    // afterwards.
    clouds.SetActive(false);
    auto& gameManager = root.AddComponent<GameManager>();
    // These are set after AddComponent, which is harmless to GameManager::Awake because it reads
    // none of them.
    gameManager.unitsDataManager = &units;
    gameManager.statesManager = &states;
    gameManager.gameSceneManager = &sceneManager;
    root.AddComponent<GameInstantiator>();
    root.AddComponent<PlayerDataBase>().database = content.databaseData;

    engine::GameObject& start = app.CreateGameObject("InitializeGame");
    auto& initialize = start.AddComponent<InitializeGame>();
    engine::GameObject& pavo = app.CreateGameObject("PavoInitialization", &start.GetTransform());
    // InitializeGame waits only for objects in this list. The analytics component below is not an
    // InitializationObject, so it cannot be listed and never delays the start.
    initialize.initializationObjects.emplace_back(&pavo.AddComponent<PavoInitialization>());
    app.CreateGameObject("AnalyticsInitialization", &start.GetTransform())
        .AddComponent<AnalyticsInitialization>();
}

void BuildMenu(engine::App& app) {
    // Until the menu's own screens exist: the map's start button alone.
    app.CreateGameObject("StartGameButton").AddComponent<MenuStartButton>();
}

void BuildGameplay(engine::App&) {
    // The battle fills this scene in; for now it is empty.
}

} // namespace

void Register(engine::App& app, const GameContent& content) {
    // The builder captures this pointer, not a copy, so the content is read each time the start-up
    // scene is built.
    const GameContent* shared = &content;
    // The indices come from the constants SceneEnumConverter returns, so a requested scene and its
    // builder stay matched.
    app.Scenes().Register(GameSceneManager::INITIALIZE_SCENE_INDEX, STARTUP_SCENE_NAME,
                          [shared](engine::App& a) { BuildStartup(a, *shared); });
    app.Scenes().Register(GameSceneManager::MAIN_MENU_SCENE_INDEX, MENU_SCENE_NAME, BuildMenu);
    app.Scenes().Register(GameSceneManager::GAMEPLAY_SCENE_INDEX, GAMEPLAY_SCENE_NAME, BuildGameplay);
}

} // namespace lanefront::GameScenes
