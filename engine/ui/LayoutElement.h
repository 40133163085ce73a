#pragma once
// What an element asks of the layout: minimum, preferred and flexible sizes per axis.
//
// Several components of one object may answer (a text, a layout group, a LayoutElement); a
// negative value means "no opinion", the highest priority with an opinion wins and equal
// priorities take the largest value.

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float MinSize(RectAxis axis) const = 0;
    virtual float PreferredSize(RectAxis axis) const = 0;
    virtual float FlexibleSize(RectAxis axis) const = 0;
    virtual int LayoutPriority() const { return 0; }
    // All three at once (a layout group works them out together).
    virtual void LayoutInputs(RectAxis axis, float& min, float& preferred, float& flexible) const {
        min = MinSize(axis);
        preferred = PreferredSize(axis);
        flexible = FlexibleSize(axis);
    }
};

// Authored overrides of an element's sizes; -1 leaves a value to the other components.
class LayoutElement : public Component, public ILayoutElement {
    LF_COMPONENT(LayoutElement)
public:
    bool ignoreLayout = false; // a layout group leaves this child where it is
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    float MinSize(RectAxis axis) const override {
        return axis == RectAxis::Horizontal ? minWidth : minHeight;
    }
    float PreferredSize(RectAxis axis) const override {
        return axis == RectAxis::Horizontal ? preferredWidth : preferredHeight;
    }
    float FlexibleSize(RectAxis axis) const override {
        return axis == RectAxis::Horizontal ? flexibleWidth : flexibleHeight;
    }
    int LayoutPriority() const override { return layoutPriority; }
};

namespace LayoutUtility {
float GetMinSize(const RectTransform& rect, RectAxis axis);
// Never below the minimum.
float GetPreferredSize(const RectTransform& rect, RectAxis axis);
float GetFlexibleSize(const RectTransform& rect, RectAxis axis);
// An active child that no enabled LayoutElement asks to be ignored.
bool TakesPartInLayout(const RectTransform& rect);
// Internal to the rebuilder: remember inputs on one axis while it is laid out.
void BeginAxisPass(RectAxis axis);
void EndAxisPass();
} // namespace LayoutUtility

} // namespace engine
