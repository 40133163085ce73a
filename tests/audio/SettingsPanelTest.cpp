// The settings panel on the shipped battle screen: the pause panel's Settings button opens it
// over the paused battle, its buttons change the volumes through the audio manager and keep them,
// and Close leaves the battle paused behind the pause panel until Resume. The shipped sound table and the
// music of each scene are checked too.

#include "audio/SettingsPanel.h"
#include "audio/AudioManager.h"
#include "audio/GameSettings.h"
#include "battle/BattlePauseUI.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "tests/battle/ShippedBattleFixture.h"

namespace lanefront::testing {
namespace {

class SettingsPanelTest : public ShippedBattleFixture {
protected:
    // Taps through the event system at the widget's rectangle, as a finger would, instead of
    // calling the button directly. ASSERT_NE needs a function returning void, and its failure
    // leaves only this helper, not the test that called it.
    void Tap(const engine::Component& c) {
        ASSERT_NE(
            engine::EventSystem::Current()->TapNow(*c.GetGameObject().GetComponent<engine::RectTransform>()),
            nullptr);
    }
    float MixerDb(const char* parameter) {
        float db = 1;
        EXPECT_TRUE(engine::AudioSystem::Get().Mixer().GetFloat(parameter, db));
        return db;
    }
};

TEST_F(SettingsPanelTest, ThePausePanelOpensTheSettingsAndClosingThemKeepsTheBattlePaused) {
    IntoTheRunningBattle();
    app->Step();
    BattlePauseUI* pause = app->FindObjectOfType<BattlePauseUI>();
    ASSERT_NE(pause, nullptr);
    Tap(*pause->pauseButton.Get());
    app->Step();
    SettingsButton* gear = app->FindObjectOfType<SettingsButton>();
    ASSERT_NE(gear, nullptr);
    Tap(*gear);
    app->Step();
    SettingsPanel* panel = app->FindObjectOfType<SettingsPanel>();
    ASSERT_NE(panel, nullptr);
    app->Step();
    // Opening the settings must not restart time: the scale stays at the 0 set by the pause.
    EXPECT_EQ(app->TimeScale(), 0.0f);
    EXPECT_EQ(panel->musicVolumeText->text, "70%");

    // One tap moves a volume by ten points: music goes from 70 to 80, and two taps down bring the
    // effects to 80.
    Tap(*panel->musicUpButton);
    Tap(*panel->effectsDownButton);
    Tap(*panel->effectsDownButton);
    Tap(*panel->hapticsButton);
    EXPECT_EQ(panel->musicVolumeText->text, "80%");
    EXPECT_FLOAT_EQ(panel->musicVolumeFill->fillAmount, 0.8f);
    EXPECT_EQ(panel->effectsVolumeText->text, "80%");
    EXPECT_EQ(panel->hapticsText->text, "Off");
    // The mixer has to follow the taps at once, with no frame stepped in between; 0.8 is about
    // -1.94 dB.
    EXPECT_NEAR(MixerDb(AudioManager::MUSIC_VOLUME), AudioManager::LinearToDecibels(0.8f), 1e-4f);
    EXPECT_NEAR(MixerDb(AudioManager::SFX_VOLUME), AudioManager::LinearToDecibels(0.8f), 1e-4f);
    // Preferences keep the volume as a whole percentage, 80, whereas the fill and the mixer work
    // with 0.8.
    EXPECT_EQ(engine::Preferences::Current().GetInt(GameSettings::MUSIC_VOLUME_KEY), 80);
    EXPECT_FALSE(GameSettings::HapticsEnabled());

    Tap(*panel->closeButton);
    app->Step();
    app->Step();
    // Closing removes the panel but leaves the time scale alone; only Resume sets it back to 1.
    EXPECT_EQ(app->FindObjectOfType<SettingsPanel>(), nullptr);
    EXPECT_EQ(app->TimeScale(), 0.0f);
    Tap(*pause->resumeButton.Get());
    app->Step();
    EXPECT_EQ(app->TimeScale(), 1.0f);
}

TEST_F(SettingsPanelTest, TheShippedTablesHaveEveryKeyAndTheBattlePlaysItsTheme) {
    IntoTheFirstBattle();
    AudioManager* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    // Walks the names of the enum itself, so a key added without a sound in the shipped table
    // fails here under its own name. The entry is asserted first because at() throws on a missing
    // key.
    for (const auto& named : engine::EnumNames<AudioKey>()) {
        ASSERT_TRUE(audio->audioData->audioDictionary.count(named.value)) << named.name;
        EXPECT_GT(audio->audioData->audioDictionary.at(named.value).clip->Length(), 0.02) << named.name;
    }
    // More than three seconds of game time at 60 frames per second, enough for a change of theme
    // to fade out, swap and fade back.
    for (int i = 0; i < 200; ++i) {
        app->Step();
    }
    ASSERT_TRUE(audio->musicAudioSource->IsPlaying());
    EXPECT_EQ(audio->musicAudioSource->clip, audio->musicData->musicDictionary.at(MusicKey::Battle).clip);
    EXPECT_TRUE(audio->musicAudioSource->loop);
}

} // namespace
} // namespace lanefront::testing
