#include "roguelike/RoguelikeCardsSelectorUI.h"

#include <string>

#include "battle/GameplaySceneManager.h"
#include "catalog/UnitInfo.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "roguelike/RoguelikeManager.h"
#include "roguelike/cards/CardEffects.h"

namespace lanefront {

namespace {
RoguelikeManager* Manager() {
    GameplaySceneManager* battle = GameplaySceneManager::Instance();
    return battle ? battle->RogueLikeManager() : nullptr;
}
void SetShown(engine::GameObject* object, bool shown) {
    if (object) {
        object->SetActive(shown);
    }
}
} // namespace

// [SECTION] RoguelikeCardView

engine::Button* RoguelikeCardView::ButtonView() const {
    return selectCardButton.Get();
}

void RoguelikeCardView::Start() {
    // Listener id 0 means not subscribed. The check keeps a repeated Start from subscribing twice,
    // which would run OnTap twice for one click.
    if (engine::Button* button = selectCardButton.Get(); button && !clickListener_) {
        clickListener_ = button->onClick.Subscribe([this] { OnTap(); });
    }
}

void RoguelikeCardView::OnDestroy() {
    // The click handler captures this view, so the button must drop it before the view is gone.
    if (engine::Button* button = selectCardButton.Get(); button && clickListener_) {
        button->onClick.Unsubscribe(clickListener_);
    }
    clickListener_ = 0;
}

void RoguelikeCardView::SetupCard(CardEffectBase* cardEffect) {
    // Cleared first and set again last, so the view answers no tap unless it was filled. A null
    // card leaves the old pictures and text in place but cannot be chosen.
    currentCard_ = nullptr;
    if (!cardEffect) {
        return;
    }
    SetIcons(*cardEffect);
    SetTags(*cardEffect);
    if (engine::Text* text = descriptionText.Get()) {
        text->text = cardEffect->CardDescription();
    }
    if (engine::Text* text = quantityAffect.Get()) {
        text->text = cardEffect->GetAmountToChangeText();
    }
    currentCard_ = cardEffect;
}

void RoguelikeCardView::SetIcons(const CardEffectBase& card) {
    const engine::Sprite* icon = card.CardData->cardIcon.empty()
                                     ? nullptr
                                     : engine::SpriteRegistry::Get().Find(card.CardData->cardIcon);
    if (engine::Image* image = mainIconImage.Get()) {
        image->sprite = icon;
        image->GetGameObject().SetActive(icon != nullptr);
    }
    std::optional<std::vector<UnitClass>> classes = card.AffectedClasses();
    const engine::Sprite* portrait = nullptr;
    if (classes && classes->size() == 1 && classes->front() != UnitClass::NONE) {
        const UnitsDataManager* units = GameManager::CurrentUnits();
        std::string name = units ? units->GetUnitSprite(classes->front()) : std::string();
        portrait = name.empty() ? nullptr : engine::SpriteRegistry::Get().Find(name);
        if (!portrait) {
            portrait = engine::SpriteRegistry::Get().Find("circle"); // portraits need a window
        }
    }
    if (engine::Image* image = affectUnitIconImage.Get()) {
        image->sprite = portrait;
        image->GetGameObject().SetActive(portrait != nullptr);
    }
}

void RoguelikeCardView::SetTags(const CardEffectBase& card) {
    std::optional<std::vector<UnitClass>> classes = card.AffectedClasses();
    bool none = !classes || classes->empty();
    bool one = !none && classes->size() == 1 && classes->front() != UnitClass::NONE;
    SetShown(oneUnitTagObject.Get(), one);
    SetShown(allUnitsTagObject.Get(), !none && !one);
    if (one) {
        const UnitsDataManager* units = GameManager::CurrentUnits();
        const AvailableUnitsData* catalog = units ? units->AvailableUnitsData() : nullptr;
        const UnitInfo* info = catalog ? catalog->GetUnit(classes->front()) : nullptr;
        if (engine::Text* text = affectedUnitText.Get()) {
            text->text =
                info ? info->VisualInfo().unitName : std::string(engine::EnumToString(classes->front()));
        }
        // The tag's size follows the new name at once.
        if (auto* rect =
                oneUnitTagObject ? oneUnitTagObject->GetComponent<engine::RectTransform>() : nullptr) {
            engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        }
    }
}

void RoguelikeCardView::OnTap() {
    RoguelikeManager* manager = Manager();
    RoguelikeCardsHelperBase* cards = manager ? manager->CardsHelper() : nullptr;
    if (cards && currentCard_) {
        // Closing the screen can show the next queued offer at once and put a new card into this
        // view. The field is therefore emptied before the call; emptying it afterwards would wipe
        // the new card.
        CardEffectBase* card = currentCard_;
        currentCard_ = nullptr; // a second tap before the screen hides does nothing
        cards->OnSelectCard(card);
    }
}

// [SECTION] RoguelikeCardsSelectorUI

void RoguelikeCardsSelectorUI::Start() {
    engine::Input& input = engine::Input::Get();
    for (int i = 0; i < KEYED_VIEWS; ++i) {
        // The handler holds a Ref and not a bare pointer, so it can tell when the selector no
        // longer exists.
        engine::Ref<RoguelikeCardsSelectorUI> self(this);
        // Keys count from 1 and views from 0: key "1" taps cardViews[0]. With only two views, key
        // "3" fails the size check and does nothing.
        keyBindings_.push_back(input.BindKey(std::to_string(i + 1), [self, i] {
            RoguelikeCardsSelectorUI* selector = self.Get();
            engine::EventSystem* events = engine::EventSystem::Current();
            if (!selector || !events || !selector->GetGameObject().ActiveInHierarchy() ||
                i >= static_cast<int>(selector->cardViews.size())) {
                return;
            }
            RoguelikeCardView* view = selector->cardViews[static_cast<size_t>(i)].Get();
            engine::Button* button = view ? view->ButtonView() : nullptr;
            // Views hidden by ShowUI ignore their key. The tap is queued on the button's
            // rectangle, so a key takes the same path as a finger and does not call OnTap itself.
            if (button && view->GetGameObject().ActiveInHierarchy()) {
                if (auto* rect = button->GetGameObject().GetComponent<engine::RectTransform>()) {
                    events->QueueTap(*rect);
                }
            }
        }));
    }
}

void RoguelikeCardsSelectorUI::OnDestroy() {
    engine::Input& input = engine::Input::Get();
    // The bindings live in the shared input object and would stay there after this component is
    // gone.
    for (std::uint64_t binding : keyBindings_) {
        input.UnbindKey(binding);
    }
    keyBindings_.clear();
}

void RoguelikeCardsSelectorUI::ShowUI() {
    GetGameObject().SetActive(true);
    // All views are hidden first, so an offer of two cards on three views does not leave an old
    // card in the third.
    for (const engine::Ref<RoguelikeCardView>& view : cardViews) {
        if (view) {
            view->GetGameObject().SetActive(false);
        }
    }
    RoguelikeManager* manager = Manager();
    RoguelikeCardsHelperBase* cards = manager ? manager->CardsHelper() : nullptr;
    if (!cards) {
        return;
    }
    // Stops at the shorter of the two lists: cards beyond the last view are not shown. Each view
    // is filled before it is activated.
    for (size_t i = 0; i < cards->EffectsOnPullList.size() && i < cardViews.size(); ++i) {
        if (RoguelikeCardView* view = cardViews[i].Get()) {
            view->SetupCard(cards->EffectsOnPullList[i].get());
            view->GetGameObject().SetActive(true);
        }
    }
}

void RoguelikeCardsSelectorUI::HideUI() {
    GetGameObject().SetActive(false);
}

// [SECTION] ExperienceBarUI

void ExperienceBarUI::Initialize(RoguelikeExperienceHelper& experience) {
    // Drops an earlier helper first, so a second call does not leave a listener behind on it.
    Detach();
    experience_ = &experience;
    // The event fires only when experience is added, so the starting value is drawn by hand.
    OnUpdateXP(experience.CurrentXp());
    xpListener_ = experience.OnUpdateXP.Subscribe([this](std::int32_t xp) { OnUpdateXP(xp); });
}

// Ignores the number passed and reads the helper, because the threshold changes with the level
// too. Going from 12 of 10 to the next level, with a threshold of 20, the text becomes "2/20".
void ExperienceBarUI::OnUpdateXP(std::int32_t) {
    if (!experience_) {
        return;
    }
    std::int32_t needed = experience_->CurrentLevelData().neededXp;
    SetMaxValue(static_cast<float>(needed));
    SetCurrentValue(static_cast<float>(experience_->CurrentXp()));
    if (engine::Text* text = xpQuantityText.Get()) {
        text->text = engine::Format(XP_QUANTITY_FORMAT, experience_->CurrentXp(), needed);
    }
}

// A second call finds both fields cleared and does nothing, so the manager and OnDestroy can both
// call it in either order.
void ExperienceBarUI::Detach() {
    if (experience_ && xpListener_) {
        experience_->OnUpdateXP.Unsubscribe(xpListener_);
    }
    experience_ = nullptr;
    xpListener_ = 0;
}

void ExperienceBarUI::OnDestroy() {
    Detach();
}

} // namespace lanefront
