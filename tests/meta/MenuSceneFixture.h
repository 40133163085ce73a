#pragma once
// The shipped menu scene for a returning player, entered through start-up as the game does.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "catalog/UnitInfo.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "core/GameSceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PublisherSdk.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/MainMenuSceneManager.h"
#include "meta/SoftCurrencyView.h"
#include "meta/StatesManager.h"
#include "meta/StatesUiTab.h"
#include "meta/UnitCardShopHelper.h"
#include "meta/UnitsMenuManager.h"
#include "tests/core/GameTestFixture.h"

namespace lanefront::testing {

using QuillPackage::DatabaseAndData::AESDataClassesHelper;

class MenuSceneTest : public GameTestFixture {
protected:
    // A returning player whose save holds `record`, and who has played the tutorials.
    void SaveRecord(const std::function<void(QuillPackage::DatabaseAndData::DatabaseDataClass&)>& edit) {
        auto& record = databaseAsset.databaseData;
        record.IsFirstTime = false;
        record.UnlockedUnits = {{UnitClass::Rifleman, 1}};
        record.UnlockedUnitOnLastGame = UnitClass::NONE;
        edit(record);
        AESDataClassesHelper::SaveDataToDataBase(&databaseAsset);
        databaseAsset.databaseData = {};
        MarkTutorialsPlayed();
    }
    // From start-up to the first frame the menu has started; `beforeMenu` runs once the root is up.
    MainMenuSceneManager& IntoTheMenu(const std::function<void(GameManager&)>& beforeMenu = {}) {
        Shipped().RegisterScenes(app->Scenes());
        app->Scenes().LoadSceneNow(GameSceneManager::INITIALIZE_SCENE_INDEX);
        app->Step();
        if (beforeMenu) {
            beforeMenu(*GameManager::Instance());
        }
        StepUntil([] {
            return MainMenuSceneManager::Instance() && MainMenuSceneManager::Instance()->HasStarted();
        });
        EXPECT_NE(MainMenuSceneManager::Instance(), nullptr);
        return *MainMenuSceneManager::Instance();
    }
    void StepUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            app->Step();
        }
    }
    void FinishTransition() {
        StepUntil([] { return !GameManager::Instance()->GameSceneManager()->IsInTransition(); });
    }
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>();
        EXPECT_EQ(engine::EventSystem::Current()->TapNow(*rect), &button->GetGameObject())
            << button->GetGameObject().GetName() << " did not take the tap";
    }
    StatesUiTab& Map() { return *MainMenuSceneManager::Instance()->StatesMenuManager()->Tab(); }
    UnitsMenuManager& Units() { return *MainMenuSceneManager::Instance()->UnitsMenuManager(); }
    MainMenuTabUIManager& Tabs() { return *MainMenuSceneManager::Instance()->MainMenuTabUiManager(); }
    StateView& ViewOf(const std::string& key) {
        for (const StateViewInfo& info : Map().stateInfos) {
            if (info.stateKey == key) {
                return *info.View();
            }
        }
        ADD_FAILURE() << "no view for " << key;
        return *Map().stateInfos.front().View();
    }
    UnitView& CardOf(UnitClass kind) {
        for (const auto& view : Units().Tab()->instantiatedUnitViews) {
            if (view->unitLevels->UnitClass() == kind) {
                return *view;
            }
        }
        ADD_FAILURE() << "no card";
        return *Units().Tab()->instantiatedUnitViews.front();
    }
    BuyUnitCopiesButtonView& BuyButton(int quantity) {
        for (const auto& button : Units().Tab()->buyButtons) {
            if (button->quantityToBuy == quantity) {
                return *button;
            }
        }
        ADD_FAILURE() << "no button for " << quantity;
        return *Units().Tab()->buyButtons.front();
    }
    std::string LastAnalyticsEvent() const {
        std::ifstream in(folder + "/" + engine::PublisherSdk::ANALYTICS_FILE_NAME);
        std::string line, last;
        while (std::getline(in, line)) {
            last = line;
        }
        return last;
    }
    bool GameplayStarted() const {
        return app->Scenes().GetActiveScene().buildIndex == GameSceneManager::GAMEPLAY_SCENE_INDEX;
    }
    static PlayerDataBase& Db() { return *PlayerDataBase::Instance(); }
    static int Price() { return GameManager::Instance()->UnitsDataManager()->UnitCardPrice().Amount; }
};

} // namespace lanefront::testing
