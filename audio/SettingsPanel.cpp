/*
 * Shows the stored settings and changes them from button taps. Each tap reads the current value
 * from GameSettings, writes the new one back, passes volumes to the audio manager and redraws
 * through Refresh, so the panel holds no copy of its own. Opening takes a named pause hold that
 * Close and OnDestroy release. SettingsButton creates the panel and remembers it, so repeated taps
 * do not stack panels.
 */
#include "audio/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "audio/AudioManager.h"
#include "audio/GameSettings.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace lanefront {
namespace {

std::string PercentText(float volume) {
    return std::to_string(static_cast<int>(std::lround(volume * 100.0f))) + "%";
}

// Steps land on whole tenths, whatever a hand-edited preference held.
float Stepped(float volume, float delta) {
    // A stored 0.73 plus 0.1 becomes 8.3 tenths, rounds to 8 and gives 0.8. Stepping down from 0
    // gives -0.1, which the clamp returns to 0.
    return std::clamp(std::round((volume + delta) * 10.0f) / 10.0f, 0.0f, 1.0f);
}

void OnClick(const engine::Ref<engine::Button>& button, std::function<void()> fn) {
    // A button that is not assigned is skipped, and the rest of the panel still works.
    if (engine::Button* b = button.Get()) {
        b->onClick.Subscribe(std::move(fn));
    }
}

} // namespace

void SettingsPanel::Start() {
    // A hold, not a write of the time scale: opened from the battle's pause panel, closing the
    // settings must leave the battle paused behind that panel.
    engine::App::Get().HoldPause(PAUSE_OWNER);
    OnClick(musicDownButton, [this] { ChangeMusicVolume(-VOLUME_STEP); });
    OnClick(musicUpButton, [this] { ChangeMusicVolume(VOLUME_STEP); });
    OnClick(effectsDownButton, [this] { ChangeEffectsVolume(-VOLUME_STEP); });
    OnClick(effectsUpButton, [this] { ChangeEffectsVolume(VOLUME_STEP); });
    OnClick(hapticsButton, [this] { ToggleHaptics(); });
    OnClick(closeButton, [this] { Close(); });
    Refresh();
}

void SettingsPanel::ChangeMusicVolume(float delta) {
    float volume = Stepped(GameSettings::MusicVolume(), delta);
    GameSettings::SetMusicVolume(volume);
    // Without a manager the value is still stored, and a manager picks it up in its Awake.
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetMusicVolume(volume);
    }
    Refresh();
}

void SettingsPanel::ChangeEffectsVolume(float delta) {
    float volume = Stepped(GameSettings::EffectsVolume(), delta);
    GameSettings::SetEffectsVolume(volume);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetSFXVolume(volume);
    }
    Refresh();
}

void SettingsPanel::ToggleHaptics() {
    GameSettings::SetHapticsEnabled(!GameSettings::HapticsEnabled());
    Refresh();
}

void SettingsPanel::Close() {
    // A second tap on the close button must not release the pause or destroy the object again.
    if (closing_) {
        return;
    }
    closing_ = true;
    engine::App::Get().ReleasePause(PAUSE_OWNER);
    engine::Destroy(&GetGameObject());
}

void SettingsPanel::OnDestroy() {
    // A scene change can take the panel away without Close.
    engine::App::Get().ReleasePause(PAUSE_OWNER);
}

// Each widget is tested separately, so a layout may leave some of them out.
void SettingsPanel::Refresh() {
    float music = GameSettings::MusicVolume();
    float effects = GameSettings::EffectsVolume();
    if (musicVolumeFill) {
        musicVolumeFill->fillAmount = music;
    }
    if (musicVolumeText) {
        musicVolumeText->text = PercentText(music);
    }
    if (effectsVolumeFill) {
        effectsVolumeFill->fillAmount = effects;
    }
    if (effectsVolumeText) {
        effectsVolumeText->text = PercentText(effects);
    }
    if (hapticsText) {
        hapticsText->text = GameSettings::HapticsEnabled() ? "On" : "Off";
    }
}

void SettingsButton::Start() {
    if (auto* button = GetGameObject().GetComponent<engine::Button>()) {
        button->onClick.Subscribe([this] { Open(); });
    }
}

SettingsPanel* SettingsButton::Open() {
    // A panel that has begun closing may still be reachable through the reference, so it is passed
    // over and a new one is made.
    if (SettingsPanel* panel = open_.Get(); panel && !panel->IsClosing()) {
        return panel;
    }
    if (!settingsPanelTemplate) {
        return nullptr;
    }
    engine::GameObject& clone = engine::App::Get().Instantiate(settingsPanelTemplate->Root());
    open_ = clone.GetComponent<SettingsPanel>();
    return open_.Get();
}

} // namespace lanefront
