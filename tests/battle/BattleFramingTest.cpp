// The shipped battle screen in every window shape: both bases and both spawn lines are framed
// between the top strip (clock, health bars) and the hand, the labels of the two ends sit by
// their bases off the lines, and the hand becomes a side column in landscape. A geometric check
// of the camera against the screen's rectangles, not a picture.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleCameraFraming.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "tests/battle/ShippedBattleFixture.h"

namespace lanefront::testing {
namespace {

class BattleFramingTest : public ShippedBattleFixture {
protected:
    // "Root/Child/..." of the battle scene.
    engine::Rect ScreenRectOf(const std::string& path) {
        size_t slash = path.find('/');
        engine::GameObject* root = app->FindGameObject(path.substr(0, slash));
        engine::Transform* t = root ? root->GetTransform().Find(path.substr(slash + 1)) : nullptr;
        auto* rect = t ? t->GetGameObject().GetComponent<engine::RectTransform>() : nullptr;
        EXPECT_NE(rect, nullptr) << path;
        return rect ? rect->GetScreenRect() : engine::Rect{};
    }
    engine::Vector3 PositionOf(const char* name) {
        return app->FindGameObject(name)->GetTransform().GetPosition();
    }
};

TEST_F(BattleFramingTest, BothBasesAndSpawnLinesShowBetweenTheTopStripAndTheHandInEveryShape) {
    IntoTheFirstBattle();
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* framing = camera->GetGameObject().GetComponent<BattleCameraFraming>();
    ASSERT_NE(framing, nullptr);
    EXPECT_EQ(framing->zoomExtra, 0) << "the opening zoom has finished by the set-up";

    for (auto [w, h] : std::vector<std::pair<int, int>>{{540, 960}, {1280, 720}, {320, 480}, {2400, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        engine::Screen::SetSize(w, h);
        app->Step();
        app->GetService<engine::UiSystem>()->UpdateCanvases(); // as before a draw
        framing->Apply();
        const auto fw = static_cast<float>(w), fh = static_cast<float>(h);

        // What covers the battlefield, measured on the screen itself.
        float topStripBottom = std::min({ScreenRectOf("Hud/Top").y, ScreenRectOf("BaseBars/PlayerBaseBar").y,
                                         ScreenRectOf("BaseBars/EnemyBaseBar").y});
        engine::Rect hand = ScreenRectOf("Hud/Bottom");
        bool landscape = w > h;
        if (landscape) {
            EXPECT_GT(hand.x, fw * 0.5f) << "the hand is a column along the right side";
            EXPECT_GT(hand.height, fh * 0.6f);
        } else {
            EXPECT_LT(hand.y + hand.height, fh * 0.5f) << "the hand is a row along the bottom";
        }
        // The cards fit under the cash counter, whatever the shape.
        engine::Rect cash = ScreenRectOf("Hud/Bottom/Cash");
        for (const char* slot : {"Hud/Bottom/Hand/Slot1", "Hud/Bottom/Hand/Slot4"}) {
            engine::Rect card = ScreenRectOf(slot);
            EXPECT_LE(card.y + card.height, cash.y + 1) << slot;
            EXPECT_GE(card.y, hand.y - 1) << slot;
            EXPECT_GT(card.width, 0.15f * hand.width) << slot << " is a card, not a sliver";
        }
        float freeLeft = 0, freeRight = landscape ? hand.x : fw;
        float freeBottom = landscape ? 0 : hand.y + hand.height, freeTop = topStripBottom;

        const std::vector<engine::Vector3> points = framing->FramedWorldPoints();
        ASSERT_EQ(points.size(), 4u * 8u) << "two bases and two spawn lines, each a box of eight corners";
        float lowest = fh, highest = 0;
        for (const engine::Vector3& p : points) {
            engine::Vector3 s = camera->WorldToScreenPoint(p);
            EXPECT_GE(s.x, freeLeft);
            EXPECT_LE(s.x, freeRight);
            EXPECT_GE(s.y, freeBottom) << "above the hand";
            EXPECT_LE(s.y, freeTop) << "below the clock and the health bars";
            lowest = std::min(lowest, s.y);
            highest = std::max(highest, s.y);
        }
        // And the lane is not a strip: it fills most of the free height.
        EXPECT_GT(highest - lowest, 0.8f * (freeTop - freeBottom));

        // The player's end is near the hand, the enemy's near the top; each label by its base.
        engine::Vector3 player = camera->WorldToScreenPoint(PositionOf("PlayerBase"));
        engine::Vector3 enemy = camera->WorldToScreenPoint(PositionOf("EnemyBase"));
        EXPECT_LT(player.y, enemy.y);
        engine::Rect yours = ScreenRectOf("Hud/States/LastState");
        engine::Rect theirs = ScreenRectOf("Hud/States/CurrentState");
        EXPECT_NEAR(yours.y, player.y, fh * 0.1f);
        EXPECT_NEAR(theirs.y + theirs.height, enemy.y, fh * 0.1f);
        // The spawn line's end on the label's side (the line is 3 m ahead, 4 m either way).
        engine::Vector3 playerLine =
            camera->WorldToScreenPoint(PositionOf("PlayerBase") + engine::Vector3{3, 0, 4});
        EXPECT_LT(yours.x + yours.width, playerLine.x + 1) << "the label stays off the spawn line";
    }
}

// Each frame fits again only when something it reads changed: after every kind of change the
// fit the frames left must be the one a fit from scratch gives.
TEST_F(BattleFramingTest, TheFramesFitLeftIsTheFreshFitAfterEveryKindOfChange) {
    IntoTheFirstBattle();
    auto* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* framing = camera->GetGameObject().GetComponent<BattleCameraFraming>();
    ASSERT_NE(framing, nullptr);
    auto rectOf = [&](const std::string& path) {
        size_t slash = path.find('/');
        engine::Transform* t =
            app->FindGameObject(path.substr(0, slash))->GetTransform().Find(path.substr(slash + 1));
        return t->GetGameObject().GetComponent<engine::RectTransform>();
    };
    engine::RectTransform* hand = rectOf("Hud/Bottom");
    engine::RectTransform* top = rectOf("Hud/Top");
    ASSERT_TRUE(hand && top);
    struct Change {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Change> changes = {
        {"nothing", [] {}},
        {"the window's shape", [] { engine::Screen::SetSize(1280, 720); }},
        {"the window's shape back", [] { engine::Screen::SetSize(540, 960); }},
        {"the hand's size",
         [&] {
             hand->SetSizeDelta(hand->GetSizeDelta() + engine::Vector2{0, 200});
         }},
        {"the hand's place",
         [&] {
             hand->SetAnchoredPosition(hand->GetAnchoredPosition() + engine::Vector2{0, 50});
         }},
        {"the top strip's scale",
         [&] {
             top->GetTransform().SetLocalScale({1, 1.5f, 1});
         }},
        {"the parent of the top strip",
         [&] {
             engine::RectTransform* hud = top->GetParentRect();
             hud->SetSizeDelta(hud->GetSizeDelta() + engine::Vector2{0, -100});
         }},
        {"the hand hidden", [&] { hand->GetGameObject().SetActive(false); }},
        {"the hand shown", [&] { hand->GetGameObject().SetActive(true); }},
        {"the zoom", [&] { framing->zoomExtra = 2; }},
        {"the camera moved by someone else",
         [&] {
             camera->GetTransform().SetPosition({0, 50, 0});
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        app->Step();
        const float size = camera->orthographicSize;
        const engine::Vector3 position = camera->GetTransform().GetPosition();
        const engine::Rect free = framing->FreeArea();
        framing->Apply();
        EXPECT_EQ(camera->orthographicSize, size);
        EXPECT_EQ(camera->GetTransform().GetPosition(), position);
        EXPECT_EQ(framing->FreeArea(), free);
    }
}

TEST_F(BattleFramingTest, FreeAreaKeepsTheLargestPartEachCoverLeaves) {
    const engine::Rect screen{0, 0, 1000, 2000};
    struct Case {
        const char* what;
        std::vector<engine::Rect> covers;
        engine::Rect free;
    };
    const std::vector<Case> cases = {
        {"nothing covers", {}, screen},
        {"a strip along the top and one along the bottom",
         {{0, 1800, 1000, 200}, {0, 0, 1000, 500}},
         {0, 500, 1000, 1300}},
        {"bars a little below the top, and a side column",
         {{30, 1700, 440, 70}, {600, 0, 400, 1600}},
         {0, 0, 600, 1700}},
        {"a cover outside the screen changes nothing", {{0, 2100, 1000, 50}}, screen},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BattleCameraFraming::FreeAreaOf(screen, c.covers), c.free) << c.what;
    }
}

} // namespace
} // namespace lanefront::testing
