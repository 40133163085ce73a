#pragma once
// The settings a player expects: music volume, effects volume, vibration on or off. The panel is
// a template (templates/ui/settings_panel.json) that a SettingsButton clones over whatever
// screen it sits on, from the menu or from the battle; every change goes through the audio
// manager's setters and into the stored preferences at once, so nothing needs a save button.
//
// While the panel is open the game's time stands still (a battle waits for the player) and it
// gets back the time scale it had when the panel closes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class ObjectTemplate;
class Text;
} // namespace engine

namespace lanefront {

class SettingsPanel : public engine::Component {
    LF_COMPONENT(SettingsPanel)
public:
    static constexpr float VOLUME_STEP = 0.1f; // one tap of - or +

    engine::Ref<engine::Image> musicVolumeFill;
    engine::Ref<engine::Text> musicVolumeText;
    engine::Ref<engine::Button> musicDownButton;
    engine::Ref<engine::Button> musicUpButton;
    engine::Ref<engine::Image> effectsVolumeFill;
    engine::Ref<engine::Text> effectsVolumeText;
    engine::Ref<engine::Button> effectsDownButton;
    engine::Ref<engine::Button> effectsUpButton;
    engine::Ref<engine::Button> hapticsButton;
    engine::Ref<engine::Text> hapticsText;
    engine::Ref<engine::Button> closeButton;

    void Start() override;

    void ChangeMusicVolume(float delta);
    void ChangeEffectsVolume(float delta);
    void ToggleHaptics();
    void Close();
    bool IsClosing() const { return closing_; }

    // What the panel shows, from the settings of the moment.
    void Refresh();

    void OnDestroy() override;

private:
    static constexpr const char* PAUSE_OWNER = "settings";
    bool closing_ = false;
};

// A button that opens the settings panel.
class SettingsButton : public engine::Component {
    LF_COMPONENT(SettingsButton)
public:
    const engine::ObjectTemplate* settingsPanelTemplate = nullptr;

    void Start() override;
    // The panel opened, or the one already open.
    SettingsPanel* Open();

private:
    engine::Ref<SettingsPanel> open_;
};

} // namespace lanefront
