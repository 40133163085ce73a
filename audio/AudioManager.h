#pragma once
// The game's single, persistent sound service. Effects are addressed by AudioKey and play as
// overlapping one-shots on one source (every sound the game plays), or on a small pool of
// sources a looping sound can hold (`locked`). Music has its own source. Three exposed mixer
// parameters carry the global, music and effects volumes in decibels; the setters take linear
// factors 0..1. Fades are sequences stepped once per frame on game time.
//
// The player's settings (music and effects volume) are read from the stored preferences when
// the manager starts (GameSettings.h), and the music follows the scenes: `sceneMusic` names the
// theme of each scene, faded in when the scene loads.

#include <optional>
#include <string>
#include <vector>

#include "audio/AudioData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Math.h"

namespace engine {
class AudioSource;
class AudioMixer;
struct SceneInfo;
} // namespace engine

namespace lanefront {

struct SceneMusic {
    int sceneBuildIndex = 0;
    MusicKey musicKey = MusicKey::Menu;
};

class AudioManager : public engine::Component {
    LF_COMPONENT(AudioManager)
public:
    static constexpr float volumeLogMultiplier = 20;    // decibels per decade of amplitude
    static constexpr float fadeDuration = 1;            // seconds of a music change fade
    static constexpr float MIN_LINEAR_VOLUME = 0.0001f; // -80 dB, silence to the mixer
    // The pool walk looks at this many slots before it gives up and takes a locked one.
    static constexpr int POOL_SLOTS_TO_EXAMINE = 22;
    static constexpr const char* GLOBAL_VOLUME = "GlobalVolume";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* SFX_VOLUME = "SFXVolume";

    static AudioManager* Instance() { return instance_; }

    const AudioMixerData* audioMixer = nullptr;
    const AudioData* audioData = nullptr;
    std::vector<AudioData::AudioSourceWithLockers> audioSources;
    engine::Ref<engine::AudioSource> oneShotAudioSource;
    const MusicData* musicData = nullptr;
    engine::Ref<engine::AudioSource> musicAudioSource;
    std::vector<SceneMusic> sceneMusic;

    AudioManager() = default;
    AudioManager(const AudioManager& other);
    ~AudioManager() override;

    void Awake() override;
    void OnDestroy() override;

    float GetGlobalVolume() const { return globalVolume; }
    float GetMusicVolume() const { return musicVolume; }
    float GetSFXVolume() const { return sfxVolume; }
    void SetGlobalVolume(float volume);
    void SetMusicVolume(float volume);
    void SetSFXVolume(float volume);

    void PlayOneShotSound(AudioKey audioKey, float volume = -1, bool loop = false,
                          bool lockAudioSource = false,
                          std::optional<engine::Vector3> audioPosition = std::nullopt);
    void PlaySound(AudioKey audioKey, float volume = -1, float speed = 1, bool loop = false,
                   bool lockAudioSource = false, std::optional<engine::Vector3> audioPosition = std::nullopt);
    void StopLoopedSound(AudioKey audioKey);
    void FadeStopSound(AudioKey audioKey, float duration);

    void PlayMusic(MusicKey musicKey, bool loop);
    void StopMusic();
    void FadeChangeMusic(MusicKey musicKey);

    int AudioSourceIndex() const { return audioSourceIndex; }
    // dB = 20 log10(clamp(volume, 0.0001, 1)).
    static float LinearToDecibels(float volume);
    // Moves an exposed parameter to `targetVolume` (linear) over `duration` seconds of game
    // time, linearly in amplitude; a duration of 0 or less changes nothing.
    engine::Coroutine IE_FadeMixer(engine::AudioMixer* _audioMixer, std::string exposedParam, float duration,
                                   float targetVolume);

private:
    void InitializeSingelton();
    void InitializeAudioData();
    void InitializeMusicData();
    const AudioData::AudioEntry* GetAudioEntryFromKey(AudioKey audioKey) const;
    const MusicData::MusicEntry* GetMusicEntryFromKey(MusicKey musicKey) const;
    void SetMixerVolume(const char* parameter, float volume);
    void OnSceneLoaded(const engine::SceneInfo& scene);

    engine::Coroutine IE_FadeMusicOutAndIn(MusicKey musicKey, float duration);
    engine::Coroutine IE_FadeOutAudio(engine::Ref<engine::AudioSource> _audio, float duration);

    float globalVolume = 1, musicVolume = 1, sfxVolume = 1;
    int audioSourceIndex = -1;
    engine::CoroutineHandle musicFade_;
    engine::ListenerId sceneListener_ = 0;

    static inline AudioManager* instance_ = nullptr;
};

} // namespace lanefront
