/*
 * Turns sound and music keys into clips and volumes for the engine's audio sources, and linear
 * volumes into decibels for the mixer. Effects take one of two paths: a shared one-shot source, or
 * a rotating pool whose slots can be locked. A music change is a coroutine that lowers the mixer's
 * music parameter, swaps the clip through PlayMusic and raises the parameter again; a loaded scene
 * can start one. Awake comes first: it claims the static instance, applies the stored volumes and
 * subscribes to scene loads, and OnDestroy undoes the claim and the subscription.
 */
#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "audio/GameSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"

namespace lanefront {

// Copies the setup only. Volumes, pool position, running fade and listener id start at their
// defaults, because a copied listener id would let the clone's OnDestroy unsubscribe the original.
AudioManager::AudioManager(const AudioManager& other)
    : Component(other), audioMixer(other.audioMixer), audioData(other.audioData),
      audioSources(other.audioSources), oneShotAudioSource(other.oneShotAudioSource),
      musicData(other.musicData), musicAudioSource(other.musicAudioSource), sceneMusic(other.sceneMusic) {}

AudioManager::~AudioManager() {
    // A rejected duplicate is destroyed too, and must not clear the pointer to the live manager.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void AudioManager::Awake() {
    InitializeSingelton();
    // A duplicate has already asked for its own destruction but is still executing, so it leaves
    // here before it can touch the mixer or subscribe.
    if (instance_ != this) {
        return;
    }
    if (audioMixer) {
        engine::AudioSystem::Get().Mixer().SetLayout(audioMixer->groups);
    }
    InitializeAudioData();
    InitializeMusicData();
    // The player's volumes, as they were left.
    SetMusicVolume(GameSettings::MusicVolume());
    SetSFXVolume(GameSettings::EffectsVolume());
    // The callback captures this, so the id is kept for OnDestroy to unsubscribe. An id of 0 means
    // no subscription, which is the state of a duplicate.
    sceneListener_ = engine::App::Get().Scenes().OnSceneLoaded.Subscribe(
        [this](const engine::SceneInfo& scene) { OnSceneLoaded(scene); });
}

void AudioManager::OnDestroy() {
    if (sceneListener_) {
        engine::App::Get().Scenes().OnSceneLoaded.Unsubscribe(sceneListener_);
        sceneListener_ = 0;
    }
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

// The first manager to wake wins. A later one destroys its whole game object, not just the
// component, and leaves instance_ alone, which is how Awake recognises it.
void AudioManager::InitializeSingelton() {
    if (instance_ && instance_ != this) {
        engine::Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
    engine::App::Get().DontDestroyOnLoad(GetGameObject());
}

void AudioManager::InitializeAudioData() {
    // The table's map is built when it loads (AudioData::Read); nothing is left to do here but
    // keep the name the rest of the sound code knows.
}

void AudioManager::InitializeMusicData() {}

// Returns a pointer into the table's own map, or null when there is no table or the key is not in
// it, so callers have to test the result.
const AudioData::AudioEntry* AudioManager::GetAudioEntryFromKey(AudioKey audioKey) const {
    if (!audioData) {
        return nullptr;
    }
    auto it = audioData->audioDictionary.find(audioKey);
    return it == audioData->audioDictionary.end() ? nullptr : &it->second;
}

const MusicData::MusicEntry* AudioManager::GetMusicEntryFromKey(MusicKey musicKey) const {
    if (!musicData) {
        return nullptr;
    }
    auto it = musicData->musicDictionary.find(musicKey);
    return it == musicData->musicDictionary.end() ? nullptr : &it->second;
}

// The lower clamp keeps log10 away from zero, where it would be minus infinity. A volume of 1
// gives 0 dB, 0.5 about -6 dB, and 0 is raised to 0.0001 and gives -80 dB.
float AudioManager::LinearToDecibels(float volume) {
    return volumeLogMultiplier * std::log10(std::clamp(volume, MIN_LINEAR_VOLUME, 1.0f));
}

void AudioManager::SetMixerVolume(const char* parameter, float volume) {
    engine::AudioSystem::Get().Mixer().SetFloat(parameter, LinearToDecibels(volume));
}

void AudioManager::SetGlobalVolume(float volume) {
    globalVolume = volume;
    SetMixerVolume(GLOBAL_VOLUME, volume);
}

// The field keeps the linear value as passed, while the clamp applies only to what the mixer gets.
// FadeChangeMusic relies on this field to restore the level after an interrupted fade, and the
// fades themselves never write it.
void AudioManager::SetMusicVolume(float volume) {
    musicVolume = volume;
    SetMixerVolume(MUSIC_VOLUME, volume);
}

void AudioManager::SetSFXVolume(float volume) {
    sfxVolume = volume;
    SetMixerVolume(SFX_VOLUME, volume);
}

void AudioManager::PlayOneShotSound(AudioKey audioKey, float volume, bool /*loop*/, bool /*lockAudioSource*/,
                                    std::optional<engine::Vector3> audioPosition) {
    engine::AudioSource* source = oneShotAudioSource.Get();
    const AudioData::AudioEntry* entry = GetAudioEntryFromKey(audioKey);
    if (!source || !entry) {
        return;
    }
    // The source is shared, so a call without a position leaves it where an earlier call put it.
    if (audioPosition) {
        source->GetTransform().SetPosition(*audioPosition);
    }
    // -1 is the marker for the volume set in the table; other values replace that volume rather
    // than scale it.
    source->volume = volume == -1 ? entry->volume : volume;
    source->PlayOneShot(entry->clip);
}

// Walks the pool from the slot after the last one used and takes the first that is not locked.
// Only the lock counts, not whether the slot is still playing, so an unlocked sound can be cut off
// by a newer one. With four slots, slot 0 used last and slots 1 and 2 locked, the sound goes to
// slot 3.
void AudioManager::PlaySound(AudioKey audioKey, float volume, float speed, bool loop, bool lockAudioSource,
                             std::optional<engine::Vector3> audioPosition) {
    if (audioSources.empty()) {
        return;
    }
    const int size = static_cast<int>(audioSources.size());
    // Steps forward with wrap-around: in a pool of 3, index 2 leads to 0. The initial index of -1
    // leads to 0 as well, so the first sound tries the first slot.
    auto next = [size](int index) { return index + 1 >= size ? 0 : index + 1; };
    int index = audioSourceIndex;
    bool found = false;
    for (int examined = 0; examined < POOL_SLOTS_TO_EXAMINE; ++examined) {
        index = next(index);
        if (!audioSources[static_cast<std::size_t>(index)].locked) {
            found = true;
            break;
        }
    }
    // Every slot examined was locked, so the sound takes over the one right after the last used
    // instead of being dropped.
    if (!found) {
        index = next(audioSourceIndex);
    }
    audioSourceIndex = index;
    AudioData::AudioSourceWithLockers& slot = audioSources[static_cast<std::size_t>(index)];
    // Overwrites the old lock, so a slot taken over by an unlocked sound becomes free for the next
    // walk.
    slot.locked = lockAudioSource;
    engine::AudioSource* source = slot.audioSource.Get();
    if (!source) {
        return;
    }
    if (audioPosition) {
        source->GetTransform().SetPosition(*audioPosition);
    }
    const AudioData::AudioEntry* entry = GetAudioEntryFromKey(audioKey);
    source->clip = entry ? entry->clip : nullptr;
    source->volume = entry && volume == -1 ? entry->volume : volume;
    source->pitch = speed;
    source->loop = loop;
    source->Play();
}

void AudioManager::StopLoopedSound(AudioKey audioKey) {
    const AudioData::AudioEntry* entry = GetAudioEntryFromKey(audioKey);
    std::shared_ptr<const engine::AudioClip> clip = entry ? entry->clip : nullptr;
    for (AudioData::AudioSourceWithLockers& slot : audioSources) {
        engine::AudioSource* source = slot.audioSource.Get();
        // Sources are matched by clip, not by key, so looping sounds from two keys that share a
        // clip stop together. Unlocking the slot returns it to the walk in PlaySound.
        if (source && source->clip == clip && source->loop) {
            source->Stop();
            slot.locked = false;
        }
    }
}

void AudioManager::FadeStopSound(AudioKey audioKey, float duration) {
    const AudioData::AudioEntry* entry = GetAudioEntryFromKey(audioKey);
    std::shared_ptr<const engine::AudioClip> clip = entry ? entry->clip : nullptr;
    for (AudioData::AudioSourceWithLockers& slot : audioSources) {
        engine::AudioSource* source = slot.audioSource.Get();
        // Takes the first slot holding the clip, looping or not, and ends the search there; other
        // slots with the same clip play on.
        if (source && source->clip == clip) {
            StartCoroutine(IE_FadeOutAudio(slot.audioSource, duration));
            slot.locked = false;
            return;
        }
    }
}

void AudioManager::PlayMusic(MusicKey musicKey, bool loop) {
    engine::AudioSource* source = musicAudioSource.Get();
    const MusicData::MusicEntry* entry = GetMusicEntryFromKey(musicKey);
    if (!source) {
        return;
    }
    std::shared_ptr<const engine::AudioClip> clip = entry ? entry->clip : nullptr;
    // The same theme already looping is left to run on from where it is. A change between two
    // scenes that share a theme therefore dips and returns without restarting the track.
    if (source->clip == clip && source->loop && source->IsPlaying()) {
        return;
    }
    source->clip = clip;
    source->volume = entry ? entry->volume : 1;
    source->loop = loop;
    source->Play();
}

void AudioManager::StopMusic() {
    if (engine::AudioSource* source = musicAudioSource.Get()) {
        source->Stop();
    }
}

void AudioManager::FadeChangeMusic(MusicKey musicKey) {
    // A new change replaces one still fading; the volume it faded from is the one to return to.
    if (musicFade_) {
        StopCoroutine(musicFade_);
        // Puts the mixer back to the stored level before the new fade reads it. Otherwise a fade
        // interrupted at 0.2 would pass 0.2 on as the level to return to, and the music would stay
        // quiet.
        SetMusicVolume(musicVolume);
    }
    musicFade_ = StartCoroutine(IE_FadeMusicOutAndIn(musicKey, fadeDuration));
}

// The first entry with the scene's build index decides. A scene with no entry keeps whatever music
// is playing.
void AudioManager::OnSceneLoaded(const engine::SceneInfo& scene) {
    for (const SceneMusic& music : sceneMusic) {
        if (music.sceneBuildIndex == scene.buildIndex) {
            FadeChangeMusic(music.musicKey);
            return;
        }
    }
}

engine::Coroutine AudioManager::IE_FadeMusicOutAndIn(MusicKey musicKey, float duration) {
    engine::AudioMixer* mixer = &engine::AudioSystem::Get().Mixer();
    float db = 0;
    mixer->GetFloat(MUSIC_VOLUME, db);
    // Inverts LinearToDecibels, so about -6 dB becomes 0.5. It is read before the fade out,
    // because afterwards the parameter holds silence.
    const float v = std::pow(10.0f, db / 20.0f);
    // Silence needs no fading out: the first theme of the run comes in a second sooner.
    engine::AudioSource* source = musicAudioSource.Get();
    if (source && source->IsPlaying()) {
        co_await IE_FadeMixer(mixer, MUSIC_VOLUME, duration, 0);
    } else {
        mixer->SetFloat(MUSIC_VOLUME, LinearToDecibels(0));
    }
    PlayMusic(musicKey, true);
    co_await IE_FadeMixer(mixer, MUSIC_VOLUME, duration, v);
    // An empty handle tells FadeChangeMusic that no fade is left to stop.
    musicFade_ = {};
}

// The parameter name is taken by value because the coroutine keeps running after the caller's
// string may be gone.
engine::Coroutine AudioManager::IE_FadeMixer(engine::AudioMixer* _audioMixer, std::string exposedParam,
                                             float duration, float targetVolume) {
    float t = 0;
    float currentDb = 0;
    _audioMixer->GetFloat(exposedParam, currentDb);
    const float start = std::pow(10.0f, currentDb / 20.0f);
    const float target = std::clamp(targetVolume, MIN_LINEAR_VOLUME, 1.0f);
    while (t < duration) {
        t += engine::Time::DeltaTime();
        // Clamp01 makes the last step land exactly on the target even when the frame overshoots
        // the duration. Going from 1 to 0 over one second, 0.25 s in gives a blend of 0.75,
        // written as about -2.5 dB.
        float blend = start + engine::Mathf::Clamp01(t / duration) * (target - start);
        _audioMixer->SetFloat(exposedParam,
                              volumeLogMultiplier * std::log10(std::max(blend, MIN_LINEAR_VOLUME)));
        co_await engine::NextFrame{};
    }
}

engine::Coroutine AudioManager::IE_FadeOutAudio(engine::Ref<engine::AudioSource> _audio, float duration) {
    float t = 0;
    const float s = _audio ? _audio->volume : 0;
    while (t < duration) {
        // The source can be destroyed between two frames, so the reference is tested again after
        // each wait.
        if (!_audio) {
            co_return;
        }
        t += engine::Time::DeltaTime();
        _audio->volume = s * (1 - engine::Mathf::Clamp01(t / duration));
        co_await engine::NextFrame{};
    }
    if (_audio) {
        _audio->Stop();
        // The fade left the volume at 0; it is reset once the source has stopped, so the source is
        // not left silent.
        _audio->volume = 1;
    }
}

} // namespace lanefront
