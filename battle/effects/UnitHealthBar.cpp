#include "battle/effects/UnitHealthBar.h"

#include "battle/units/UnitBase.h"
#include "engine/core/GameObject.h"

namespace lanefront {

void UnitHealthBar::Start() {
    // A unit hurt before its bar's first frame keeps the bar it was shown.
    if (barContainer && !hurt_) {
        barContainer->SetActive(false);
    }
}

void UnitHealthBar::SetBarValue(const UnitBase& unit) {
    SetMaxValue(unit.CurrentStats.MaxHealth);
    SetCurrentValue(unit.CurrentStats.CurrentHealth);
}

void UnitHealthBar::OnGetHit(const UnitBase& unit) {
    hurt_ = true;
    if (barContainer) {
        barContainer->SetActive(true);
    }
    SetCurrentValue(unit.CurrentStats.CurrentHealth);
}

bool UnitHealthBar::IsShown() const {
    return barContainer && barContainer->ActiveInHierarchy();
}

} // namespace lanefront
