/*
 * Checks how a UI rectangle is placed from anchors, pivot, position and size, and how that place
 * survives other operations. Screen rectangles serve as the common measure, since they can be
 * compared across parents and canvas scales. Several tests check once directly after a change and
 * again after UpdateCanvases, because the layout pass writes transforms too and must agree with
 * what was set. Reparenting and cloning follow opposite rules: the first keeps the screen
 * rectangle, the second the anchored values.
 */
#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

class RectTransformTest : public UiTest {};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangleInItsParent) {
    // The size delta is added to the distance between the anchors, so it is the plain size when
    // they coincide and a margin when they are apart. The anchored position runs from the anchor
    // point to the pivot.
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect screen; // in a 1000 x 800 parent whose lower-left corner is at (40, 60)
    };
    // In the top-right case the anchor is the parent's corner (1040, 860), the offset puts the
    // pivot at (1030, 840), and going back by the size gives (830, 740). In the stretched case the
    // width is 1000 - 40 = 960, centred in the parent, which leaves 20 on each side.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 410, 200, 100}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {200, 100}, {830, 740, 200, 100}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {60, 70, 960, 780}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}, {40, 60, 1000, 150}},
        {"pivot moves around position", {0, 0}, {0, 0}, {1, 0}, {300, 0}, {100, 50}, {240, 60, 100, 50}},
    };
    RectTransform& canvas = MakeCanvas("ui");
    RectTransform& parent = MakeBox(canvas, "parent", {40, 60, 1000, 800});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = CreateUiObject(app, c.name, &parent);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        ExpectRectNear(rt.GetScreenRect(), c.screen);
        // Offsets describe the same rectangle from the anchors' side.
        Vector2 offMin = rt.GetOffsetMin(), offMax = rt.GetOffsetMax();
        // Moving the lower offset alone makes the rectangle 5 units smaller each way. Moving the
        // upper one by the same amount restores the size, so together they are a pure shift.
        rt.SetOffsetMin(offMin + Vector2{5, 5});
        rt.SetOffsetMax(offMax + Vector2{5, 5});
        ExpectRectNear(rt.GetScreenRect(), {c.screen.x + 5, c.screen.y + 5, c.screen.width, c.screen.height});
    }
}

TEST_F(RectTransformTest, StretchedChildFollowsItsParentsSizeAndTransformMirrorsThePivot) {
    RectTransform& canvas = MakeCanvas("ui");
    RectTransform& parent = MakeBox(canvas, "parent", {0, 0, 400, 400});
    RectTransform& child = CreateUiObject(app, "child", &parent);
    child.SetAnchors({0, 0}, {1, 1});
    child.SetSizeDelta({-20, -20});
    // The parent changes after the child was set up, and the child isn't touched again. Its size
    // has to be derived from the parent: 600 - 20 = 580 by 200 - 20 = 180.
    parent.SetSizeDelta({600, 200});
    ExpectRectNear(child.GetScreenRect(), {10, 10, 580, 180});
    // The position is that of the pivot, here the centre: 10 + 580 / 2 = 300 and 10 + 180 / 2 =
    // 100.
    Vector3 world = child.GetPosition();
    EXPECT_NEAR(world.x, 300, 1e-3);
    EXPECT_NEAR(world.y, 100, 1e-3);
    Ui().UpdateCanvases();
    EXPECT_NEAR(child.GetTransform().GetPosition().x, 300, 1e-3)
        << "the plain Transform reads the same place";
}

TEST_F(RectTransformTest, PositionWrittenThroughTheTransformBecomesTheAnchoredPosition) {
    RectTransform& canvas = MakeCanvas("ui");
    RectTransform& box = MakeBox(canvas, "box", {100, 100, 50, 50});
    box.GetTransform().SetPosition({700, 900, 0}); // what a tween or a travelling coin does
    // Read before any layout pass: the write through the Transform has to show in the anchored
    // position at once, or the next pass would put the box back at (100, 100).
    EXPECT_EQ(box.GetAnchoredPosition(), (Vector2{700, 900}));
    ExpectRectNear(box.GetScreenRect(), {700, 900, 50, 50});
    Ui().UpdateCanvases();
    EXPECT_NEAR(box.GetTransform().GetPosition().x, 700, 1e-3) << "the layout pass keeps the moved place";
}

TEST_F(RectTransformTest, ReparentingKeepsTheScreenRectangle) {
    RectTransform& hud = MakeCanvas("hud");
    RectTransform& panel = MakeBox(hud, "panel", {200, 300, 600, 600});
    // The scale makes the screen size differ from the size in units, so reparenting has to account
    // for the old parent's scale as well as its position.
    panel.GetTransform().SetLocalScale({1.5f, 1.5f, 1});
    RectTransform& card = CreateUiObject(app, "card", &panel);
    card.SetAnchors({0, 0}, {1, 0.5f}); // stretched: its size depends on the parent
    card.SetSizeDelta({-40, -20});
    card.SetAnchoredPosition({10, 5});

    RectTransform& other = MakeCanvas("overlay", 3);
    other.GetGameObject().GetComponent<CanvasScaler>()->referenceResolution = {540, 960}; // scale 2
    RectTransform& holder = MakeBox(other, "holder", {20, 40, 100, 100});

    // The card is 600 - 40 = 560 by 300 - 20 = 280 units, which the panel's scale turns into 840 x
    // 420 pixels. That size must hold under every parent below.
    Rect before = card.GetScreenRect();
    // Goes to a small box on a canvas of another scale, then to that canvas itself, then home to
    // the scaled panel. The last stop matters for the check after the loop, which needs the card
    // under the panel again.
    for (Transform* target : {&holder.GetTransform(), &other.GetTransform(), &panel.GetTransform()}) {
        SCOPED_TRACE(target->GetName());
        ASSERT_TRUE(card.SetParent(target));
        ExpectRectNear(card.GetScreenRect(), before, 0.05f);
        Ui().UpdateCanvases();
        // Repeated after the layout pass, since a stretched card is sized anew from its current
        // parent and could drift there.
        ExpectRectNear(card.GetScreenRect(), before, 0.05f);
    }
    // The card is the panel's child at this point, so accepting this would close the hierarchy
    // into a loop.
    EXPECT_FALSE(panel.SetParent(&card)) << "a parent inside its own subtree is refused";
}

TEST_F(RectTransformTest, ScreenAndLocalPointsConvertBothWays) {
    RectTransform& canvas = MakeCanvas("ui");
    canvas.GetGameObject().GetComponent<CanvasScaler>()->referenceResolution = {540, 960}; // 2 px per unit
    RectTransform& box = MakeBox(canvas, "box", {100, 100, 200, 100});
    ExpectRectNear(box.GetScreenRect(), {200, 200, 400, 200});
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(box, {300, 250}, local));
    // Local points count in canvas units from the box's pivot at its lower-left corner: (300 -
    // 200) / 2 = 50 and (250 - 200) / 2 = 25.
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 25, 1e-3);
    Vector2 back = box.LocalToScreenPoint(local);
    EXPECT_NEAR(back.x, 300, 1e-3);
    EXPECT_NEAR(back.y, 250, 1e-3);
    // The box covers x from 200 to 600 and y from 200 to 400 in pixels, so the two points lie one
    // pixel inside and one pixel outside its right edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(box, {599, 399}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(box, {601, 300}));
}

TEST_F(RectTransformTest, CloneKeepsItsAnchoredPlaceUnderANewParent) {
    RectTransform& canvas = MakeCanvas("ui");
    RectTransform& a = MakeBox(canvas, "a", {0, 0, 500, 500});
    RectTransform& b = MakeBox(canvas, "b", {500, 800, 300, 300});
    RectTransform& card = CreateUiObject(app, "card", &a);
    card.SetAnchors({1, 1}, {1, 1});
    card.SetPivot({1, 1});
    card.SetSizeDelta({100, 50});
    card.SetAnchoredPosition({-10, -10});
    // The clone goes under b with its anchors, pivot, size and anchored position unchanged, so on
    // screen it lands elsewhere than the card.
    GameObject& copy = app.Instantiate(card.GetGameObject(), &b.GetTransform());
    RectTransform& rt = *copy.GetComponent<RectTransform>();
    EXPECT_EQ(rt.GetAnchoredPosition(), (Vector2{-10, -10}));
    // The upper right corner of b is (800, 1100). The position puts the pivot at (790, 1090), and
    // taking off the 100 x 50 size gives (690, 1040).
    ExpectRectNear(rt.GetScreenRect(), {690, 1040, 100, 50});
}

} // namespace
