// The sound service: the table's first entry of a key wins, the pool walk takes the slot after
// the last one even when every slot is held, the setters write decibels, fades step on game
// time, and the player's volumes are applied when the manager starts.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "audio/AudioData.h"
#include "audio/AudioManager.h"
#include "audio/GameSettings.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "tests/engine/core/Stepping.h"
#include "tests/engine/storage/TemporaryDataFolder.h"

namespace lanefront::testing {
namespace {

// Tests tell clips apart by pointer, not by samples, so each call makes a distinct clip even
// though the contents are alike.
std::shared_ptr<const engine::AudioClip> Clip(const char* name, int samples = 44100) {
    return std::make_shared<engine::AudioClip>(name,
                                               std::vector<float>(static_cast<std::size_t>(samples), 0.1f));
}

class AudioManagerTest : public engine::testing::TemporaryDataFolderTest {
protected:
    // Held by pointer so that a test can destroy the App and build another one, as the restart
    // test does.
    std::unique_ptr<engine::App> app;
    AudioData sounds;
    MusicData music;
    std::shared_ptr<const engine::AudioClip> firstShot = Clip("first shot"), secondShot = Clip("second shot");
    std::shared_ptr<const engine::AudioClip> explosion = Clip("explosion");

    void SetUp() override {
        TemporaryDataFolderTest::SetUp();
        app = std::make_unique<engine::App>();
        // The mixer needs these parameters before Manager() runs, because the manager writes the
        // player's volumes to them when it starts.
        engine::AudioSystem::Get().Mixer().SetLayout({{"Master", "", AudioManager::GLOBAL_VOLUME, 0},
                                                      {"Music", "Master", AudioManager::MUSIC_VOLUME, 0},
                                                      {"SFX", "Master", AudioManager::SFX_VOLUME, 0}});
        // Shot_1 is listed twice with a different clip and a different volume, so either value
        // shows which entry was taken.
        sounds.audioEntries = {{AudioKey::Shot_1, firstShot, 0.4f},
                               {AudioKey::Shot_1, secondShot, 0.9f},
                               {AudioKey::Explosion_1, explosion, 0.8f}};
        sounds.SetupAudioDictionary();
        music.musicEntries = {{MusicKey::Menu, Clip("menu theme"), 0.5f},
                              {MusicKey::Battle, Clip("battle theme"), 0.3f}};
        music.SetupMusicDictionary();
    }
    void TearDown() override {
        // The App goes first: its manager holds plain pointers to the sound and music tables of
        // this fixture, and the data folder is still in place while it shuts down.
        app.reset();
        TemporaryDataFolderTest::TearDown();
    }

    // Builds a manager with its one-shot source, its music source and a pool of free slots. It can
    // be called again in one test, which then has two managers.
    AudioManager& Manager(int poolSize = 4) {
        engine::GameObject& root = app->CreateGameObject("AudioManager");
        root.SetActive(false); // the fields are in place before it wakes, as in a scene
        auto source = [&](const char* name) {
            engine::GameObject& child = app->CreateGameObject(name, &root.GetTransform());
            return engine::Ref<engine::AudioSource>(&child.AddComponent<engine::AudioSource>());
        };
        AudioManager& manager = root.AddComponent<AudioManager>();
        manager.audioData = &sounds;
        manager.musicData = &music;
        manager.oneShotAudioSource = source("OneShot");
        manager.musicAudioSource = source("Music");
        for (int i = 0; i < poolSize; ++i) {
            manager.audioSources.push_back({source("Pool"), false});
        }
        // Waking happens here, so whatever the manager reads as it starts has to be assigned above
        // this line.
        root.SetActive(true);
        return manager;
    }
    float Db(const char* parameter) {
        // Starts at 1, a level no test expects, so a failed read cannot pass for 0 dB.
        float db = 1;
        EXPECT_TRUE(engine::AudioSystem::Get().Mixer().GetFloat(parameter, db));
        return db;
    }
};

TEST_F(AudioManagerTest, TheFirstEntryOfAKeyPlaysAtItsDefaultVolume) {
    AudioManager& manager = Manager();
    manager.PlaySound(AudioKey::Shot_1);
    engine::AudioSource& slot = *manager.audioSources[0].audioSource;
    EXPECT_EQ(slot.clip, firstShot);
    EXPECT_FLOAT_EQ(slot.volume, 0.4f);
    // A volume of -1 asks for the entry's own default, here 0.4.
    manager.PlayOneShotSound(AudioKey::Shot_1, -1, false, false, std::nullopt);
    EXPECT_FLOAT_EQ(manager.oneShotAudioSource->volume, 0.4f);
    EXPECT_TRUE(manager.oneShotAudioSource->IsPlaying());
}

// With three slots the index goes 0, 1, 2, then past the held 0 to 1. Once slot 1 is locked too,
// the walk finds nothing free and takes slot 2, the one after the current index.
TEST_F(AudioManagerTest, ThePoolWalkSkipsHeldSlotsAndWithEverySlotHeldTakesTheNextOne) {
    AudioManager& manager = Manager(3);
    manager.PlaySound(AudioKey::Explosion_1, -1, 1, true, true); // slot 0, held
    manager.PlaySound(AudioKey::Shot_1);                         // slot 1
    manager.PlaySound(AudioKey::Shot_1, -1, 1, true, true);      // slot 2, held
    manager.PlaySound(AudioKey::Shot_1);                         // wraps past 0 to 1
    EXPECT_EQ(manager.AudioSourceIndex(), 1);
    manager.audioSources[1].locked = true;
    manager.PlaySound(AudioKey::Shot_1, 0.7f, 1.5f, false, false); // all held: the slot after 1
    EXPECT_EQ(manager.AudioSourceIndex(), 2);
    EXPECT_FALSE(manager.audioSources[2].locked) << "the slot takes the new call's flag";
    engine::AudioSource& slot = *manager.audioSources[2].audioSource;
    EXPECT_FLOAT_EQ(slot.volume, 0.7f);
    EXPECT_FLOAT_EQ(slot.pitch, 1.5f);
    EXPECT_TRUE(slot.IsPlaying());

    // Slot 2 is held again, but it plays Shot_1. The stop below looks for the explosion's clip,
    // which sits in slot 0, and both releases and silences that slot.
    manager.audioSources[2].locked = true;
    manager.StopLoopedSound(AudioKey::Explosion_1);
    EXPECT_FALSE(manager.audioSources[0].locked);
    EXPECT_FALSE(manager.audioSources[0].audioSource->IsPlaying());
}

TEST_F(AudioManagerTest, SettersWriteDecibelsOfTheClampedLinearVolume) {
    AudioManager& manager = Manager();
    // The level is 20 * log10(volume) with the volume clamped first: 0.5 gives -6.0206 and 0.1
    // gives -20. The floor is 0.0001, so 0.00001 gives -80 instead of -100, and 2 counts as 1,
    // which is 0 dB.
    struct Case {
        float volume, db;
    } cases[] = {{0, -80}, {0.00001f, -80}, {2, 0}, {1, 0}, {0.5f, -6.0206f}, {0.1f, -20}};
    for (const Case& c : cases) {
        manager.SetMusicVolume(c.volume);
        EXPECT_NEAR(Db(AudioManager::MUSIC_VOLUME), c.db, 1e-3f) << c.volume;
        // Only the mixer sees the clamped value; the getter returns what was set, so 2 stays 2.
        EXPECT_FLOAT_EQ(manager.GetMusicVolume(), c.volume);
    }
    // Silencing the global volume writes its own parameter and leaves the effects parameter at
    // -6.0206.
    manager.SetSFXVolume(0.5f);
    manager.SetGlobalVolume(0);
    EXPECT_NEAR(Db(AudioManager::SFX_VOLUME), -6.0206f, 1e-3f);
    EXPECT_NEAR(Db(AudioManager::GLOBAL_VOLUME), -80, 1e-3f);
}

TEST_F(AudioManagerTest, AMusicChangeFadesOutOnGameTimeSwapsTheThemeAndFadesBack) {
    AudioManager& manager = Manager();
    manager.SetMusicVolume(0.5f);
    manager.PlayMusic(MusicKey::Menu, true);
    manager.FadeChangeMusic(MusicKey::Battle);
    app->SetTimeScale(0);
    enginetest::StepFrames(*app, 120);
    EXPECT_NEAR(Db(AudioManager::MUSIC_VOLUME), -6.0206f, 1e-3f) << "no fade while the game is paused";
    app->SetTimeScale(1);
    // Half a second at 60 frames per second: the level is already falling, yet the old theme is
    // still the clip, so the swap waits for the fade-out to end.
    enginetest::StepFrames(*app, 30);
    EXPECT_LT(Db(AudioManager::MUSIC_VOLUME), -10.0f);
    EXPECT_EQ(manager.musicAudioSource->clip, music.musicDictionary.at(MusicKey::Menu).clip);
    enginetest::StepFrames(*app, 150);
    EXPECT_EQ(manager.musicAudioSource->clip, music.musicDictionary.at(MusicKey::Battle).clip);
    EXPECT_NEAR(Db(AudioManager::MUSIC_VOLUME), -6.0206f, 0.05f);
    // Two volumes work together here: the mixer returns to the player's 0.5, while the source
    // carries the battle theme's own 0.3.
    EXPECT_FLOAT_EQ(manager.musicAudioSource->volume, 0.3f);
}

TEST_F(AudioManagerTest, TheFirstThemeFadesInWithoutWaitingForSilenceToFadeOut) {
    AudioManager& manager = Manager();
    manager.SetMusicVolume(0.5f);
    manager.FadeChangeMusic(MusicKey::Menu);
    // No frame has been stepped yet, so the theme starts within the call itself, with the mixer
    // near silence, and then rises to the player's volume.
    EXPECT_TRUE(manager.musicAudioSource->IsPlaying());
    EXPECT_LT(Db(AudioManager::MUSIC_VOLUME), -60.0f);
    enginetest::StepFrames(*app, 70);
    EXPECT_NEAR(Db(AudioManager::MUSIC_VOLUME), -6.0206f, 0.05f);
}

TEST_F(AudioManagerTest, AFadeOfNoDurationChangesNothingAndAFadedSoundStopsAndGetsItsVolumeBack) {
    AudioManager& manager = Manager();
    manager.SetMusicVolume(0.5f);
    // The target of 1 would be 0 dB, so a fade that jumped to its target instead of doing nothing
    // would show as a change from -6.0206.
    manager.StartCoroutine(
        manager.IE_FadeMixer(&engine::AudioSystem::Get().Mixer(), AudioManager::MUSIC_VOLUME, 0, 1));
    enginetest::StepFrames(*app, 3);
    EXPECT_NEAR(Db(AudioManager::MUSIC_VOLUME), -6.0206f, 1e-4f);

    manager.PlaySound(AudioKey::Shot_1, 0.6f, 1, true, true);
    manager.FadeStopSound(AudioKey::Shot_1, 0);
    engine::AudioSource& slot = *manager.audioSources[0].audioSource;
    // The slot is released within the call, before any frame; the sound itself stops on the next
    // step. Its volume then returns to 1, not to the 0.6 it was played with.
    EXPECT_FALSE(manager.audioSources[0].locked);
    app->Step();
    EXPECT_FALSE(slot.IsPlaying());
    EXPECT_FLOAT_EQ(slot.volume, 1);

    // The pool walk moves on, so this sound lands in slot 1 while the stopped slot 0 still holds
    // the same clip. The search by clip therefore ends at slot 0, and slot 1 keeps its lock and
    // goes on playing.
    manager.PlaySound(AudioKey::Shot_1, 0.6f, 1, true, true);
    engine::AudioSource& next =
        *manager.audioSources[static_cast<std::size_t>(manager.AudioSourceIndex())].audioSource;
    manager.FadeStopSound(AudioKey::Shot_1, 0.5f); // the first source of the clip in pool order
    EXPECT_EQ(&next, manager.audioSources[1].audioSource.Get());
    EXPECT_TRUE(manager.audioSources[1].locked) << "only the first source of the clip is touched";
    enginetest::StepFrames(*app, 20);
    EXPECT_TRUE(next.IsPlaying());
}

TEST_F(AudioManagerTest, ThePlayersVolumesAreKeptAndAppliedWhenTheManagerStarts) {
    GameSettings::SetMusicVolume(0.25f);
    GameSettings::SetEffectsVolume(0.5f);
    GameSettings::SetHapticsEnabled(false);
    // A restart: the preferences are read again from their file.
    app.reset();
    // Drops the preferences held in memory, so the values checked below can only come from what
    // was saved.
    engine::Preferences::CloseCurrent();
    app = std::make_unique<engine::App>();
    engine::AudioSystem::Get().Mixer().SetLayout({{"Master", "", AudioManager::GLOBAL_VOLUME, 0},
                                                  {"Music", "Master", AudioManager::MUSIC_VOLUME, 0},
                                                  {"SFX", "Master", AudioManager::SFX_VOLUME, 0}});
    AudioManager& manager = Manager();
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.25f);
    // 20 * log10(0.25) = -12.041.
    EXPECT_NEAR(Db(AudioManager::MUSIC_VOLUME), -12.041f, 1e-3f);
    EXPECT_NEAR(Db(AudioManager::SFX_VOLUME), -6.0206f, 1e-3f);
    EXPECT_FALSE(GameSettings::HapticsEnabled());
}

TEST_F(AudioManagerTest, ASecondManagerRemovesItself) {
    AudioManager& first = Manager();
    // The returned reference is not kept, because the object behind it removes itself; the count
    // is taken after a step, when it is gone.
    Manager();
    app->Step();
    EXPECT_EQ(AudioManager::Instance(), &first);
    EXPECT_EQ(app->FindObjectsOfType<AudioManager>().size(), 1u);
}

} // namespace
} // namespace lanefront::testing
