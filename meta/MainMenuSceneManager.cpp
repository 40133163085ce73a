#include "meta/MainMenuSceneManager.h"

#include "battle/SceneTutorial.h"
#include "core/GameManager.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/StatesUiTab.h"
#include "meta/UnitsMenuManager.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

// [SECTION] MainMenuSceneManager

MainMenuSceneManager::~MainMenuSceneManager() {
    // Cleared only by the instance that owns it, so a duplicate going away leaves the live
    // manager's pointer alone.
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

lanefront::MainMenuTabUIManager* MainMenuSceneManager::MainMenuTabUiManager() const {
    return mainMenuTabUiManager.Get();
}
lanefront::UnitsMenuManager* MainMenuSceneManager::CurrentUnitsMenu() {
    return instance_ ? instance_->UnitsMenuManager() : nullptr;
}
lanefront::UnitsMenuManager* MainMenuSceneManager::UnitsMenuManager() const {
    return unitsMenuManager.Get();
}
lanefront::StatesMenuManager* MainMenuSceneManager::StatesMenuManager() const {
    return statesMenuManager.Get();
}
lanefront::UnlockUnitMenu* MainMenuSceneManager::UnlockUnitMenu() const {
    return unlockUnitMenu.Get();
}

void MainMenuSceneManager::Awake() {
    // A second manager destroys its whole object, not just this component, and returns before it
    // can take over the pointer.
    if (instance_ && instance_ != this) {
        engine::App::Get().Destroy(&GetGameObject());
        return;
    }
    instance_ = this;
}

void MainMenuSceneManager::OnDestroy() {
    if (instance_ == this) {
        instance_ = nullptr;
    }
}

void MainMenuSceneManager::Start() {
    // Keeps a duplicate from running the setup a second time.
    if (instance_ == this) {
        InitializeInOrder();
    }
}

void MainMenuSceneManager::InitializeInOrder() {
    engine::PublisherSdk::MainMenuLoaded();
    StatesUiTab* map = statesMenuManager ? statesMenuManager->Tab() : nullptr;
    if (map) {
        map->Initialize(); // calls OnFinishFillAnimation, now or when the fill ends
    } else {
        // With no map nothing else would make this call, and the units menu and tabs would stay
        // uninitialised.
        OnFinishFillAnimation();
    }
}

void MainMenuSceneManager::OnFinishFillAnimation() {
    TryShowUnlockUnitMenu();
    if (unitsMenuManager) {
        unitsMenuManager->Initialize();
    }
    if (mainMenuTabUiManager) {
        // Comes after the units menu, because this call may open the units tab at once.
        mainMenuTabUiManager->Initialize();
    }
    TryInitializeTutorials();
    OnMenuReady();
}

void MainMenuSceneManager::TryShowUnlockUnitMenu() {
    PlayerDataBase* db = PlayerDataBase::Instance();
    if (!db || db->UnlockedUnit() == UnitClass::NONE) {
        return;
    }
    if (unlockUnitMenu) {
        unlockUnitMenu->Show(db->UnlockedUnit());
    }
    // Cleared (and saved) once shown: the announcement comes once per unlock.
    db->ClearNewUnlockedUnit();
}

void MainMenuSceneManager::TryInitializeTutorials() {
    for (const engine::Ref<lanefront::SceneTutorial>& tutorial : std::vector(tutorials)) {
        if (tutorial) {
            tutorial->TryInitialize();
        }
    }
}

// [SECTION] MainMenuUITab

lanefront::MainMenuTabButton* MainMenuUITab::TabButton() const {
    return tabButton.Get();
}

void MainMenuUITab::ShowTab() {
    GetGameObject().SetActive(true);
    if (tabButton) {
        tabButton->SetButtonSelected(true);
    }
}

void MainMenuUITab::HideTab() {
    GetGameObject().SetActive(false);
    if (tabButton) {
        tabButton->SetButtonSelected(false);
    }
}

// [SECTION] MainMenuTabButton

engine::RectTransform* MainMenuTabButton::Rect() const {
    return GetGameObject().GetComponent<engine::RectTransform>();
}

void MainMenuTabButton::SetButtonSelected(bool isSelected) {
    if (engine::Image* image = backgroundImage.Get()) {
        const engine::Sprite* sprite = isSelected ? selectedBackgroundSprite : unselectedBackgroundSprite;
        if (sprite) {
            image->sprite = sprite;
        }
        image->color = isSelected ? selectedBackgroundColor : unselectedBackgroundColor;
    }
    // Outside the image check, so a button without a background picture still changes its width.
    SetContainerSize(isSelected);
}

void MainMenuTabButton::SetContainerSize(bool isSelected) {
    engine::RectTransform* rect = Rect();
    if (!rect) {
        return;
    }
    // Zero means not read yet. The width has to be taken before the first widening, since both
    // states are computed from it.
    if (initialHorizontalValue == 0) {
        initialHorizontalValue = rect->GetWidth();
    }
    // With a stored width of 200 and a factor of 1.5 the selected button is 300 wide, and
    // selecting it again gives 300, not 450.
    float width =
        isSelected ? initialHorizontalValue * horizontalMultiplierWhenSelected : initialHorizontalValue;
    rect->SetSizeWithCurrentAnchors(engine::RectAxis::Horizontal, width);
}

// [SECTION] MainMenuTabUIManager

MainMenuUITab* MainMenuTabUIManager::StatesTab() const {
    MainMenuSceneManager* menu = MainMenuSceneManager::Instance();
    return menu && menu->StatesMenuManager() ? menu->StatesMenuManager()->Tab() : nullptr;
}

MainMenuUITab* MainMenuTabUIManager::UnitsTab() const {
    MainMenuSceneManager* menu = MainMenuSceneManager::Instance();
    return menu && menu->UnitsMenuManager() ? menu->UnitsMenuManager()->Tab() : nullptr;
}

void MainMenuTabUIManager::Start() {
    // A second subscription would run the click handlers twice for each tap.
    if (subscribed_) {
        return;
    }
    subscribed_ = true;
    MainMenuUITab* states = StatesTab();
    MainMenuUITab* units = UnitsTab();
    if (states && states->TabButton() && states->TabButton()->Button()) {
        states->TabButton()->Button()->onClick.Subscribe(this,
                                                         &MainMenuTabUIManager::OnClickOnStatesTabButton);
    }
    if (units && units->TabButton() && units->TabButton()->Button()) {
        units->TabButton()->Button()->onClick.Subscribe(this,
                                                        &MainMenuTabUIManager::OnClickOnSelectUnitsTabButton);
    }
}

void MainMenuTabUIManager::Initialize() {
    // On the first call activeUiTab is still null and OpenTab would have nothing to hide, so both
    // panels are hidden here, whatever state the scene left them in.
    HideAllTabs();
    GameManager* game = GameManager::Instance();
    // Without a GameManager the states tab is the one opened.
    if (game && game->IsToOpenFromUnitsMenu) {
        OnClickOnSelectUnitsTabButton();
    } else {
        OnClickOnStatesTabButton();
    }
}

void MainMenuTabUIManager::OnClickOnStatesTabButton() {
    OpenTab(StatesTab());
}

void MainMenuTabUIManager::OnClickOnSelectUnitsTabButton() {
    OpenTab(UnitsTab());
}

void MainMenuTabUIManager::OpenTab(MainMenuUITab* tab) {
    // Tapping the tab already open does nothing and raises no event; a missing tab leaves the
    // current one showing.
    if (!tab || tab == activeUiTab) {
        return;
    }
    HideActiveTab();
    tab->ShowTab();
    // Set before the event is raised, so an observer that reads activeUiTab sees the new tab.
    activeUiTab = tab;
    OnTabOpened(*tab);
}

void MainMenuTabUIManager::HideAllTabs() {
    if (MainMenuUITab* states = StatesTab()) {
        states->HideTab();
    }
    if (MainMenuUITab* units = UnitsTab()) {
        units->HideTab();
    }
}

void MainMenuTabUIManager::HideActiveTab() {
    // The pointer is left as it is; OpenTab overwrites it once the new tab is shown.
    if (activeUiTab) {
        activeUiTab->HideTab();
    }
}

} // namespace lanefront
