#pragma once
// The map tab of the menu: one view per state, tied to its state by key, the titles of the
// current state and level, and the start button of the next battle.
//
// The view of the state won last plays its progress fill (one won level's worth, over one second
// of game time, so it waits while the scene change still holds the time scale at 0); the start
// button appears only when that fill is over, and the rest of the menu is set up then.

#include <string>
#include <vector>

#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "meta/MainMenuSceneManager.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace lanefront {

class StateView;
class StatesManager;
class StatesUiTab;

class StatesMenuManager : public engine::Component {
    LF_COMPONENT(StatesMenuManager)
public:
    engine::Ref<StatesUiTab> statesUiTab;
    StatesUiTab* Tab() const { return statesUiTab.Get(); }

    void Initialize();

    // Raised just before a battle is started from the map.
    engine::Event<> OnClickToStartStateCallback;
};

struct StateViewInfo {
    std::string stateKey; // empty: a map piece that stands for no state
    engine::Ref<StateView> view;

    const std::string& StateKey() const { return stateKey; }
    StateView* View() const { return view.Get(); }
};

class StatesUiTab : public MainMenuUITab {
    LF_COMPONENT(StatesUiTab)
public:
    static constexpr const char* LEVEL_TITLE_FORMAT = "LEVEL {0}";

    engine::Ref<engine::Button> startGameButton;
    engine::Ref<engine::Text> stateTitleName;
    engine::Ref<engine::Text> levelTitleName;
    std::vector<StateViewInfo> stateInfos;
    engine::Ref<engine::RectTransform> statesContainer;

    bool HasFillAnimation() const { return hasFillAnimation_; }
    lanefront::StatesManager* StatesManager() const;
    lanefront::StatesMenuManager* StatesMenuManager() const;
    const std::vector<StateViewInfo>& StateViewInfos() const { return stateInfos; }

    void Start() override;

    void Initialize();
    void SetCurrentStage();
    void UpdateViews();
    void FinishFillAnimation();
    void OnClickStartGameButton();

private:
    void SetTitles();
    void FocusCurrentState();
    bool hasFillAnimation_ = false;
    bool subscribed_ = false;
};

class StateView : public engine::Component {
    LF_COMPONENT(StateView)
public:
    engine::Ref<engine::Image> stateUncompletedImage;
    engine::Ref<engine::Image> stateCompletedImage; // its fill shows the progress
    engine::Ref<engine::GameObject> unreachedState;
    const engine::Sprite* lockedStateSprite = nullptr;
    const engine::Sprite* ongoingStateSprite = nullptr;
    engine::Ref<engine::GameObject> unlockUnitPinContainer;
    engine::Ref<engine::Text> unlockUnitPinText;
    engine::Ref<engine::Image> unlockUnitPinImage;
    engine::Ref<engine::Text> stateProgress;
    engine::Ref<engine::GameObject> completedPinContainer;

    static constexpr float FILL_SECONDS = 1.0f;

    void SetView(StateSituation situation, int statePercentageProgress, const std::string& stateMapName,
                 UnitClass unitToUnlock, bool hasAnimation, const std::string& stateKey);
    void SetEmptyStateView();
    // An authoring aid: the map never calls it.
    void SetStateImages();

private:
    void SetSituation(StateSituation situation, int percentage, const std::string& label, UnitClass unit);
    void SetCompleted();
    void SetOngoing(int percentageProgress);
    void SetLocked();
    void SetUnlockUnitPin(UnitClass unitToUnlock, const std::string& stateMapName);
    void AnimateProgress(StateSituation situation, int percentage, const std::string& label, UnitClass unit,
                         const std::string& stateKey);
    void FinishFillAnimation();
};

// The map's juice hook; it does nothing.
class StatesMenuJuice : public engine::Component {
    LF_COMPONENT(StatesMenuJuice)
};

} // namespace lanefront
