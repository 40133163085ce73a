#include "meta/UnitsMenuManager.h"

#include "catalog/UnitInfo.h"
#include "catalog/UnitsDataManager.h"
#include "catalog/UnitsLevelUpData.h"
#include "core/GameManager.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "meta/UnitCardShopHelper.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

namespace {
bool Owned(UnitClass unitClass) {
    PlayerDataBase* db = PlayerDataBase::Instance();
    return db && db->GetUnlockedUnit(unitClass) != nullptr;
}
int OwnedLevel(UnitClass unitClass) {
    const UnitsDataManager* units = GameManager::CurrentUnits();
    return units ? units->GetCurrentUnitLevel(unitClass) : 0;
}
void SetSprite(const engine::Ref<engine::Image>& image, UnitClass unitClass) {
    const UnitsDataManager* units = GameManager::CurrentUnits();
    if (!image || !units) {
        return;
    }
    if (const engine::Sprite* sprite = engine::SpriteRegistry::Get().Find(units->GetUnitSprite(unitClass))) {
        image->sprite = sprite;
    }
}
void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) {
        text->text = value;
    }
}
} // namespace

void ImageLook::ApplyTo(engine::Image* image) const {
    if (!image) {
        return;
    }
    if (sprite) {
        image->sprite = sprite;
    }
    image->color = color;
}

// [SECTION] UnitsMenuManager

UnitsMenuManager::~UnitsMenuManager() = default;

void UnitsMenuManager::Initialize() {
    unitCardShopHelper = std::make_shared<lanefront::UnitCardShopHelper>(cardsResultContainer.Get());
    const UnitsDataManager* units = GameManager::CurrentUnits();
    if (UnitsTabUI* tab = Tab(); tab && units && units->AvailableUnitsData()) {
        tab->InstantiateViews(units->AvailableUnitsData()->unitLevels);
        tab->InitializeBuyButtons();
    }
}

bool UnitsMenuManager::IsAbleLevelUpUnit(const UnitLevels& unitLevels) const {
    const UnitsDataManager* units = GameManager::CurrentUnits();
    if (!units || units->IsUnitOnMaxLevel(unitLevels.UnitClass())) {
        return false;
    }
    return GetUnitCopiesAmount(unitLevels) >= GetCopiesNeededToLevelUpUnit(unitLevels);
}

int UnitsMenuManager::GetCopiesNeededToLevelUpUnit(const UnitLevels& unitLevels) const {
    const UnitsDataManager* units = GameManager::CurrentUnits();
    if (!units || !units->UnitsLevelUp() || units->IsUnitOnMaxLevel(unitLevels.UnitClass())) {
        return 0;
    }
    return units->UnitsLevelUp()->GetCopiesNeededToLevelUpTo(OwnedLevel(unitLevels.UnitClass()) + 1);
}

int UnitsMenuManager::GetUnitCopiesAmount(const UnitLevels& unitLevels) const {
    PlayerDataBase* db = PlayerDataBase::Instance();
    return db ? db->GetItemAmount(unitLevels.ItemCopyKey()) : 0;
}

bool UnitsMenuManager::IsUnitOnMaxLevel(const UnitInfo& unitInfo) const {
    const UnitsDataManager* units = GameManager::CurrentUnits();
    return units && units->IsUnitOnMaxLevel(unitInfo.unitClass);
}

void UnitsMenuManager::TryLevelUpUnit(const UnitLevels& unitLevels) {
    if (IsAbleLevelUpUnit(unitLevels)) {
        LevelUpUnit(unitLevels);
    }
}

// Does not check the cost itself; TryLevelUpUnit is the guarded way in. The copies must be removed
// before the level is raised, because the amount is worked out from the saved level: going from 2
// to 3 costs the entry for 3, but asked afterwards it would give the entry for 4.
void UnitsMenuManager::LevelUpUnit(const UnitLevels& unitLevels) {
    PlayerDataBase* db = PlayerDataBase::Instance();
    if (!db) {
        return;
    }
    // Paid in copies of the kind only.
    db->RemoveItem({unitLevels.ItemCopyKey(), GetCopiesNeededToLevelUpUnit(unitLevels)});
    db->LevelUpUnit(unitLevels.UnitClass());
    if (UnitsTabUI* tab = Tab()) {
        tab->UpdateViews();
    }
    // Raised last, with the level read again from the save, so observers get the level reached and
    // find the tab already refreshed.
    OnUnitLevelUp(unitLevels.UnitClass(), OwnedLevel(unitLevels.UnitClass()));
}

void UnitsMenuManager::ShowUnitStatsContainer(const UnitLevels& unitLevels) {
    if (lanefront::UnitStatsContainer* panel = UnitStatsContainer()) {
        panel->ShowView(unitLevels);
    }
}

void UnitsMenuManager::OnBuyCards() {
    if (UnitsTabUI* tab = Tab()) {
        tab->UpdateViews();
    }
}

// [SECTION] UnitsTabUI

void UnitsTabUI::Initialize(const std::vector<const UnitLevels*>& availableUnits) {
    // Takes the same two steps as UnitsMenuManager::Initialize. Only one of the two may run for a
    // tab: both together would add a second set of cards and subscribe the buy buttons twice.
    InstantiateViews(availableUnits);
    InitializeBuyButtons();
}

void UnitsTabUI::InstantiateViews(const std::vector<const UnitLevels*>& availableUnits) {
    if (!unitViewTemplate || !unitsContainer) {
        return;
    }
    // Every call appends new cards and removes none, so this is for a single setup pass; later
    // changes go through UpdateViews. The view stores the address of the entry, not a copy.
    for (const UnitLevels* unit : availableUnits) {
        if (!unit) {
            continue;
        }
        engine::GameObject& clone =
            engine::App::Get().Instantiate(unitViewTemplate->Root(), unitsContainer.Get());
        if (UnitView* view = clone.GetComponent<UnitView>()) {
            view->Initialize(*unit);
            instantiatedUnitViews.emplace_back(view);
        }
    }
}

void UnitsTabUI::InitializeBuyButtons() {
    for (const engine::Ref<BuyUnitCopiesButtonView>& button : buyButtons) {
        if (button) {
            button->Initialize();
        }
    }
}

void UnitsTabUI::UpdateViews() {
    for (const engine::Ref<UnitView>& view : instantiatedUnitViews) {
        if (view) {
            view->UpdateView();
        }
    }
    // The buy buttons are refreshed along with the cards because a purchase changes the balance
    // that decides their background.
    for (const engine::Ref<BuyUnitCopiesButtonView>& button : buyButtons) {
        if (button) {
            button->UpdateView();
        }
    }
}

// [SECTION] UnitUpgradeBarView

void UnitUpgradeBarView::OnDestroy() {
    // The pulse loops without end, so it has to be stopped here or it would outlive the bar it
    // scales.
    StopPulse();
}

void UnitUpgradeBarView::StopPulse() {
    if (upgradeAnimationTween.IsActive()) {
        upgradeAnimationTween.Kill();
    }
    // Killing the tween can leave the bar in mid-swing, say at 1.07, so the scale is put back to
    // 1. This takes 1 to be the bar's resting scale; a bar authored at another size would lose it
    // on its first SetupBar.
    upgradeAnimationTween = {};
    GetTransform().SetLocalScale({1, 1, 1});
}

void UnitUpgradeBarView::SetupBar(bool isUnlockedUnit, const UnitInfo* unitInfo,
                                  const UnitLevels& unitLevels) {
    engine::Image* fill = upgradeFillBarImage.Get();
    UnitsMenuManager* menu = MainMenuSceneManager::CurrentUnitsMenu();
    if (!isUnlockedUnit || !menu) {
        upgradeFillBarSprite.ApplyTo(fill);
        if (fill) {
            fill->fillAmount = 0;
        }
        if (upgradeArrow) {
            upgradeArrow->SetActive(false);
        }
        SetText(upgradeFillBarText, engine::Format(PROGRESS_FORMAT, 0, 1));
        StopPulse();
        return;
    }
    if (unitInfo && menu->IsUnitOnMaxLevel(*unitInfo)) {
        readyToUpgradeFillBarSprite.ApplyTo(fill);
        if (fill) {
            fill->fillAmount = 1;
        }
        if (upgradeArrow) {
            upgradeArrow->SetActive(false);
        }
        SetText(upgradeFillBarText, MAX_TEXT);
        StopPulse();
        return;
    }
    int have = menu->GetUnitCopiesAmount(unitLevels);
    int need = menu->GetCopiesNeededToLevelUpUnit(unitLevels);
    bool can = menu->IsAbleLevelUpUnit(unitLevels);
    (can ? readyToUpgradeFillBarSprite : upgradeFillBarSprite).ApplyTo(fill);
    if (upgradeArrow) {
        upgradeArrow->SetActive(can);
    }
    SetText(upgradeFillBarText, engine::Format(PROGRESS_FORMAT, have, need));
    if (fill) {
        fill->fillAmount = need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f;
    }
    StopPulse();
    if (can) {
        upgradeAnimationTween = engine::Tween::Scale(GetTransform(), PULSE_SCALE, PULSE_SECONDS)
                                    .SetLoops(-1, engine::LoopType::Yoyo);
    }
}

// [SECTION] UnitView

void UnitView::Start() {
    if (viewButton) {
        viewButton->onClick.Subscribe(this, &UnitView::OnClickView);
    }
}

void UnitView::OnClickView() {
    if (UnitsMenuManager* menu = MainMenuSceneManager::CurrentUnitsMenu(); menu && unitLevels) {
        menu->ShowUnitStatsContainer(*unitLevels);
    }
}

void UnitView::Initialize(const UnitLevels& unit) {
    unitLevels = &unit;
    UpdateView();
}

// Safe to call as often as needed: it rebuilds the whole card from the save and subscribes
// nothing. It does nothing until Initialize has given the card its kind.
void UnitView::UpdateView() {
    if (!unitLevels) {
        return;
    }
    UnitClass kind = unitLevels->UnitClass();
    int level = OwnedLevel(kind);
    // Looked up again at each refresh, because a level-up moves the card to another entry. It can
    // be null, in which case the name is left empty.
    unitInfo = unitLevels->GetUnitInfoForLevel(level);
    SetText(levelText, engine::Format(LEVEL_TEXT_FORMAT, level));
    bool owned = Owned(kind);
    UnitRarity rarity = unitLevels->UnitRarity();
    if (!owned) {
        lockedUnitBackgroundSprite.ApplyTo(backgroundImage.Get());
    } else {
        (rarity == UnitRarity::Rare ? rareRaritySprite : normalRaritySprite).ApplyTo(backgroundImage.Get());
    }
    if (viewButton) {
        // Only owned kinds can be tapped, so a card opens the stats panel just for those. The tint
        // is refreshed after the flag is set so that it matches the new state.
        viewButton->interactable = owned;
        viewButton->RefreshTint();
    }
    if (unitUpgradeBarView) {
        unitUpgradeBarView->SetupBar(owned, unitInfo, *unitLevels);
    }
    if (unitName) {
        unitName->text = unitInfo ? unitInfo->UnitName() : std::string();
        unitName->color = rarity == UnitRarity::Rare     ? rareColor
                          : rarity == UnitRarity::Normal ? normalColor
                                                         : engine::Color::White();
    }
    SetSprite(unitImage, kind);
    if (unitImage) {
        unitImage->greyscale = !owned;
    }
}

// [SECTION] UnitStatView

void UnitStatView::SetStatView(float currentStat, float nextLevelStat) {
    SetText(currentStatsText, engine::Format("{0:F2}", currentStat));
    // Going from 1.5 to 1.75 shows "1.50" and "+0.25"; a stat that the next level leaves unchanged
    // shows no gain at all rather than "+0.00".
    float gain = nextLevelStat - currentStat;
    SetText(statsToAddText, gain == 0.0f ? std::string() : engine::Format("+{0:F2}", gain));
}

void UnitStatView::SetViewForMaxLevel(float currentStat) {
    SetText(currentStatsText, engine::Format("{0:F2}", currentStat));
    SetText(statsToAddText, std::string());
}

// [SECTION] UnitStatsContainer

void UnitStatsContainer::Start() {
    // The flag keeps a second Start from subscribing again, which would make one tap attempt two
    // upgrades.
    if (subscribed_) {
        return;
    }
    subscribed_ = true;
    if (upgradeButton) {
        upgradeButton->onClick.Subscribe(this, &UnitStatsContainer::OnClickOnUpgradeButton);
    }
    if (closeButton) {
        closeButton->onClick.Subscribe(this, &UnitStatsContainer::HideView);
    }
}

// The panel is filled before it is activated, so it does not appear with the values of the kind
// inspected before.
void UnitStatsContainer::ShowView(const UnitLevels& unit) {
    unitLevels = &unit;
    UpdateView();
    GetGameObject().SetActive(true);
}

void UnitStatsContainer::HideView() {
    GetGameObject().SetActive(false);
}

void UnitStatsContainer::UpdateView() {
    UnitsMenuManager* menu = MainMenuSceneManager::CurrentUnitsMenu();
    if (!unitLevels || !menu) {
        return;
    }
    UnitClass kind = unitLevels->UnitClass();
    int level = OwnedLevel(kind);
    unitInfo = unitLevels->GetUnitInfoForLevel(level);
    SetText(levelText, engine::Format(LEVEL_TEXT_FORMAT, level));
    bool can = menu->IsAbleLevelUpUnit(*unitLevels);
    (can ? upgradeButtonAvailableSprite : upgradeButtonUnavailableSprite).ApplyTo(upgradeButtonImage.Get());
    if (upgradeButton) {
        upgradeButton->interactable = can;
        upgradeButton->RefreshTint();
    }
    if (unitUpgradeBarView) {
        unitUpgradeBarView->SetupBar(Owned(kind), unitInfo, *unitLevels);
    }
    SetSprite(unitImage, kind);
    SetText(unitName, unitInfo ? unitInfo->UnitName() : std::string());
    SetupStatsView(level);
}

void UnitStatsContainer::SetupStatsView(int level) {
    if (!unitInfo) {
        return;
    }
    struct Row {
        engine::Ref<UnitStatView>& view;
        float (*read)(const UnitInfo&);
    };
    Row rows[] = {
        {attackSpeedView, [](const UnitInfo& u) { return u.stats.BaseAttackSpeed; }},
        {damageView, [](const UnitInfo& u) { return u.stats.Attack; }},
        {healthView, [](const UnitInfo& u) { return u.stats.MaxHealth; }},
        {speedView, [](const UnitInfo& u) { return u.stats.Speed; }},
        {rangeView, [](const UnitInfo& u) { return u.stats.RangeToHit; }},
        {costView, [](const UnitInfo& u) { return static_cast<float>(u.cardInfo.spawnCost); }},
    };
    UnitsMenuManager* menu = MainMenuSceneManager::CurrentUnitsMenu();
    const UnitInfo* next = nullptr;
    if (menu && !menu->IsUnitOnMaxLevel(*unitInfo)) {
        const UnitsDataManager* units = GameManager::CurrentUnits();
        next = units && units->AvailableUnitsData()
                   ? units->AvailableUnitsData()->GetUnit(unitLevels->UnitClass(), level + 1)
                   : nullptr;
    }
    for (Row& row : rows) {
        if (!row.view) {
            continue;
        }
        if (next) {
            row.view->SetStatView(row.read(*unitInfo), row.read(*next));
        } else {
            row.view->SetViewForMaxLevel(row.read(*unitInfo));
        }
    }
}

void UnitStatsContainer::OnClickOnUpgradeButton() {
    UnitsMenuManager* menu = MainMenuSceneManager::CurrentUnitsMenu();
    if (!menu || !unitLevels) {
        return;
    }
    if (menu->IsAbleLevelUpUnit(*unitLevels)) {
        engine::Tween::PunchScale(GetTransform(), {UPGRADE_PUNCH, UPGRADE_PUNCH, UPGRADE_PUNCH},
                                  UPGRADE_PUNCH_SECONDS, 5, 0.5f);
    }
    menu->TryLevelUpUnit(*unitLevels);
    UpdateView();
}

// [SECTION] UnlockUnitMenu

void UnlockUnitMenu::Start() {
    // The flag is set only when there is a button to subscribe to, so a Start without one does not
    // block a later subscription.
    if (!subscribed_ && confirmButton) {
        subscribed_ = true;
        confirmButton->onClick.Subscribe(this, &UnlockUnitMenu::Close);
    }
}

void UnlockUnitMenu::Show(UnitClass unitClass) {
    GetGameObject().SetActive(true);
    SetSprite(unitMainIcon, unitClass);
    const UnitsDataManager* units = GameManager::CurrentUnits();
    const UnitInfo* first =
        units && units->AvailableUnitsData() ? units->AvailableUnitsData()->GetUnit(unitClass, 1) : nullptr;
    if (first) {
        SetText(spawnCostText, engine::Format(SPAWN_COST_FORMAT, first->cardInfo.spawnCost));
        SetText(unitName, first->UnitName());
    }
}

// Hidden before the event is raised, so a listener that calls Show again from the callback keeps
// its panel open; in the other order this call would close it.
void UnlockUnitMenu::Close() {
    GetGameObject().SetActive(false);
    onClose_();
}

bool UnlockUnitMenu::IsShown() const {
    return GetGameObject().ActiveInHierarchy();
}

} // namespace lanefront
