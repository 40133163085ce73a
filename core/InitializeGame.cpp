/*
 * Polls the listed objects every frame and, once all report done, chooses the first destination a
 * single time. PavoInitialization reports done in its own Awake, so it does not hold the start
 * back until the SDK is ready.
 */
#include "core/InitializeGame.h"

#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/storage/Preferences.h"
#include "meta/StatesManager.h"
#include "persistence/PlayerKeysData.h"

namespace lanefront {

void InitializeGame::Update() {
    if (initialized) {
        return;
    }
    // Empty references are skipped and an empty list passes at once.
    for (const auto& object : initializationObjects) {
        if (object && !object->IsInitialized()) {
            return;
        }
    }
    OnInitializeAllObjects();
}

void InitializeGame::OnInitializeAllObjects() {
    StartGame();
    initialized = true;
}

void InitializeGame::StartGame() {
    GameManager* gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    // Only the key's presence counts, not its value. With the tutorial due but no StatesManager,
    // the menu is opened instead.
    bool tutorialDue =
        !engine::Preferences::Current().HasKey(PlayerKeysData::PlayedTutorial::hasPlayedGameplayFtueTutorial);
    if (tutorialDue && gm->StatesManager()) {
        gm->StatesManager()->StartNextStage();
    } else if (gm->GameSceneManager()) {
        gm->GameSceneManager()->ChangeScene(GameSceneManager::ScenesEnum::MENU, true);
    }
}

void PavoInitialization::Awake() {
    if (!engine::PublisherSdk::IsInitialized()) {
        engine::PublisherSdk::OnInitializationFinished.Subscribe(this, &PavoInitialization::OnSdkInitialized);
        subscribed_ = true;
    }
    // Runs even when the SDK is not ready; the later event just sets the same flag again.
    OnInitializeSuccess();
}

void PavoInitialization::OnDisable() {
    if (subscribed_) {
        engine::PublisherSdk::OnInitializationFinished.Unsubscribe(this,
                                                                   &PavoInitialization::OnSdkInitialized);
        subscribed_ = false;
    }
}

} // namespace lanefront
