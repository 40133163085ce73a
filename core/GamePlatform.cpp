/*
 * Keeps preferences and the SDK flag in one in-memory state shared by all the functions here.
 */
#include "core/GamePlatform.h"

#include <map>

namespace lanefront::GamePlatform {
namespace {

struct State {
    std::map<std::string, int> preferences;
    bool sdkInitialized = true;
    engine::Event<> sdkFinished;
};

// The state is built on the first call, so it exists whenever a caller needs it.
State& S() {
    static State state;
    return state;
}

} // namespace

bool HasPreferenceKey(const std::string& key) {
    return S().preferences.count(key) > 0;
}

bool IsPublisherSdkInitialized() {
    return S().sdkInitialized;
}

engine::Event<>& OnPublisherSdkInitializationFinished() {
    return S().sdkFinished;
}

void SetPreferenceInt(const std::string& key, int value) {
    S().preferences[key] = value;
}

void DeletePreferenceKey(const std::string& key) {
    S().preferences.erase(key);
}

void SetPublisherSdkInitialized(bool initialized) {
    // Only a change from false to true raises the event. The flag starts true, so passing true
    // first raises nothing.
    bool finished = initialized && !S().sdkInitialized;
    S().sdkInitialized = initialized;
    if (finished) {
        S().sdkFinished.Invoke();
    }
}

} // namespace lanefront::GamePlatform
