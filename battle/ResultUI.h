#pragma once
// The screen that closes a battle: on a win the soft currency earned and one entry per other
// reward of the level, each with the unit's name and picture; on a loss the ways out (menu,
// retry, upgrade units). It only displays: everything is granted before it opens.

#include <string>

#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class ObjectTemplate;
class Text;
class Transform;
} // namespace engine

namespace lanefront {

class LevelData;

// One entry of the win panel's list.
class RewardView : public engine::Component {
public:
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Image> iconImage;

    // An empty icon name leaves the authored picture.
    virtual void Setup(const std::string& description, const std::string& iconSprite);
};

// Its coin picture is authored on the template: only the amount changes.
class SoftCurrencyRewardView : public RewardView {
    LF_COMPONENT(SoftCurrencyRewardView)
public:
    void Setup(const std::string& description, const std::string& iconSprite) override;
};

class UnitRewardView : public RewardView {
    LF_COMPONENT(UnitRewardView)
};

// The screen's juice hook; it does nothing.
class ResultUiJuice : public engine::Component {
    LF_COMPONENT(ResultUiJuice)
};

class ResultUI : public engine::Component {
    LF_COMPONENT(ResultUI)
public:
    // "Win Panel"
    engine::Ref<engine::GameObject> winContainer;
    engine::Ref<engine::Button> winFinishButton;
    const engine::ObjectTemplate* normalRewardViewTemplate = nullptr;
    const engine::ObjectTemplate* softCurrencyRewardViewTemplate = nullptr;
    engine::Ref<engine::Transform> rewardsContainer;
    // "Lose Panel"
    engine::Ref<engine::GameObject> loseContainer;
    engine::Ref<engine::Button> loseFinishButton;
    engine::Ref<engine::Button> retryButton;
    engine::Ref<engine::Button> upgradeUnitButton;

    bool isWin = false;

    void Start() override;

    void ShowUI(bool win);
    void SetupScreen();
    void HideUI();

    void OnClickOnFinishButton();
    void OnClickOnRetryButton();
    void OnClickOnUpgradeUnitButton();

private:
    void SetupWinPanel();
    void SetupLosePanel();
    void ShowPanel(bool win);
    void ShowSoftCurrencyRewardView(const LevelData* level);
    void ShowUnitRewardView(UnitClass unitClass);
    RewardView* AddRewardView(const engine::ObjectTemplate* viewTemplate);
};

} // namespace lanefront
