#pragma once
// The unit collection tab: one card per kind of the catalog (owned kinds with their level,
// rarity and copies toward the next level; the others locked), the inspect panel with six stats,
// the gain of the next level and the upgrade button, and the announcement of a newly unlocked
// kind. A level-up is paid in copies of the kind only; copies come from the card shop of the
// same tab (UnitCardShopHelper.h).
//
// The shapes the screen draws are plain white, so every look that the layout names by sprite
// also has a colour; a look without a sprite keeps the authored one and changes colour only.

#include <memory>
#include <vector>

#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/tween/Tween.h"
#include "meta/MainMenuSceneManager.h"
#include "persistence/DatabaseDataClass.h"

namespace engine {
class Button;
class GameObject;
class Image;
class ObjectTemplate;
class Sprite;
class Text;
class Transform;
} // namespace engine

namespace lanefront {

class BuyUnitCopiesButtonView;
class CardsResultContainer;
class UnitCardShopHelper;
class UnitInfo;
class UnitLevels;
class UnitStatsContainer;
class UnitsTabUI;
class UnitView;

// A sprite and a colour laid on an image together (see the top of the file).
struct ImageLook {
    const engine::Sprite* sprite = nullptr;
    engine::Color color = engine::Color::White();
    void ApplyTo(engine::Image* image) const;
};

class UnitsMenuManager : public engine::Component {
    LF_COMPONENT(UnitsMenuManager)
public:
    ~UnitsMenuManager() override;

    engine::Ref<UnitsTabUI> unitsTabUi;
    engine::Ref<lanefront::UnitStatsContainer> unitStatsContainer;
    engine::Ref<CardsResultContainer> cardsResultContainer;

    UnitsTabUI* Tab() const { return unitsTabUi.Get(); }
    lanefront::UnitCardShopHelper* UnitCardShopHelper() const { return unitCardShopHelper.get(); }
    lanefront::UnitStatsContainer* UnitStatsContainer() const { return unitStatsContainer.Get(); }

    void Initialize();
    bool IsAbleLevelUpUnit(const UnitLevels& unitLevels) const;
    void TryLevelUpUnit(const UnitLevels& unitLevels);
    int GetCopiesNeededToLevelUpUnit(const UnitLevels& unitLevels) const;
    int GetUnitCopiesAmount(const UnitLevels& unitLevels) const;
    bool IsUnitOnMaxLevel(const UnitInfo& unitInfo) const;
    void ShowUnitStatsContainer(const UnitLevels& unitLevels);
    void OnBuyCards();

    // For observers of a run (the run report): a kind and the level it reached; a purchase with
    // its quantity, its price and the kinds drawn, in order.
    engine::Event<UnitClass, int> OnUnitLevelUp;
    engine::Event<int, const S_ItemAmount&, const std::vector<UnitClass>&> OnCardsBought;

private:
    void LevelUpUnit(const UnitLevels& unitLevels);
    std::shared_ptr<lanefront::UnitCardShopHelper> unitCardShopHelper;
};

class UnitsTabUI : public MainMenuUITab {
    LF_COMPONENT(UnitsTabUI)
public:
    const engine::ObjectTemplate* unitViewTemplate = nullptr; // cloned once per kind
    engine::Ref<engine::Transform> unitsContainer;
    std::vector<engine::Ref<BuyUnitCopiesButtonView>> buyButtons;
    std::vector<engine::Ref<UnitView>> instantiatedUnitViews;

    void Initialize(const std::vector<const UnitLevels*>& availableUnits);
    void InstantiateViews(const std::vector<const UnitLevels*>& availableUnits);
    void InitializeBuyButtons();
    void UpdateViews();
};

class UnitUpgradeBarView : public engine::Component {
    LF_COMPONENT(UnitUpgradeBarView)
public:
    static constexpr const char* PROGRESS_FORMAT = "{0}/{1}";
    static constexpr const char* MAX_TEXT = "MAX";
    static constexpr float PULSE_SCALE = 1.1f;
    static constexpr float PULSE_SECONDS = 0.3f; // one way; it goes back and forth for ever

    engine::Ref<engine::Image> upgradeFillBarImage;
    engine::Ref<engine::GameObject> upgradeArrow;
    ImageLook readyToUpgradeFillBarSprite;
    ImageLook upgradeFillBarSprite;
    engine::Ref<engine::Text> upgradeFillBarText;
    engine::Tween upgradeAnimationTween; // the running pulse, none at start

    void OnDestroy() override;
    void SetupBar(bool isUnlockedUnit, const UnitInfo* unitInfo, const UnitLevels& unitLevels);
    bool IsPulsing() const { return upgradeAnimationTween.IsActive(); }

private:
    void StopPulse();
};

class UnitView : public engine::Component {
    LF_COMPONENT(UnitView)
public:
    static constexpr const char* LEVEL_TEXT_FORMAT = "LEVEL {0}";

    engine::Ref<engine::Text> unitName;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Image> unitImage;
    engine::Ref<UnitUpgradeBarView> unitUpgradeBarView;
    engine::Ref<engine::Button> viewButton;
    engine::Ref<engine::Image> backgroundImage;
    ImageLook lockedUnitBackgroundSprite;
    ImageLook normalRaritySprite;
    ImageLook rareRaritySprite;
    engine::Color rareColor = engine::Color::White();
    engine::Color normalColor = engine::Color::White();
    engine::Ref<engine::GameObject> notificationObject; // authored; nothing here drives it
    const UnitInfo* unitInfo = nullptr;
    const UnitLevels* unitLevels = nullptr;

    void Start() override;
    void Initialize(const UnitLevels& unit);
    void UpdateView();

private:
    void OnClickView();
};

class UnitStatView : public engine::Component {
    LF_COMPONENT(UnitStatView)
public:
    engine::Ref<engine::Text> currentStatsText;
    engine::Ref<engine::Text> statsToAddText;

    void SetStatView(float currentStat, float nextLevelStat);
    void SetViewForMaxLevel(float currentStat);
};

class UnitStatsContainer : public engine::Component {
    LF_COMPONENT(UnitStatsContainer)
public:
    static constexpr const char* LEVEL_TEXT_FORMAT = "LEVEL {0}";
    static constexpr float UPGRADE_PUNCH = 0.06f;
    static constexpr float UPGRADE_PUNCH_SECONDS = 0.3f;

    engine::Ref<engine::Button> upgradeButton;
    engine::Ref<engine::Image> upgradeButtonImage;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<UnitUpgradeBarView> unitUpgradeBarView;
    engine::Ref<engine::Image> unitImage;
    engine::Ref<engine::Text> rarityText; // keeps its authored text
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> unitName;
    engine::Ref<UnitStatView> attackSpeedView;
    engine::Ref<UnitStatView> healthView;
    engine::Ref<UnitStatView> rangeView;
    engine::Ref<UnitStatView> speedView;
    engine::Ref<UnitStatView> damageView;
    engine::Ref<UnitStatView> costView;
    ImageLook upgradeButtonAvailableSprite;
    ImageLook upgradeButtonUnavailableSprite;
    const UnitInfo* unitInfo = nullptr;
    const UnitLevels* unitLevels = nullptr;

    void Start() override;
    void ShowView(const UnitLevels& unit);
    void HideView();
    void UpdateView();
    void OnClickOnUpgradeButton();

private:
    void SetupStatsView(int level);
    bool subscribed_ = false;
};

class UnlockUnitMenu : public engine::Component {
    LF_COMPONENT(UnlockUnitMenu)
public:
    static constexpr const char* SPAWN_COST_FORMAT = "x{0}";

    engine::Ref<engine::Image> unitMainIcon;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Text> spawnCostText;
    engine::Ref<engine::Text> unitName;

    engine::Event<>& OnCloseUnlockUnitMenuCallback() { return onClose_; }

    void Start() override;
    void Show(UnitClass unitClass);
    void Close();
    bool IsShown() const;

private:
    engine::Event<> onClose_;
    bool subscribed_ = false;
};

// The tab's juice hook; it does nothing.
class UnitsMenuJuice : public engine::Component {
    LF_COMPONENT(UnitsMenuJuice)
};

} // namespace lanefront
