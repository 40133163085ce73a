#pragma once
// What a tap on a deploy card the cash cannot pay shows: the card shakes and a hint says how
// much cash is missing ("needs 12", counting down as cash comes in), for HINT_SECONDS or until
// the card can be paid. The card's button is not interactable
// then, so the purchase rule never sees the tap; this component, on the card's object, hears
// the same pointer events as the button does.
//
// Whether the card could be paid is read at the press, not at the click: a tap that buys the
// card makes it unaffordable in the same click, and that tap must not shake.
//
// The hint is made at run time under the card's active look, so every slot of the hand gets
// it from this one component. Both run on real time: they also play while the game is frozen.

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"
#include "engine/ui/EventSystem.h"

namespace engine {
class Text;
}

namespace lanefront {

class CardTapFeedback : public engine::Component,
                        public engine::IPointerDownHandler,
                        public engine::IPointerClickHandler {
    LF_COMPONENT(CardTapFeedback)
public:
    static constexpr const char* HINT_FORMAT = "needs {0}";
    static constexpr double SHAKE_SECONDS = 0.3;
    static constexpr float SHAKE_UNITS = 14; // layout units the card swings to each side
    static constexpr double HINT_SECONDS = 1.2;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerClick(engine::PointerEventData& e) override;

    // The missing cash of the card now (0 when it can be paid or shows no unit).
    int MissingCash() const;
    // Shakes the card and shows the hint (what an unaffordable tap does).
    void ShowCannotPay();
    bool IsHintShown() const;
    const engine::Text* Hint() const { return hint_.Get(); }

private:
    engine::Coroutine Shake();
    engine::Coroutine HideHintLater();

    bool unaffordableAtPress_ = false;
    engine::Ref<engine::Text> hint_;
    engine::CoroutineHandle shake_{}, hide_{};
};

} // namespace lanefront
