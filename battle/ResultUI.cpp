/*
 * Fills the battle's result screen and passes the player's choice back to the level. ShowUI stores
 * the outcome, and SetupScreen reads it to prepare the win or the lose panel. A win adds one
 * soft-currency entry first and then the unit rewards, each cloned from a template into the
 * rewards container. Start wires the buttons, whose handlers hide the screen before they call the
 * level manager.
 */
#include "battle/ResultUI.h"

#include "audio/AudioManager.h"
#include "battle/GameplaySceneManager.h"
#include "battle/LevelData.h"
#include "battle/LevelManager.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "meta/RewardDataBase.h"

namespace lanefront {

void RewardView::Setup(const std::string& description, const std::string& iconSprite) {
    if (descriptionText) {
        descriptionText->text = description;
    }
    // A name the registry does not know also keeps the authored picture, so a missing sprite does
    // not blank the entry.
    if (iconImage && !iconSprite.empty()) {
        if (const engine::Sprite* sprite = engine::SpriteRegistry::Get().Find(iconSprite)) {
            iconImage->sprite = sprite;
        }
    }
}

void SoftCurrencyRewardView::Setup(const std::string& description, const std::string&) {
    if (descriptionText) {
        descriptionText->text = description;
    }
}

void ResultUI::Start() {
    // The finish buttons of both panels share one handler; a button that is not set is skipped,
    // here and below.
    for (const engine::Ref<engine::Button>& finish : {winFinishButton, loseFinishButton}) {
        if (finish) {
            finish->onClick.Subscribe(this, &ResultUI::OnClickOnFinishButton);
        }
    }
    if (retryButton) {
        retryButton->onClick.Subscribe(this, &ResultUI::OnClickOnRetryButton);
    }
    if (upgradeUnitButton) {
        upgradeUnitButton->onClick.Subscribe(this, &ResultUI::OnClickOnUpgradeUnitButton);
    }
}

void ResultUI::ShowUI(bool win) {
    GetGameObject().SetActive(true);
    // Must be stored before SetupScreen, which takes no argument and picks the panel from isWin.
    isWin = win;
    SetupScreen();
}

void ResultUI::SetupScreen() {
    if (isWin) {
        SetupWinPanel();
    } else {
        SetupLosePanel();
    }
}

void ResultUI::HideUI() {
    GetGameObject().SetActive(false);
}

namespace {
// Null when there is no gameplay scene manager or it has no level manager; the button handlers
// then only hide the screen.
LevelManager* BattleLevel() {
    GameplaySceneManager* root = GameplaySceneManager::Instance();
    return root ? root->LevelManager() : nullptr;
}
} // namespace

void ResultUI::OnClickOnFinishButton() {
    HideUI();
    if (LevelManager* level = BattleLevel()) {
        level->BackToMainMenu();
    }
}

void ResultUI::OnClickOnRetryButton() {
    HideUI();
    if (LevelManager* level = BattleLevel()) {
        level->Retry();
    }
}

void ResultUI::OnClickOnUpgradeUnitButton() {
    HideUI();
    if (LevelManager* level = BattleLevel()) {
        level->BackToUpgradeUnits();
    }
}

void ResultUI::SetupWinPanel() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayOneShotSound(AudioKey::Win_Game, -1, false, false, std::nullopt);
    }
    ShowPanel(true);
    GameplaySceneManager* root = GameplaySceneManager::Instance();
    const LevelData* level =
        root && root->LevelManager() ? root->LevelManager()->CurrentLevelData() : nullptr;
    // Comes before the level check, so a win without level data still shows the currency earned
    // from kills.
    ShowSoftCurrencyRewardView(level);
    if (!level) {
        return;
    }
    GameManager* game = GameManager::Instance();
    const UnitsDataManager* units = game ? game->UnitsDataManager() : nullptr;
    for (const RewardDataBase* reward : level->rewards) {
        // dynamic_cast gives null for a null entry as well as for another type, so neither needs a
        // check of its own.
        if (const auto* item = dynamic_cast<const ItemRewardData*>(reward)) {
            if (item->ItemAmount().Key == ItemKey::SoftCurrency) {
                continue; // counted in the first entry
            }
            UnitClass unitClass = units ? units->GetUnitByItem(item->ItemAmount().Key) : UnitClass::NONE;
            // An item that belongs to no unit, or a missing catalog, gives NONE and adds no entry.
            if (unitClass != UnitClass::NONE) {
                ShowUnitRewardView(unitClass);
            }
        } else if (const auto* unlock = dynamic_cast<const UnitRewardData*>(reward)) {
            ShowUnitRewardView(unlock->UnitToUnlock());
        }
    }
}

void ResultUI::SetupLosePanel() {
    ShowPanel(false);
}

void ResultUI::ShowPanel(bool win) {
    if (winContainer) {
        winContainer->SetActive(win);
    }
    if (loseContainer) {
        loseContainer->SetActive(!win);
    }
}

// Adds the currency from kills and the level's soft-currency rewards into a single entry: 120 from
// kills with rewards of 50 and 30 shows 200. Without a level only the kills count, and a total of
// 0 is still shown.
void ResultUI::ShowSoftCurrencyRewardView(const LevelData* level) {
    GameplaySceneManager* root = GameplaySceneManager::Instance();
    int total = root ? root->SoftCurrencyPerEnemiesKilled() : 0;
    if (level) {
        for (const RewardDataBase* reward : level->rewards) {
            const auto* item = dynamic_cast<const ItemRewardData*>(reward);
            if (item && item->ItemAmount().Key == ItemKey::SoftCurrency) {
                total += item->ItemAmount().Amount;
            }
        }
    }
    if (RewardView* view = AddRewardView(softCurrencyRewardViewTemplate)) {
        view->Setup(std::to_string(total), std::string());
    }
}

void ResultUI::ShowUnitRewardView(UnitClass unitClass) {
    GameManager* game = GameManager::Instance();
    const UnitsDataManager* units = game ? game->UnitsDataManager() : nullptr;
    const AvailableUnitsData* available = units ? units->AvailableUnitsData() : nullptr;
    if (!available) {
        return;
    }
    // The entry wants the unit at the player's level; a unit the player somehow lacks is shown
    // at its first level rather than breaking the screen.
    const UnitInfo* info = available->GetUnit(unitClass);
    if (!info) {
        info = available->GetUnit(unitClass, 1);
    }
    if (!info) {
        // Only this entry is dropped; the caller's loop goes on with the remaining rewards.
        engine::Log::Warning(engine::Format("result screen: no unit data for the reward unit {0}",
                                            static_cast<int>(unitClass)));
        return;
    }
    if (RewardView* view = AddRewardView(normalRewardViewTemplate)) {
        // units cannot be null here, because info was reached through it.
        view->Setup(info->UnitName(), units->GetUnitSprite(unitClass));
    }
}

// Returns null when the template or the container is not set or the clone has no RewardView, so
// callers check before Setup. Setup is virtual: the clone's own type decides whether the icon name
// is used.
RewardView* ResultUI::AddRewardView(const engine::ObjectTemplate* viewTemplate) {
    if (!viewTemplate || !rewardsContainer) {
        return nullptr;
    }
    engine::GameObject& clone = engine::App::Get().Instantiate(viewTemplate->Root(), rewardsContainer.Get());
    return clone.GetComponent<RewardView>();
}

} // namespace lanefront
