#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"

namespace engine {

// --- LayoutUtility ---

namespace LayoutUtility {
namespace {

struct Inputs {
    float min = 0, preferred = 0, flexible = 0;
};

// While one axis is being laid out, an element's inputs on that axis cannot change (they read
// content and, for heights, widths already set), so a group asking for them again and again —
// nested groups ask for every grandchild — gets them from here.
struct PassCache {
    // Counts nested passes, so that only the outermost EndAxisPass drops the cache.
    int depth = 0;
    RectAxis axis = RectAxis::Horizontal;
    // The keys are plain addresses, so entries must not outlive the pass.
    std::unordered_map<const RectTransform*, Inputs> inputs;
};
// Shared by all rebuilds and not locked, so layout has to stay on one thread.
PassCache g_pass;

// Every component with an opinion; highest priority wins, ties take the largest value.
struct Best {
    float value;
    // Below any ordinary priority, so the first opinion offered replaces the starting value.
    int priority = INT_MIN;
    void Offer(float v, int p) {
        // Zero is an opinion, a negative value is not. Against a text preferring 80 at priority 0,
        // a LayoutElement at priority 1 wins with 50 or with 0, but leaves the 80 in place with
        // -1.
        if (v < 0) {
            return;
        }
        if (p > priority || (p == priority && v > value)) {
            value = v;
            priority = p;
        }
    }
};

Inputs Compute(const RectTransform& rect, RectAxis axis) {
    Best min{0}, preferred{0}, flexible{0};
    // The object's remembered list of its layout elements, in component order: a cast of every
    // component to the interface each time cost more than the sizes it asks for.
    ui_detail::ForEachActive<ILayoutElement>(rect.GetGameObject(), [&](const ILayoutElement& e) {
        int p = e.LayoutPriority();
        float mi = 0, pr = 0, fl = 0;
        e.LayoutInputs(axis, mi, pr, fl);
        min.Offer(mi, p);
        preferred.Offer(pr, p);
        flexible.Offer(fl, p);
    });
    return {min.value, std::max(min.value, preferred.value), flexible.value};
}

Inputs Get(const RectTransform& rect, RectAxis axis) {
    // Outside a pass, or for the other axis, nothing is remembered and the sizes are worked out
    // afresh.
    if (g_pass.depth == 0 || g_pass.axis != axis) {
        return Compute(rect, axis);
    }
    auto it = g_pass.inputs.find(&rect);
    if (it != g_pass.inputs.end()) {
        return it->second;
    }
    // Computing a group can come back into Get for its children and grow the map, so the iterator
    // from the search above is not reused for the insertion.
    Inputs in = Compute(rect, axis);
    g_pass.inputs.emplace(&rect, in);
    return in;
}

} // namespace

float GetMinSize(const RectTransform& rect, RectAxis axis) {
    return Get(rect, axis).min;
}
float GetPreferredSize(const RectTransform& rect, RectAxis axis) {
    return Get(rect, axis).preferred;
}
float GetFlexibleSize(const RectTransform& rect, RectAxis axis) {
    return Get(rect, axis).flexible;
}

void BeginAxisPass(RectAxis axis) {
    // The depth rises in either case, so each call needs its EndAxisPass. A nested pass on the
    // other axis takes the cache over; the outer pass then computes without it, which is slower
    // but gives the same kind of answer.
    if (g_pass.depth++ == 0 || g_pass.axis != axis) {
        g_pass.axis = axis;
        g_pass.inputs.clear();
    }
}

void EndAxisPass() {
    if (--g_pass.depth == 0) {
        g_pass.inputs.clear();
    }
}

bool TakesPartInLayout(const RectTransform& rect) {
    const GameObject& go = rect.GetGameObject();
    if (!go.ActiveInHierarchy()) {
        return false;
    }
    // One ignoring element is enough, whatever the others on the object say; an object with no
    // LayoutElement takes part.
    LayoutElement* ignoring = nullptr;
    ui_detail::ForEachActive<LayoutElement>(go, [&ignoring](LayoutElement& e) {
        if (e.ignoreLayout) {
            ignoring = &e;
        }
    });
    return ignoring == nullptr;
}

} // namespace LayoutUtility

// --- LayoutGroup ---

RectTransform* LayoutGroup::Self() const {
    return GetComponent<RectTransform>();
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    // Only direct children, in hierarchy order. Those left out take up neither room nor spacing.
    for (Transform* child : GetTransform().Children()) {
        RectTransform* rt = child->GetGameObject().GetComponent<RectTransform>();
        if (rt && LayoutUtility::TakesPartInLayout(*rt)) {
            out.push_back(rt);
        }
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(RectAxis axis) const {
    int index = static_cast<int>(childAlignment);
    // Reads the alignment as a cell of a 3 x 3 table, row by row, so the order of the enum
    // matters. Value 5 is column 2 and row 1: 1.0 horizontally and 0.5 vertically.
    int step = axis == RectAxis::Horizontal ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5f;
}

float LayoutGroup::StartOffset(RectAxis axis, float requiredSpace) const {
    RectTransform* self = Self();
    float available = self ? self->GetSize()[static_cast<int>(axis)] : 0;
    // requiredSpace comes without padding. In a width of 300 with 10 of padding on each side, 200
    // of content leaves 80, so centred content starts at 50. A negative surplus is kept: 400 of
    // content starts at -50 and sticks out equally on both sides.
    float surplus = available - (requiredSpace + padding.Along(axis));
    float start = axis == RectAxis::Horizontal ? padding.left : padding.top;
    return start + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float inset, float size) {
    // Insets count from the left or the top edge, so a growing vertical position moves down.
    child.SetInsetAndSizeFromParentEdge(axis == RectAxis::Horizontal ? RectEdge::Left : RectEdge::Top, inset,
                                        size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectAxis axis, float inset) {
    // For children whose size the group does not control: they are moved but keep their size.
    SetChildAlongAxis(child, axis, inset, child.GetSize()[static_cast<int>(axis)]);
}

// --- HorizontalOrVerticalLayoutGroup ---

LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                               RectAxis axis) const {
    Sizes s;
    // A controlled child is asked for its wishes; any other counts with the size it has now, as
    // both minimum and preferred.
    if (Controls(axis)) {
        s.min = LayoutUtility::GetMinSize(child, axis);
        s.preferred = LayoutUtility::GetPreferredSize(child, axis);
        s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        s.min = s.preferred = child.GetSize()[static_cast<int>(axis)];
    }
    // Gives the child a share of any surplus even if it asked for none. If its size is not
    // controlled, only its cell grows and SetLayout aligns it inside.
    if (Expands(axis)) {
        s.flexible = std::max(s.flexible, 1.0f);
    }
    return s;
}

LayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(RectAxis axis) const {
    float pad = padding.Along(axis);
    Sizes total{pad, pad, 0};
    std::vector<RectTransform*> children = LayoutChildren();
    bool along = axis == mainAxis_;
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(*child, axis);
        // Along the main axis sizes add up; across it the largest child decides. Three children
        // preferring 50, with spacing 10 and total padding 10, make 10 + 3 * 60 - 10 = 180.
        if (along) {
            total.min += s.min + spacing;
            total.preferred += s.preferred + spacing;
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min + pad);
            total.preferred = std::max(total.preferred, s.preferred + pad);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    // The loop added a gap after the last child as well. With no children there is none to take
    // back, and the padding stands alone.
    if (along && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(RectAxis axis) {
    RectTransform* self = Self();
    if (!self) {
        return;
    }
    int a = static_cast<int>(axis);
    float size = self->GetSize()[a];
    std::vector<RectTransform*> children = LayoutChildren();
    float alignment = AlignmentOnAxis(axis);

    if (axis != mainAxis_) {
        float inner = size - padding.Along(axis);
        for (RectTransform* child : children) {
            Sizes s = ChildSizes(*child, axis);
            // With size 100 and total padding 20, a child with minimum 20 and preferred 50 gets
            // 50, or the full 80 if flexible; a minimum of 90 is honoured although it overflows.
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires.
            float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            float start = StartOffset(axis, required);
            if (Controls(axis)) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // A child 50 wide in a cell of 80, centred, moves in by 15.
                float offsetInCell = (required - child->GetSize()[a]) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    Sizes total = Totals(axis);
    float pos = axis == RectAxis::Horizontal ? padding.left : padding.top;
    float flexibleMultiplier = 0;
    float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0) {
            // Nobody wants the surplus, so the whole block is aligned. StartOffset adds the
            // padding itself, so it is taken out here.
            pos = StartOffset(axis, total.preferred - padding.Along(axis));
        } else {
            // Surplus per unit of flexible size: 120 over weights 1 and 2 gives 40 each unit, so
            // the children grow by 40 and 80.
            flexibleMultiplier = surplus / total.flexible;
        }
    }
    float minMaxLerp = 0;
    // With a total minimum of 100, preferred 200 and a size of 150, each child ends halfway
    // between its own two sizes. Below the minimum the factor is 0 and the children overflow;
    // above preferred it is 1 and the flexible share comes on top. Equal totals are skipped to
    // avoid dividing by zero.
    if (total.min != total.preferred) {
        minMaxLerp = Mathf::Clamp01((size - total.min) / (total.preferred - total.min));
    }
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(*child, axis);
        float childSize =
            Mathf::LerpUnclamped(s.min, s.preferred, minMaxLerp) + s.flexible * flexibleMultiplier;
        if (Controls(axis)) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float offsetInCell = (childSize - child->GetSize()[a]) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, which may differ when the group does
        // not control it.
        pos += childSize + spacing;
    }
}

// --- GridLayoutGroup ---

int GridLayoutGroup::ColumnCount(int childCount) const {
    switch (constraint) {
    case Constraint::FixedColumnCount:
        return std::max(1, constraintCount);
    case Constraint::FixedRowCount: {
        int rows = std::max(1, constraintCount);
        // Rounds up so that all children fit: 7 children in 3 rows need 3 columns.
        return std::max(1, (childCount + rows - 1) / rows);
    }
    case Constraint::Flexible:
        break;
    }
    RectTransform* self = Self();
    // The number of cells is one more than the number of gaps, so one spacing is added before
    // dividing. A width of 340 with total padding 20, cells of 100 and spacing 10 gives 330 / 110
    // = 3 columns.
    float width = self ? self->GetWidth() : 0;
    // The small slack keeps a width that fits exactly from losing a column to rounding.
    float fit = (width - padding.Along(RectAxis::Horizontal) + spacing.x + 0.001f) / (cellSize.x + spacing.x);
    // At least one column, even when the width is smaller than a cell; callers divide by this
    // count.
    return std::max(1, static_cast<int>(std::floor(fit)));
}

LayoutGroup::Sizes GridLayoutGroup::Totals(RectAxis axis) const {
    int n = static_cast<int>(LayoutChildren().size());
    int minCount = 1, prefCount = 1;
    if (axis == RectAxis::Horizontal) {
        if (constraint == Constraint::Flexible) {
            // Asks for a roughly square grid, 3 columns for 7 children, while the minimum stays at
            // one column.
            prefCount = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        } else {
            minCount = prefCount = ColumnCount(n);
        }
    } else {
        // In flexible mode this reads the current width, so heights are right only after the
        // widths have been set.
        int columns = ColumnCount(n);
        minCount = prefCount = constraint == Constraint::FixedRowCount ? std::max(1, constraintCount)
                                                                       : (n + columns - 1) / columns;
    }
    int a = static_cast<int>(axis);
    auto span = [&](int count) {
        return padding.Along(axis) + cellSize[a] * static_cast<float>(count) +
               spacing[a] * static_cast<float>(std::max(0, count - 1));
    };
    // The -1 means the grid has no opinion on flexible size.
    return {span(minCount), span(std::max(minCount, prefCount)), -1};
}

void GridLayoutGroup::SetLayout(RectAxis axis) {
    std::vector<RectTransform*> children = LayoutChildren();
    int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }
    int columns = ColumnCount(n);
    int rows = (n + columns - 1) / columns;
    // With fewer children than columns, only the used ones are aligned: 2 children in a 4-column
    // grid are centred as a block of 2.
    int usedColumns = std::min(columns, n);
    int a = static_cast<int>(axis);
    int count = axis == RectAxis::Horizontal ? usedColumns : rows;
    float required = cellSize[a] * static_cast<float>(count) + spacing[a] * static_cast<float>(count - 1);
    float start = StartOffset(axis, required);
    for (int i = 0; i < n; ++i) {
        // Fills row by row: with 3 columns, index 5 lands in column 2 of row 1. Each pass sets
        // only its own coordinate.
        int cell = axis == RectAxis::Horizontal ? i % columns : i / columns;
        SetChildAlongAxis(*children[static_cast<size_t>(i)], axis,
                          start + (cellSize[a] + spacing[a]) * static_cast<float>(cell), cellSize[a]);
    }
}

// --- ContentSizeFitter ---

void ContentSizeFitter::SetLayout(RectAxis axis) {
    FitMode fit = axis == RectAxis::Horizontal ? horizontalFit : verticalFit;
    RectTransform* self = GetComponent<RectTransform>();
    if (fit == FitMode::Unconstrained || !self) {
        return;
    }
    // The sizes come from this same object's components, such as a text or a layout group next to
    // the fitter.
    float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*self, axis)
                                         : LayoutUtility::GetPreferredSize(*self, axis);
    self->SetSizeWithCurrentAnchors(axis, size);
}

// --- LayoutRebuilder ---

namespace LayoutRebuilder {
namespace {

void RebuildAxis(RectTransform& rect, RectAxis axis) {
    GameObject& go = rect.GetGameObject();
    if (!go.ActiveInHierarchy()) {
        return;
    }
    // The fitter goes first because the groups divide up the size it sets. Children follow last,
    // since their own layout starts from the size their parent's group gave them.
    ui_detail::ForEachActive<ContentSizeFitter>(go, [axis](ContentSizeFitter& f) { f.SetLayout(axis); });
    ui_detail::ForEachActive<LayoutGroup>(go, [axis](LayoutGroup& g) { g.SetLayout(axis); });
    for (Transform* child : rect.GetTransform().Children()) {
        // A child without a RectTransform ends the walk there, and nothing below it is laid out.
        if (RectTransform* rt = child->GetGameObject().GetComponent<RectTransform>()) {
            RebuildAxis(*rt, axis);
        }
    }
}

} // namespace

void ForceRebuildLayoutImmediate(RectTransform& rect) {
    // Widths must be finished in the whole subtree before heights begin: the height of wrapped
    // text and the rows of a flexible grid depend on them.
    for (RectAxis axis : {RectAxis::Horizontal, RectAxis::Vertical}) {
        LayoutUtility::BeginAxisPass(axis);
        RebuildAxis(rect, axis);
        LayoutUtility::EndAxisPass();
    }
}

void MarkLayoutForRebuild(RectTransform& rect) {
    // Under a canvas this call does nothing itself; a rectangle without one is laid out at once.
    if (!rect.GetCanvas()) {
        ForceRebuildLayoutImmediate(rect);
    }
}

} // namespace LayoutRebuilder

} // namespace engine
