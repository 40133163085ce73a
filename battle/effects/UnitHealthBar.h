#pragma once
// The bar over a unit: hidden until the unit is first hurt.

#include "battle/effects/FillInBarBase.h"

namespace engine {
class GameObject;
}

namespace lanefront {

class UnitBase;

class UnitHealthBar : public FillInBarBase {
    LF_COMPONENT(UnitHealthBar)
public:
    engine::Ref<engine::GameObject> barContainer; // the visible bar

    void SetBarValue(const UnitBase& unit);
    void OnGetHit(const UnitBase& unit);
    bool IsShown() const;

    void Start() override;

protected:
    bool IsVisible() const override { return IsShown(); }

private:
    bool hurt_ = false;
};

} // namespace lanefront
