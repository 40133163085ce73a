/*
 * Checks dragging, clamping, tapping, clipping, inertia and spring-back of a vertical scroll view
 * by sending pointer events and reading where the content's top edge lands on screen. The fixture
 * builds a viewport, a taller content and one button; each test drives them through the event
 * system or through the scroll component itself. Set-up chooses clamped movement without inertia,
 * so the content follows the pointer exactly between its ends until a test switches those
 * settings.
 */
#include "engine/ui/ScrollRect.h"
#include "UiTestSupport.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"

using namespace engine;
using namespace uitest;

namespace {

// A vertical list: a 400 x 500 viewport at (100, 100) showing a 1500-unit-tall content whose
// top starts at the viewport's top.
class ScrollRectTest : public UiTest {
protected:
    // The base set-up must run first: it fixes the screen size before any canvas is made.
    void SetUp() override {
        UiTest::SetUp();
        RectTransform& canvas = MakeCanvas("menu");
        view = &MakeBox(canvas, "scroll", {100, 100, 400, 500});
        view->GetGameObject().AddComponent<Image>(); // catches drags between items
        view->GetGameObject().AddComponent<RectMask2D>();
        content = &CreateUiObject(app, "content", view);
        // Anchor and pivot both sit at the top edge, so the content starts out covering screen y
        // -900 to 600.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1500});
        scroll = &view->GetGameObject().AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        scroll->inertia = false;
        // The rect is measured from the content's bottom: 1300 to 1500 there is 400 to 600 on
        // screen.
        item = &MakeButton(*content, "item", {0, 1300, 400, 200}); // the top item
    }
    float ContentTop() { return content->GetScreenRect().Max().y; }
    // The last move already lands on `to`, so the release adds no distance of its own.
    void Drag(Vector2 from, Vector2 to, int steps = 4) {
        Events().Process({PointerEvent::Type::Down, 1, from});
        for (int i = 1; i <= steps; ++i) {
            Events().Process({PointerEvent::Type::Move, 1,
                              from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps))});
        }
        Events().Process({PointerEvent::Type::Up, 1, to});
    }

    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    Button* item = nullptr;
};

TEST_F(ScrollRectTest, DraggingScrollsAndClampsAtBothEnds) {
    EXPECT_FLOAT_EQ(ContentTop(), 600);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1, 1e-4) << "showing the top";

    // The travel is 1500 - 500 = 1000 units, so 300 of them give 1 - 300 / 1000 = 0.7.
    Drag({300, 300}, {300, 600}); // push the list up by 300
    EXPECT_NEAR(ContentTop(), 900, 1e-3);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0.7f, 1e-4);
    EXPECT_TRUE(clicked.empty()) << "a drag that starts on nothing clicks nothing";

    // Asks for 1350 units when 700 are left.
    Drag({300, 150}, {300, 1500}); // far past the bottom end
    EXPECT_NEAR(ContentTop(), 600 + 1000, 1e-3) << "the content's bottom stops at the viewport's bottom";
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 0, 1e-4);

    Drag({300, 550}, {300, -900}); // far past the top end
    EXPECT_NEAR(ContentTop(), 600, 1e-3);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(ContentTop(), 1100, 1e-3);
}

TEST_F(ScrollRectTest, DragStartingOnAButtonScrollsWithoutClickingIt) {
    Drag({300, 500}, {300, 560});
    EXPECT_TRUE(clicked.empty());
    EXPECT_FALSE(item->IsPressed());
    EXPECT_NEAR(ContentTop(), 660, 1e-3);

    Events().TapNow(Vector2{300, 500});
    EXPECT_EQ(clicked, (std::vector<std::string>{"item"})) << "a tap that does not move still clicks";

    // The item now spans y 1400 to 1600, still on the 1920-unit screen but above the viewport's
    // top at 600, so the miss comes from clipping.
    scroll->SetVerticalNormalizedPosition(0); // the item is scrolled out of the viewport
    clicked.clear();
    Events().TapNow(RectOf(*item));
    EXPECT_TRUE(clicked.empty()) << "clipped away, it cannot be hit";
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAndInertiaCoasts) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    scroll->inertia = true;
    // Starting halfway leaves 500 units of travel in both directions.
    scroll->SetVerticalNormalizedPosition(0.5f);
    scroll->SetVelocity({0, 1000});
    app.Step();
    float afterOne = ContentTop();
    EXPECT_GT(afterOne, 1100);
    for (int i = 0; i < 30; ++i) {
        app.Step();
    }
    EXPECT_GT(ContentTop(), afterOne);
    EXPECT_LT(scroll->GetVelocity().y, 1000);

    // Inertia goes off so that speed left from the first half cannot disturb the pull.
    scroll->inertia = false;
    scroll->SetVerticalNormalizedPosition(1);
    Events().Process({PointerEvent::Type::Down, 1, {300, 300}});
    Events().Process({PointerEvent::Type::Move, 1, {300, 200}});
    Events().Process({PointerEvent::Type::Move, 1, {300, 100}});
    float pulled = ContentTop();
    // The pointer moves down 200, which without resistance would put the top at 400.
    EXPECT_LT(pulled, 600);
    EXPECT_GT(pulled, 400) << "pulling past the end shows less than the pointer moved";
    Events().Process({PointerEvent::Type::Up, 1, {300, 100}});
    for (int i = 0; i < 60; ++i) {
        app.Step();
    }
    EXPECT_NEAR(ContentTop(), 600, 0.5f);
}

} // namespace
