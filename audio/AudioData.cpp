/*
 * Reads the effect table, the music table and the mixer's groups from authored data. Each entry
 * wraps its recipe in a clip named after its key, and each table then indexes its entries by key.
 * The dictionaries hold copies, so the matching setup method must run again after the entry list
 * changes.
 */
#include "audio/AudioData.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSynth.h"
#include "engine/data/ObjectReader.h"

namespace lanefront {

void AudioData::AudioEntry::Read(engine::ObjectReader& reader) {
    // The key is read before the clip because the clip's name is made from it.
    reader.Required("key", key);
    engine::SoundRecipe recipe;
    // Without a readable recipe the clip stays null.
    if (reader.Required("clip", recipe)) {
        clip = std::make_shared<engine::AudioClip>(std::string(engine::EnumToString(key)), std::move(recipe));
    }
    reader.Optional("volume", volume);
    if (volume < 0 || volume > 1) {
        reader.Error("volume", "must be from 0 to 1");
    }
}

void AudioData::SetupAudioDictionary() {
    audioDictionary.clear();
    for (const AudioEntry& entry : audioEntries) {
        // The copy shares its clip with the list's entry, so both refer to the same sound.
        audioDictionary.emplace(entry.key, entry);
    }
}

void AudioData::Read(engine::ObjectReader& reader) {
    reader.Optional("audioEntries", audioEntries);
    SetupAudioDictionary();
}

void AudioData::Validate(engine::Validator& validator) const {
    // Every key the game plays has a sound: a silent shot would pass unnoticed.
    for (const auto& named : engine::EnumNames<AudioKey>()) {
        // Looks in the dictionary, not the list, so it relies on Read having filled it.
        if (!audioDictionary.count(named.value)) {
            validator.Error("audioEntries", "no entry for " + std::string(named.name));
        }
    }
}

void MusicData::MusicEntry::Read(engine::ObjectReader& reader) {
    reader.Required("key", key);
    engine::MusicRecipe recipe;
    if (reader.Required("clip", recipe)) {
        // The prefix sets music apart from effects by name, as in "music Battle".
        clip = std::make_shared<engine::AudioClip>("music " + std::string(engine::EnumToString(key)),
                                                   std::move(recipe));
    }
    reader.Optional("volume", volume);
    if (volume < 0 || volume > 1) {
        reader.Error("volume", "must be from 0 to 1");
    }
}

void MusicData::SetupMusicDictionary() {
    musicDictionary.clear();
    for (const MusicEntry& entry : musicEntries) {
        musicDictionary.emplace(entry.key, entry);
    }
}

void MusicData::Read(engine::ObjectReader& reader) {
    reader.Optional("musicEntries", musicEntries);
    SetupMusicDictionary();
}

void AudioMixerData::Read(engine::ObjectReader& reader) {
    reader.Required("groups", groups);
    if (groups.empty()) {
        reader.Error("groups", "the mixer needs its root group");
    }
}

} // namespace lanefront
