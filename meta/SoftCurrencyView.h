#pragma once
// A small counter of the player's soft currency that follows every change of it; a presentation
// effect (a coin reaching it) may show an amount ahead of the saved one.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace lanefront {

class SoftCurrencyView : public engine::Component {
    LF_COMPONENT(SoftCurrencyView)
public:
    engine::Ref<engine::Text> quantityText;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void SetCurrencyText();
    void ForceCurrencyText(int value);

private:
    void Unsubscribe();

    engine::ListenerId listener_ = 0;
    bool retryNextFrame_ = false; // the database was not there yet
};

} // namespace lanefront
