#pragma once
// The menu scene's root and its two tabs.
//
// MainMenuSceneManager starts the menu in a fixed order: the states map first; once the map's
// progress fill is over (or at once when nothing fills), the new-unit announcement, the unit
// collection, the tabs and the menu tutorial. Until then the units tab has no cards and no tab
// is chosen, so nothing a player taps can race the fill.
//
// MainMenuTabButton reads its unselected width from the layout once and sets either that width
// or that width times the factor afterwards: selecting a tab twice never widens it further.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class Sprite;
} // namespace engine

namespace lanefront {

class MainMenuTabButton;
class MainMenuTabUIManager;
class SceneTutorial;
class StatesMenuManager;
class UnitsMenuManager;
class UnlockUnitMenu;

class MainMenuSceneManager : public engine::Component {
    LF_COMPONENT(MainMenuSceneManager)
public:
    ~MainMenuSceneManager() override;

    static MainMenuSceneManager* Instance() { return instance_; }
    // The open menu's units tab, or nothing outside the menu.
    static lanefront::UnitsMenuManager* CurrentUnitsMenu();

    engine::Ref<lanefront::MainMenuTabUIManager> mainMenuTabUiManager;
    engine::Ref<lanefront::UnitsMenuManager> unitsMenuManager;
    engine::Ref<lanefront::StatesMenuManager> statesMenuManager;
    engine::Ref<lanefront::UnlockUnitMenu> unlockUnitMenu;
    // The menu's guided tutorial, asked to start once the menu is laid out and the new-unit
    // announcement is up; one that may not run removes itself.
    std::vector<engine::Ref<lanefront::SceneTutorial>> tutorials;

    lanefront::MainMenuTabUIManager* MainMenuTabUiManager() const;
    lanefront::UnitsMenuManager* UnitsMenuManager() const;
    lanefront::StatesMenuManager* StatesMenuManager() const;
    lanefront::UnlockUnitMenu* UnlockUnitMenu() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void InitializeInOrder();
    // Called by the states tab when its fill is over, or at once when there is none.
    void OnFinishFillAnimation();

    // Raised at the end of OnFinishFillAnimation: the menu is ready for a player.
    engine::Event<> OnMenuReady;

private:
    void TryShowUnlockUnitMenu();
    void TryInitializeTutorials();

    static inline MainMenuSceneManager* instance_ = nullptr;
};

// A tab's panel: shown and hidden with its button's look.
class MainMenuUITab : public engine::Component {
public:
    engine::Ref<lanefront::MainMenuTabButton> tabButton;
    lanefront::MainMenuTabButton* TabButton() const;

    virtual void ShowTab();
    virtual void HideTab();
};

class MainMenuTabButton : public engine::Component {
    LF_COMPONENT(MainMenuTabButton)
public:
    engine::Ref<engine::Image> backgroundImage;
    const engine::Sprite* selectedBackgroundSprite = nullptr;   // none: the sprite stays
    const engine::Sprite* unselectedBackgroundSprite = nullptr; // none: the sprite stays
    // The shapes are plain white, so the two looks also differ in colour.
    engine::Color selectedBackgroundColor = engine::Color::White();
    engine::Color unselectedBackgroundColor = engine::Color::White();
    engine::Ref<engine::Button> button;
    float horizontalMultiplierWhenSelected = 1; // width factor of the selected button
    float initialHorizontalValue = 0;           // the unselected width; 0 until first read

    engine::RectTransform* Rect() const;
    engine::Button* Button() const { return button.Get(); }

    void SetButtonSelected(bool isSelected);
    void SetContainerSize(bool isSelected);
};

class MainMenuTabUIManager : public engine::Component {
    LF_COMPONENT(MainMenuTabUIManager)
public:
    MainMenuUITab* activeUiTab = nullptr; // the tab shown now; none at start

    void Start() override;

    void Initialize();
    void OnClickOnStatesTabButton();
    void OnClickOnSelectUnitsTabButton();
    void HideAllTabs();
    void HideActiveTab();

    // Every tab opened, for observers of a run (the run report).
    engine::Event<const MainMenuUITab&> OnTabOpened;

private:
    void OpenTab(MainMenuUITab* tab);
    MainMenuUITab* StatesTab() const;
    MainMenuUITab* UnitsTab() const;
    bool subscribed_ = false;
};

// The tab bar's juice hook; it does nothing.
class MainMenuTabsJuice : public engine::Component {
    LF_COMPONENT(MainMenuTabsJuice)
};

} // namespace lanefront
