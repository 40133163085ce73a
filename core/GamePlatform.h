#pragma once
// What the start-up needs of the platform: the stored preferences' presence test and the
// publisher's SDK (is-initialised query, initialisation-finished event).

#include <string>

#include "engine/core/Event.h"

namespace lanefront::GamePlatform {

bool HasPreferenceKey(const std::string& key);
bool IsPublisherSdkInitialized();
engine::Event<>& OnPublisherSdkInitializationFinished();

} // namespace lanefront::GamePlatform

namespace lanefront::GamePlatform {
// Until the platform's own stores are in: an in-memory stand-in that tests can drive.
void SetPreferenceInt(const std::string& key, int value);
void DeletePreferenceKey(const std::string& key);
void SetPublisherSdkInitialized(bool initialized);
} // namespace lanefront::GamePlatform
