#pragma once
// The game's sound tables: which clip and default volume each sound effect key and each music
// key has, and the layout of the mixer. The clips are synthesised from the recipes authored with
// them (engine/audio/AudioSynth.h), the first time they play.

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Object.h"
#include "engine/data/DataAsset.h"
#include "engine/data/EnumNames.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace lanefront {

class AudioData : public engine::DataAsset {
public:
    enum class AudioKey : std::int32_t {
        Win_Game = 0,
        Generic_Button = 1,
        Close_Button = 2,
        Upgrade_Unit = 3,
        Shot_1 = 4,
        Shot_2 = 5,
        Shot_3 = 6,
        Airplane = 7,
        Explosion_1 = 8,
        Explosion_2 = 9,
    };

    struct AudioEntry {
        AudioKey key = AudioKey::Generic_Button;
        std::shared_ptr<const engine::AudioClip> clip;
        float volume = 1; // the clip's default volume, 0..1
        void Read(engine::ObjectReader& reader);
    };

    // One slot of the effect pool.
    struct AudioSourceWithLockers {
        engine::Ref<engine::AudioSource> audioSource;
        bool locked = false;
    };

    std::vector<AudioEntry> audioEntries;
    std::map<AudioKey, AudioEntry> audioDictionary;

    // The first entry of a key wins; later ones are ignored.
    void SetupAudioDictionary();

    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;
};

LF_ENUM_NAMES(AudioData::AudioKey, {AudioData::AudioKey::Win_Game, "Win_Game"},
              {AudioData::AudioKey::Generic_Button, "Generic_Button"},
              {AudioData::AudioKey::Close_Button, "Close_Button"},
              {AudioData::AudioKey::Upgrade_Unit, "Upgrade_Unit"}, {AudioData::AudioKey::Shot_1, "Shot_1"},
              {AudioData::AudioKey::Shot_2, "Shot_2"}, {AudioData::AudioKey::Shot_3, "Shot_3"},
              {AudioData::AudioKey::Airplane, "Airplane"}, {AudioData::AudioKey::Explosion_1, "Explosion_1"},
              {AudioData::AudioKey::Explosion_2, "Explosion_2"})

using AudioKey = AudioData::AudioKey;

class MusicData : public engine::DataAsset {
public:
    enum class MusicKey : std::int32_t { Menu = 0, Battle = 1 };

    struct MusicEntry {
        MusicKey key = MusicKey::Menu;
        std::shared_ptr<const engine::AudioClip> clip;
        float volume = 1;
        void Read(engine::ObjectReader& reader);
    };

    std::vector<MusicEntry> musicEntries;
    std::map<MusicKey, MusicEntry> musicDictionary;

    void SetupMusicDictionary();

    void Read(engine::ObjectReader& reader) override;
};

LF_ENUM_NAMES(MusicData::MusicKey, {MusicData::MusicKey::Menu, "Menu"},
              {MusicData::MusicKey::Battle, "Battle"})

using MusicKey = MusicData::MusicKey;

// The mixer's groups, the first the root; AudioManager installs it when it starts.
class AudioMixerData : public engine::DataAsset {
public:
    std::vector<engine::AudioMixerGroup> groups;
    void Read(engine::ObjectReader& reader) override;
};

} // namespace lanefront
