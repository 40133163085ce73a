/*
 * Answers a tap on a card that costs more than the player's cash with a shake and a countdown
 * hint. OnPointerDown records whether the card was unaffordable, and OnPointerClick acts on that
 * record through ShowCannotPay. That builds the hint on first use, then starts one coroutine for
 * the shake and one that updates and hides the hint. MissingCash is shared by the press test, the
 * text and the hiding, so they agree on when the card can be paid.
 */
#include "battle/CardTapFeedback.h"

#include <cmath>

#include "battle/GameplayPlayerInfo.h"
#include "battle/GameplaySceneManager.h"
#include "battle/InGameCardManager.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace lanefront {

namespace {
// Without a battle the cash counts as 0, so a card then misses its full cost.
float Cash() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    GameplayPlayerInfo* info = battle ? battle->GameplayPlayerInfo() : nullptr;
    return info ? info->PlayerMoney() : 0.0f;
}
} // namespace

int CardTapFeedback::MissingCash() const {
    const InGameUnitCard* card = GetGameObject().GetComponent<InGameUnitCard>();
    if (!card || !card->IsActive()) {
        return 0;
    }
    float missing = static_cast<float>(card->GetUnitCost()) - Cash();
    // Rounded up, so the hint does not promise too little: a cost of 50 with 37.4 cash misses 12.6
    // and shows 13.
    return missing > 0 ? static_cast<int>(std::ceil(missing)) : 0;
}

void CardTapFeedback::OnPointerDown(engine::PointerEventData&) {
    const InGameUnitCard* card = GetGameObject().GetComponent<InGameUnitCard>();
    // The button can be off for other reasons than cash, so both tests are needed before a tap
    // counts as unaffordable.
    unaffordableAtPress_ = card && card->IsActive() && card->cardButton &&
                           !card->cardButton->IsInteractable() && MissingCash() > 0;
}

void CardTapFeedback::OnPointerClick(engine::PointerEventData&) {
    if (unaffordableAtPress_) {
        ShowCannotPay();
    }
    // A press that never becomes a click leaves the flag set, but the next press overwrites it.
    unaffordableAtPress_ = false;
}

bool CardTapFeedback::IsHintShown() const {
    return hint_ && hint_->GetGameObject().ActiveInHierarchy();
}

void CardTapFeedback::ShowCannotPay() {
    InGameUnitCard* card = GetGameObject().GetComponent<InGameUnitCard>();
    if (!card || !card->activeContainer) {
        return;
    }
    if (!hint_) {
        auto* parent = card->activeContainer->GetComponent<engine::RectTransform>();
        engine::RectTransform& rect = engine::CreateUiObject(engine::App::Get(), "NeedsHint", parent);
        rect.SetAnchors({0, 0.5f}, {1, 0.5f});
        rect.SetSizeDelta({0, 64});
        rect.SetAnchoredPosition({0, 10});
        engine::GameObject& go = rect.GetGameObject();
        go.AddComponent<engine::Image>().color = engine::Color{0.08f, 0.1f, 0.16f, 0.9f};
        auto& label = engine::CreateUiObject(engine::App::Get(), "Label", &rect);
        label.SetAnchors({0, 0}, {1, 1});
        label.SetSizeDelta({0, 0});
        engine::Text& text = label.GetGameObject().AddComponent<engine::Text>();
        text.fontSize = 40;
        text.alignment = engine::TextAlign::MiddleCenter;
        text.wrap = false;
        text.color = engine::Color{1, 0.84f, 0.29f, 1};
        // Neither label nor plate takes pointer events, or the hint would catch the next tap meant
        // for the card under it.
        text.raycastTarget = false;
        go.GetComponent<engine::Image>()->raycastTarget = false;
        hint_ = &text;
    }
    hint_->text = engine::Format(HINT_FORMAT, MissingCash());
    // The label's parent is the plate, so switching the parent shows or hides both together.
    hint_->GetTransform().GetParent()->GetGameObject().SetActive(true);
    // A second tap restarts both effects. Left running, the old shake would write the same
    // position as the new one, and the old countdown would hide the hint early.
    if (shake_) {
        StopCoroutine(shake_);
    }
    if (hide_) {
        StopCoroutine(hide_);
    }
    shake_ = StartCoroutine(Shake());
    hide_ = StartCoroutine(HideHintLater());
}

engine::Coroutine CardTapFeedback::Shake() {
    InGameUnitCard* card = GetGameObject().GetComponent<InGameUnitCard>();
    auto* rect = card && card->activeContainer ? card->activeContainer->GetComponent<engine::RectTransform>()
                                               : nullptr;
    if (!rect) {
        co_return;
    }
    // A fixed rest position, not the current one: a shake stopped in mid-swing would otherwise
    // leave the card off its place for good.
    const engine::Vector2 rest{0, 0}; // the active look fills its slot
    double started = engine::Time::RealTime();
    for (double t = 0; t < SHAKE_SECONDS; t = engine::Time::RealTime() - started) {
        // The swing shrinks evenly to nothing: halfway, at 0.15 seconds, fade is 0.5 and the reach
        // is 7 units instead of 14.
        auto fade = static_cast<float>(1 - t / SHAKE_SECONDS);
        rect->SetAnchoredPosition(
            {rest.x + SHAKE_UNITS * fade * std::sin(static_cast<float>(t) * 60.0f), rest.y});
        co_await engine::NextFrame{};
    }
    rect->SetAnchoredPosition(rest);
}

// The hint counts down with the cash, and goes as soon as the card can be paid.
engine::Coroutine CardTapFeedback::HideHintLater() {
    double started = engine::Time::RealTime();
    // hint_ is tested again each frame because the label can be destroyed while the coroutine
    // waits.
    while (hint_ && engine::Time::RealTime() - started < HINT_SECONDS && MissingCash() > 0) {
        hint_->text = engine::Format(HINT_FORMAT, MissingCash());
        co_await engine::NextFrame{};
    }
    if (hint_) {
        hint_->GetTransform().GetParent()->GetGameObject().SetActive(false);
    }
}

} // namespace lanefront
