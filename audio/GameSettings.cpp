/*
 * Converts between the linear volumes the game uses and the whole percentages in the preferences,
 * clamping both on reading and on writing. Values are read afresh on each call, with no copy kept
 * here.
 */
#include "audio/GameSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/Preferences.h"

namespace lanefront {
namespace {

float Percent(const char* key, int fallback) {
    int value = engine::Preferences::Current().GetInt(key, fallback);
    return static_cast<float>(std::clamp(value, 0, 100)) / 100.0f;
}

void SetPercent(const char* key, float volume) {
    // Rounds to the nearest percent, so 0.456 is stored as 46 and reads back as 0.46.
    int percent = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f));
    engine::Preferences::Current().SetInt(key, percent);
}

} // namespace

float GameSettings::MusicVolume() {
    return Percent(MUSIC_VOLUME_KEY, DEFAULT_MUSIC_PERCENT);
}

float GameSettings::EffectsVolume() {
    return Percent(EFFECTS_VOLUME_KEY, DEFAULT_EFFECTS_PERCENT);
}

bool GameSettings::HapticsEnabled() {
    // Haptics are on when nothing is stored, and any value other than 0 counts as on.
    return engine::Preferences::Current().GetInt(HAPTICS_KEY, 1) != 0;
}

void GameSettings::SetMusicVolume(float volume) {
    SetPercent(MUSIC_VOLUME_KEY, volume);
}

void GameSettings::SetEffectsVolume(float volume) {
    SetPercent(EFFECTS_VOLUME_KEY, volume);
}

void GameSettings::SetHapticsEnabled(bool enabled) {
    engine::Preferences::Current().SetInt(HAPTICS_KEY, enabled ? 1 : 0);
}

} // namespace lanefront
