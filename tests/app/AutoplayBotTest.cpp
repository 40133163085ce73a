// The bot plays through taps on the screen: it presses a usable start button, and in a battle it
// taps the shown cards in turn, waiting on a card until its button can be used.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/AutoplayBot.h"
#include "battle/BattlePauseUI.h"
#include "battle/InGameCardManager.h"
#include "engine/core/App.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "meta/MenuStartButton.h"

namespace {

// Each test builds its own app, canvas and bot. Every button made here writes its name into
// clicks, so a test compares the exact order of taps and a surplus or missing tap fails it.
class AutoplayBotTest : public ::testing::Test {
protected:
    void SetUp() override {
        canvas = &engine::CreateUiObject(app, "Canvas", static_cast<engine::RectTransform*>(nullptr));
        canvas->GetGameObject().AddComponent<engine::Canvas>();
        canvas->GetGameObject().AddComponent<engine::CanvasScaler>();
    }
    // The image gives the button its drawn area under the canvas. At 200 units wide, cards placed
    // at -300, 0 and 300 leave gaps of 100, so a tap on one cannot land on its neighbour.
    engine::Button& MakeButton(const std::string& name, float x) {
        engine::RectTransform& rect = engine::CreateUiObject(app, name, canvas);
        rect.SetSizeDelta({200, 200});
        rect.SetAnchoredPosition({x, 0});
        rect.GetGameObject().AddComponent<engine::Image>();
        auto& button = rect.GetGameObject().AddComponent<engine::Button>();
        button.onClick.Subscribe([this, name] { clicks.push_back(name); });
        return button;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.Step();
        }
    }

    // Members are destroyed in reverse order, so the bot goes before the app it watches.
    engine::App app;
    engine::RectTransform* canvas = nullptr;
    std::vector<std::string> clicks;
    app::AutoplayBot bot;
};

TEST_F(AutoplayBotTest, PressesTheMenuStartButtonOnceItCanBeUsed) {
    engine::Button& start = MakeButton("Start", 0);
    start.GetGameObject().AddComponent<lanefront::MenuStartButton>();
    start.interactable = false;
    bot.Watch(app);
    // Two whole intervals pass while the button is disabled, so the empty click list can't come
    // from the bot not having looked yet.
    Frames(app::AutoplayBot::FRAMES_BETWEEN_LOOKS * 2);
    EXPECT_TRUE(clicks.empty());
    start.interactable = true;
    // One interval and a spare frame leave room for one press; the list would show a second one.
    Frames(app::AutoplayBot::FRAMES_BETWEEN_LOOKS + 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Start"});
    bot.Stop();
}

TEST_F(AutoplayBotTest, TapsTheShownCardsInTurnAndWaitsForTheNextOne) {
    auto& hand = app.CreateGameObject("Hand").AddComponent<lanefront::InGameCardContainer>();
    std::vector<engine::Button*> buttons;
    for (int i = 0; i < 3; ++i) {
        engine::Button& button =
            MakeButton("Card" + std::to_string(i), -300.0f + 300 * static_cast<float>(i));
        auto& card = button.GetGameObject().AddComponent<lanefront::InGameUnitCard>();
        card.cardButton = &button;
        card.activeContainer = &app.CreateGameObject("Active");
        // The button of the empty slot stays interactable, so only the inactive container tells
        // the bot to pass it over.
        card.activeContainer->SetActive(i < 2); // the third slot is empty
        hand.instantiatedCards.emplace_back(&card);
        buttons.push_back(&button);
    }
    buttons[1]->interactable = false; // the cash cannot pay for the second card yet
    bot.Watch(app);
    // Over four intervals the bot taps Card0 once and then stays on Card1. Skipping the unusable
    // card would add further taps on Card0 to the list.
    Frames(app::AutoplayBot::FRAMES_BETWEEN_LOOKS * 4 + 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Card0"}) << "it saves for the second card";
    buttons[1]->interactable = true;
    Frames(app::AutoplayBot::FRAMES_BETWEEN_LOOKS * 2);
    // Two more intervals give two taps: Card1, which was being waited for, then past the empty
    // third slot and round to Card0 again.
    EXPECT_EQ(clicks, (std::vector<std::string>{"Card0", "Card1", "Card0"}));
    EXPECT_EQ(bot.Taps(), 3);
    bot.Stop();
}

TEST_F(AutoplayBotTest, ResumesAPauseThroughItsResumeButton) {
    engine::Button& resume = MakeButton("Resume", 0);
    auto& pause = app.CreateGameObject("Pause").AddComponent<lanefront::BattlePauseUI>();
    pause.resumeButton = &resume;
    app.Step(); // the pause listens to its buttons from its start
    ASSERT_TRUE(pause.Pause());
    bot.Watch(app);
    Frames(app::AutoplayBot::FRAMES_BETWEEN_LOOKS + 1);
    EXPECT_EQ(clicks, std::vector<std::string>{"Resume"});
    // The click has to end both the pause screen's own state and the hold it placed on the app.
    EXPECT_FALSE(pause.IsPaused());
    EXPECT_FALSE(app.AnyPauseHeld());
    bot.Stop();
}

} // namespace
