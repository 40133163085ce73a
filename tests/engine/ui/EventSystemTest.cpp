/*
 * Checks which element a pointer event reaches and when a click results. The tests lay out
 * overlapping elements, send taps or separate down and up events, and compare the names gathered
 * in the shared clicked list, in click order. TapNow and Process act at once, while QueueTap and
 * Queue().Push wait for the next app.Step. The list keeps growing until a test clears it, so
 * checks after an earlier click must clear it or count on.
 */
#include <functional>

#include "UiTestSupport.h"
#include "engine/ui/Mask.h"

using namespace engine;
using namespace uitest;

namespace {

class EventSystemTest : public UiTest {};

// Order between canvases comes before order within them: the point (1000, 1050) lies in both
// canvas buttons, and the canvas sorted at 5 wins over the later one at -5. The point (150, 150)
// lies in "under" alone, since "over" starts at 200.
TEST_F(EventSystemTest, ClickReachesTopMostButtonAndNotTheOneUnderIt) {
    RectTransform& canvas = MakeCanvas("hud");
    MakeButton(canvas, "under", {100, 100, 300, 300});
    MakeButton(canvas, "over", {200, 200, 300, 300}); // later sibling: drawn above
    RectTransform& upper = MakeCanvas("upper", 5);
    RectTransform& lowerCanvas = MakeCanvas("lower", -5); // created later, sorted below
    MakeButton(upper, "upperCanvas", {1000 - 50, 1000, 100, 100});
    MakeButton(lowerCanvas, "lowerCanvas", {1000 - 50, 1000, 100, 100});

    Events().TapNow(Vector2{250, 250});
    Events().TapNow(Vector2{150, 150});
    Events().TapNow(Vector2{1000, 1050});
    EXPECT_EQ(clicked, (std::vector<std::string>{"over", "under", "upperCanvas"}));
}

// A button that can't be used remains a hit target. A tap on it must not fall through to a working
// button below, which would surprise the player.
TEST_F(EventSystemTest, UnusableButtonTakesNoClickAndStillBlocksTheOneBelow) {
    struct Case {
        const char* name;
        std::function<void(Button&)> disable;
    };
    const Case cases[] = {
        {"not interactable", [](Button& b) { b.interactable = false; }},
        {"group not interactable",
         [](Button& b) { b.GetGameObject().AddComponent<CanvasGroup>().interactable = false; }},
        {"button component disabled", [](Button& b) { b.SetEnabled(false); }},
    };
    RectTransform& canvas = MakeCanvas("hud");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicked.clear();
        // Each case gets its own pair of buttons, so a disabled state can't leak into the next
        // one.
        RectTransform& group = MakeBox(canvas, "case", {0, 0, 400, 400});
        MakeButton(group, "below", {0, 0, 200, 200});
        Button& top = MakeButton(group, "top", {0, 0, 200, 200});
        c.disable(top);
        Events().TapNow(Vector2{100, 100});
        EXPECT_TRUE(clicked.empty());
        // Press() doesn't pass through hit testing, so the button itself has to check whether it
        // may be used.
        top.Press();
        EXPECT_TRUE(clicked.empty()) << "a press from code obeys the same rule";
        group.GetGameObject().SetActive(false); // leave the next case a clear field
    }
}

// The counterpart of the test above: these settings take the element out of hit testing
// altogether. Note the two group flags: interactable = false still blocks, while blocksRaycasts =
// false lets the tap through.
TEST_F(EventSystemTest, ElementsThatTakeNoPointerLetItThroughToTheOneBelow) {
    struct Case {
        const char* name;
        std::function<void(Image&)> setup;
    };
    const Case cases[] = {
        {"raycastTarget off", [](Image& i) { i.raycastTarget = false; }},
        {"object inactive", [](Image& i) { i.GetGameObject().SetActive(false); }},
        {"graphic disabled", [](Image& i) { i.SetEnabled(false); }},
        {"group does not block",
         [](Image& i) { i.GetGameObject().AddComponent<CanvasGroup>().blocksRaycasts = false; }},
    };
    RectTransform& canvas = MakeCanvas("hud");
    MakeButton(canvas, "below", {0, 0, 200, 200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicked.clear();
        // The cover is a later sibling that spans the whole button, so without the setup step it
        // would be the one hit.
        Image& cover = MakeImage(canvas, "cover", {0, 0, 400, 400});
        c.setup(cover);
        Events().TapNow(Vector2{100, 100});
        EXPECT_EQ(clicked, (std::vector<std::string>{"below"}));
        cover.GetGameObject().SetActive(false); // leave the next case a clear field
    }
}

TEST_F(EventSystemTest, OverlayBlocksEverythingExceptTheElementLiftedAboveIt) {
    RectTransform& hud = MakeCanvas("hud", 0);
    Button& card = MakeButton(hud, "card", {100, 100, 200, 300});
    MakeButton(hud, "other", {500, 100, 200, 300});
    RectTransform& overlay = MakeCanvas("tutorial", 10);
    Image& dim = MakeImage(overlay, "dim", {0, 0, 0, 0});
    RectTransform& dimRect = RectOf(dim);
    // Anchors at opposite corners with a zero size delta make the image fill its canvas, whatever
    // the zero rectangle passed at creation.
    dimRect.SetAnchors({0, 0}, {1, 1});
    dimRect.SetSizeDelta({0, 0});
    dim.color = Color{0, 0, 0, 0.6f};

    Events().TapNow(RectOf(card));
    Events().TapNow(Vector2{600, 250});
    EXPECT_TRUE(clicked.empty()) << "the dimming catches every tap";

    RectTransform& cardRect = RectOf(card);
    // Kept so the card can go back to its first parent after the lift.
    Transform* home = cardRect.GetTransform().GetParent();
    Rect before = cardRect.GetScreenRect();
    // The card becomes a later sibling of the dimming and so lies above it, while "other" stays
    // covered. Its screen rectangle must not change, or the card would jump when it is lifted.
    ASSERT_TRUE(cardRect.SetParent(&overlay));
    ExpectRectNear(cardRect.GetScreenRect(), before);
    Events().TapNow(RectOf(card));
    Events().TapNow(Vector2{600, 250});
    EXPECT_EQ(clicked, (std::vector<std::string>{"card"}));

    // Back under the HUD the card is below the dimming again, so the next tap must give nothing.
    ASSERT_TRUE(cardRect.SetParent(home));
    ExpectRectNear(cardRect.GetScreenRect(), before);
    clicked.clear();
    Events().TapNow(RectOf(card));
    EXPECT_TRUE(clicked.empty());

    // The other way to lift: a canvas of its own, sorted above the overlay.
    Canvas& own = card.GetGameObject().AddComponent<Canvas>();
    // The parent stays the same this time: sorting at 20 puts the card above the overlay's 10
    // without moving it.
    own.overrideSorting = true;
    own.sortingOrder = 20;
    Events().TapNow(RectOf(card));
    EXPECT_EQ(clicked, (std::vector<std::string>{"card"}));
    ExpectRectNear(cardRect.GetScreenRect(), before);
}

TEST_F(EventSystemTest, PressBubblesToNearestHandlerAndClickNeedsTheSameElementOnRelease) {
    RectTransform& canvas = MakeCanvas("hud");
    Button& a = MakeButton(canvas, "a", {0, 0, 300, 300});
    MakeButton(canvas, "b", {400, 0, 300, 300});
    Image& icon = MakeImage(RectOf(a), "icon", {50, 50, 100, 100}); // raycast target, no handler
    (void)icon;

    Events().TapNow(Vector2{100, 100});
    EXPECT_EQ(clicked, (std::vector<std::string>{"a"})) << "the icon passes the click to its button";

    clicked.clear();
    // The point is on the icon, so the press state has to travel up to the button just as the
    // click did.
    Events().Process({PointerEvent::Type::Down, 1, {100, 100}});
    EXPECT_TRUE(a.IsPressed());
    EXPECT_FLOAT_EQ(a.GetTransform().GetLocalScale().x, a.pressedScale) << "a press shows, tint or not";
    // The same pointer id is released over b. Button a must still learn of the release, or it
    // would stay pressed and scaled, but neither button gets a click.
    Events().Process({PointerEvent::Type::Up, 1, {500, 100}});
    EXPECT_FALSE(a.IsPressed());
    EXPECT_FLOAT_EQ(a.GetTransform().GetLocalScale().x, 1);
    EXPECT_TRUE(clicked.empty()) << "pressed on a, released on b";
}

TEST_F(EventSystemTest, QueuedTapIsTakenInTheNextInputPhase) {
    RectTransform& canvas = MakeCanvas("hud");
    Button& b = MakeButton(canvas, "start", {300, 800, 400, 200});
    // The result tells whether the tap was accepted. Nothing is clicked until the input phase of a
    // step takes it from the queue.
    ASSERT_TRUE(Events().QueueTap(RectOf(b)));
    EXPECT_TRUE(clicked.empty());
    app.Step();
    EXPECT_EQ(clicked, (std::vector<std::string>{"start"}));
    // A second step with nothing new queued shows that the first one emptied the queue.
    app.Step();
    EXPECT_EQ(clicked.size(), 1u) << "a tap is taken once";

    // Events the window pushes before the frame go the same way.
    Events().Queue().Push({PointerEvent::Type::Down, 0, {500, 900}});
    Events().Queue().Push({PointerEvent::Type::Up, 0, {500, 900}});
    app.Step();
    EXPECT_EQ(clicked.size(), 2u);

    b.GetGameObject().SetActive(false);
    // An inactive element can't be tapped, and the caller learns it at once from the return value,
    // not from a click that never comes.
    EXPECT_FALSE(Events().QueueTap(RectOf(b)));
}

TEST_F(EventSystemTest, MaskedChildIsNotHitOutsideTheMask) {
    RectTransform& canvas = MakeCanvas("hud");
    RectTransform& window = MakeBox(canvas, "window", {0, 0, 200, 200});
    window.GetGameObject().AddComponent<RectMask2D>();
    // The 200-unit window leaves the lower-left quarter of this button visible, and the first tap
    // at (100, 100) falls inside it.
    MakeButton(window, "inside", {0, 0, 400, 400}); // sticks out of the window
    MakeButton(canvas, "behind", {300, 300, 200, 200});
    Events().TapNow(Vector2{100, 100});
    Events().TapNow(Vector2{350, 350});
    EXPECT_EQ(clicked, (std::vector<std::string>{"inside", "behind"}));
}

} // namespace
