#pragma once
// The player's settings, kept in the stored preferences (apart from the save file, like the
// tutorial flags): music volume, effects volume, haptics on or off. Volumes are kept as whole
// percentages; a value out of range (a hand-edited file) is brought back into it.

namespace lanefront {

class GameSettings {
public:
    static constexpr const char* MUSIC_VOLUME_KEY = "settings.musicVolume";     // 0..100
    static constexpr const char* EFFECTS_VOLUME_KEY = "settings.effectsVolume"; // 0..100
    static constexpr const char* HAPTICS_KEY = "settings.haptics";              // 0 off, 1 on
    static constexpr int DEFAULT_MUSIC_PERCENT = 70;
    static constexpr int DEFAULT_EFFECTS_PERCENT = 100;

    // Linear volumes 0..1.
    static float MusicVolume();
    static float EffectsVolume();
    static bool HapticsEnabled();

    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);
    static void SetHapticsEnabled(bool enabled);
};

} // namespace lanefront
