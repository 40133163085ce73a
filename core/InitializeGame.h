#pragma once
// The start-up controller: waits for its initialisation objects, then sends the player to the
// first battle (tutorial not played yet) or to the menu, exactly once.

#include <vector>

#include "engine/core/Component.h"

namespace lanefront {

// Base of everything the start-up waits for. A failed initialisation also counts as done, so it
// never blocks the start.
class InitializationObject : public engine::Component {
public:
    bool IsInitialized() const { return isInitialized_; }
    bool IsSuccess() const { return isSuccess_; }
    virtual void OnInitializeSuccess() { isInitialized_ = true; }
    virtual void OnInitializeFail() { isInitialized_ = true; }

private:
    bool isInitialized_ = false;
    bool isSuccess_ = false; // recorded, never set and never read
};

class InitializeGame : public engine::Component {
    LF_COMPONENT(InitializeGame)
public:
    void Update() override;
    void OnInitializeAllObjects();
    bool Initialized() const { return initialized; }

    std::vector<engine::Ref<InitializationObject>> initializationObjects;

private:
    void StartGame();
    bool initialized = false;
};

// Reports the publisher's SDK: at once, and again when the SDK says it has finished.
class PavoInitialization : public InitializationObject {
    LF_COMPONENT(PavoInitialization)
public:
    void Awake() override;
    void OnDisable() override;

private:
    void OnSdkInitialized() { OnInitializeSuccess(); }
    bool subscribed_ = false;
};

// Marks the object the analytics SDK is configured on; the SDK starts itself.
class AnalyticsInitialization : public engine::Component {
    LF_COMPONENT(AnalyticsInitialization)
};

} // namespace lanefront
