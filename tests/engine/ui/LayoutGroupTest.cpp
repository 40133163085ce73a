/*
 * Checks the rectangles that layout groups and the size fitter give to UI elements. Each test sets
 * up a group, adds children with known sizes, runs a rebuild and compares screen rectangles worked
 * out by hand. Most rebuilds are forced on one element, and one goes through the normal canvas
 * update. Screen y grows upwards while groups fill from the top, so the expected y values are
 * counted down from the parent's upper edge.
 */
#include "engine/ui/LayoutGroup.h"
#include "UiTestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

class LayoutGroupTest : public UiTest {
protected:
    // Makes a child that states its wishes through a LayoutElement instead of its own size. A
    // value of -1 means no wish for that measure, so by default a child claims none of the spare
    // width.
    RectTransform& Child(RectTransform& parent, const std::string& name, float prefW, float prefH,
                         float flexW = -1) {
        RectTransform& rt = CreateUiObject(app, name, &parent);
        auto& e = rt.GetGameObject().AddComponent<LayoutElement>();
        e.preferredWidth = prefW;
        e.preferredHeight = prefH;
        e.flexibleWidth = flexW;
        return rt;
    }
};

TEST_F(LayoutGroupTest, HorizontalGroupSizesAndPlacesItsChildren) {
    RectTransform& canvas = MakeCanvas("ui");
    RectTransform& row = MakeBox(canvas, "row", {100, 100, 1000, 200});
    auto& group = row.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom. That leaves 1000 - 30 = 970 units of width and 200 -
    // 70 = 130 of height for the children.
    group.padding = {10, 20, 30, 40};
    group.spacing = 5;
    RectTransform& a = Child(row, "a", 100, 50);
    RectTransform& b = Child(row, "b", 200, 80, 1); // takes the spare width
    // Sits between b and c on purpose: it must take neither width nor a spacing gap, and its own
    // position must survive the rebuild.
    RectTransform& ignored = Child(row, "ignored", 10, 10);
    ignored.GetGameObject().GetComponent<LayoutElement>()->ignoreLayout = true;
    ignored.SetAnchoredPosition({1, 2});
    RectTransform& c = Child(row, "c", 100, 50);

    // With both switches off, spare width goes by flexible width alone and each child keeps its
    // preferred height.
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Inner width 970: preferred 100 + 200 + 100 + 2 x 5 spacing = 410, 560 spare go to b.
    ExpectRectNear(a.GetScreenRect(), {110, 300 - 30 - 50, 100, 50});
    // b starts at 110 + 100 + 5 = 215 and is 200 + 560 = 760 wide. So c starts at 215 + 760 + 5 =
    // 980 and ends at 1080, just before the right padding.
    ExpectRectNear(b.GetScreenRect(), {215, 300 - 30 - 80, 760, 80});
    ExpectRectNear(c.GetScreenRect(), {980, 300 - 30 - 50, 100, 50});
    EXPECT_EQ(ignored.GetAnchoredPosition(), (Vector2{1, 2}));

    group.childForceExpandHeight = true; // every child fills the inner height (200 - 70)
    group.childAlignment = TextAlign::LowerRight;
    // While b could stretch, the row had no spare width left and horizontal alignment had nothing
    // to move. Without it the alignment to the right shows.
    b.GetGameObject().GetComponent<LayoutElement>()->flexibleWidth = -1;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // No flexible width left: the 410 block sits at the right of the inner area.
    ExpectRectNear(a.GetScreenRect(), {100 + 1000 - 20 - 410, 140, 100, 130});
    // From 670 the row runs a to 770, b from 775 to 975 and c from 980. The y of 140 is the
    // parent's 100 plus the bottom padding of 40.
    ExpectRectNear(c.GetScreenRect(), {100 + 1000 - 20 - 100, 140, 100, 130});
}

TEST_F(LayoutGroupTest, VerticalGroupThatDoesNotSizeChildrenCentresThem) {
    RectTransform& canvas = MakeCanvas("ui");
    RectTransform& column = MakeBox(canvas, "column", {0, 0, 400, 1000});
    auto& group = column.GetGameObject().AddComponent<VerticalLayoutGroup>();
    // The children keep the sizes they are created with and the group sets only their positions,
    // so the (0, 0) passed to MakeBox below is overwritten.
    group.childControlWidth = group.childControlHeight = false;
    group.childForceExpandWidth = group.childForceExpandHeight = false;
    group.childAlignment = TextAlign::MiddleCenter;
    group.spacing = 20;
    RectTransform& a = MakeBox(column, "a", {0, 0, 100, 100});
    RectTransform& b = MakeBox(column, "b", {0, 0, 200, 300});
    Ui().UpdateCanvases(); // the same rebuild that runs before drawing and hit tests
    // Block height 420, centred: top at 1000 - 290.
    ExpectRectNear(a.GetScreenRect(), {150, 610, 100, 100});
    // a covers 610 to 710, the spacing takes 20, and b ends at 590 and starts at 290. Each child
    // is centred across the column by its own width: (400 - 100) / 2 = 150 and (400 - 200) / 2 =
    // 100.
    ExpectRectNear(b.GetScreenRect(), {100, 290, 200, 300});
}

TEST_F(LayoutGroupTest, GridFillsRowsOfFixedColumns) {
    RectTransform& canvas = MakeCanvas("ui");
    RectTransform& grid = MakeBox(canvas, "grid", {0, 0, 1000, 1000});
    auto& g = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    g.cellSize = {200, 100};
    g.spacing = {10, 20};
    g.padding = {5, 0, 15, 0};
    g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g.constraintCount = 3;
    std::vector<RectTransform*> cells;
    // Five cells in three columns leave the second row partly filled. The cells are given no size,
    // as cellSize decides it.
    for (int i = 0; i < 5; ++i) {
        cells.push_back(&CreateUiObject(app, "cell", &grid));
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    ExpectRectNear(cells[0]->GetScreenRect(), {5, 1000 - 15 - 100, 200, 100});
    // The third column starts at 5 + 2 x (200 + 10) = 425.
    ExpectRectNear(cells[2]->GetScreenRect(), {425, 885, 200, 100});
    // The fourth cell opens the second row, one cell height and one gap lower: 100 + 20 = 120.
    ExpectRectNear(cells[3]->GetScreenRect(), {5, 885 - 120, 200, 100});
    // The preferred height counts rows, not cells: top padding, two rows and the one gap between
    // them.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredSize(grid, RectAxis::Vertical), 15 + 2 * 100 + 20);

    g.constraint = GridLayoutGroup::Constraint::Flexible; // 1000 wide: four 210-unit columns fit
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Four columns need 4 x 200 + 3 x 10 = 830 of the 995 units right of the padding, and a fifth
    // would need 1040. So the fourth cell moves up to the first row at 5 + 3 x 210 = 635, and the
    // fifth wraps.
    ExpectRectNear(cells[3]->GetScreenRect(), {635, 885, 200, 100});
    ExpectRectNear(cells[4]->GetScreenRect(), {5, 765, 200, 100});
}

TEST_F(LayoutGroupTest, FitterGrowsContentToItsChildrenAndFollowsText) {
    RectTransform& canvas = MakeCanvas("ui");
    // Starts with no height at all, so the height checked later comes entirely from the fitter.
    RectTransform& list = MakeBox(canvas, "list", {0, 0, 500, 0});
    auto& group = list.GetGameObject().AddComponent<VerticalLayoutGroup>();
    group.padding = {0, 0, 10, 10};
    group.spacing = 4;
    group.childForceExpandHeight = false;
    list.GetGameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) {
        Child(list, "item", -1, 100);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    // Both paddings, four items and the three gaps between them: 432.
    EXPECT_FLOAT_EQ(list.GetHeight(), 10 + 4 * 100 + 3 * 4 + 10);

    // A tag sized by its text, refreshed at once after the text changes.
    RectTransform& tag = MakeBox(canvas, "tag", {0, 0, 10, 10});
    tag.GetGameObject().AddComponent<HorizontalLayoutGroup>().padding = {8, 8, 0, 0};
    auto& fit = tag.GetGameObject().AddComponent<ContentSizeFitter>();
    fit.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Text& label = CreateUiObject(app, "label", &tag).GetGameObject().AddComponent<Text>();
    label.fontSize = 20;
    // With wrapping off, the preferred width is that of the whole line and doesn't depend on how
    // narrow the tag is at the moment.
    label.wrap = false;
    label.text = "SNIPER";
    LayoutRebuilder::ForceRebuildLayoutImmediate(tag);
    // Read before the text changes, because the next rebuild overwrites the width.
    float shortWidth = tag.GetWidth();
    label.text = "ROCKETMAN";
    LayoutRebuilder::ForceRebuildLayoutImmediate(tag);
    NullPainter2D nullPainter;
    const Painter2D& measure = nullPainter;
    // The expected width is measured and not written as a number, so it follows the text metrics
    // of NullPainter2D. The 16 is the left and right padding of 8 each.
    EXPECT_NEAR(tag.GetWidth(), measure.MeasureText("ROCKETMAN", 20).x + 16, 1e-3);
    EXPECT_GT(tag.GetWidth(), shortWidth);
}

} // namespace
