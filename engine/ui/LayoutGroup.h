#pragma once
// Layout groups place and size their children; a content size fitter sizes its own element
// to what its content asks. The layout is rebuilt top-down, widths first (a wrapped text's
// height depends on its width), then heights: before every draw and every pointer hit test,
// and at once through LayoutRebuilder::ForceRebuildLayoutImmediate.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct RectPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Along(RectAxis axis) const { return axis == RectAxis::Horizontal ? left + right : top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement {
public:
    RectPadding padding;
    TextAlign childAlignment = TextAlign::UpperLeft;

    // Places the children along one axis (called by the rebuilder, widths first).
    virtual void SetLayout(RectAxis axis) = 0;

    float MinSize(RectAxis axis) const override { return Totals(axis).min; }
    float PreferredSize(RectAxis axis) const override { return Totals(axis).preferred; }
    float FlexibleSize(RectAxis axis) const override { return Totals(axis).flexible; }
    void LayoutInputs(RectAxis axis, float& min, float& preferred, float& flexible) const override {
        Sizes s = Totals(axis);
        min = s.min;
        preferred = s.preferred;
        flexible = s.flexible;
    }

protected:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    virtual Sizes Totals(RectAxis axis) const = 0;

    RectTransform* Self() const;
    std::vector<RectTransform*> LayoutChildren() const;
    // 0, 0.5 or 1: where the children's block sits in the free space (measured from the left
    // horizontally and from the top vertically).
    float AlignmentOnAxis(RectAxis axis) const;
    // Inset from the left or top edge of a block of `requiredSpace` aligned in the rectangle.
    float StartOffset(RectAxis axis, float requiredSpace) const;
    // Inset from the left edge (horizontal) or the top edge (vertical).
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float inset, float size);
    static void SetChildAlongAxis(RectTransform& child, RectAxis axis, float inset);
};

// Children in a row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

    void SetLayout(RectAxis axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(RectAxis mainAxis) : mainAxis_(mainAxis) {}
    Sizes Totals(RectAxis axis) const override;

private:
    Sizes ChildSizes(const RectTransform& child, RectAxis axis) const;
    bool Controls(RectAxis axis) const {
        return axis == RectAxis::Horizontal ? childControlWidth : childControlHeight;
    }
    bool Expands(RectAxis axis) const {
        return axis == RectAxis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    }
    RectAxis mainAxis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    LF_COMPONENT(HorizontalLayoutGroup)
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(RectAxis::Horizontal) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
    LF_COMPONENT(VerticalLayoutGroup)
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(RectAxis::Vertical) {}
};

// Cells of one size, filled row by row from the upper left.
class GridLayoutGroup : public LayoutGroup {
    LF_COMPONENT(GridLayoutGroup)
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout(RectAxis axis) override;

protected:
    Sizes Totals(RectAxis axis) const override;

private:
    int ColumnCount(int childCount) const; // for the current width
};

class ContentSizeFitter : public Component {
    LF_COMPONENT(ContentSizeFitter)
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(RectAxis axis);
};

namespace LayoutRebuilder {
// Lays out the element's subtree now.
void ForceRebuildLayoutImmediate(RectTransform& rect);
// Every canvas is laid out again before it is drawn or hit-tested; this only rebuilds the
// element at once when it is not under a canvas (nothing else would).
void MarkLayoutForRebuild(RectTransform& rect);
} // namespace LayoutRebuilder

} // namespace engine
