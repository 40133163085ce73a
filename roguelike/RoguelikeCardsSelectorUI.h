#pragma once
// The two pieces of battle screen that belong to the roguelike run: the choice screen, whose card
// views show the current offer and report the tapped card, and the experience bar. Their layout
// is authored in the battle scene; these components fill what they show.

#include <cstdint>
#include <vector>

#include "battle/effects/FillInBarBase.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine

namespace lanefront {

class CardEffectBase;
class RoguelikeExperienceHelper;

// One card slot of the choice screen.
class RoguelikeCardView : public engine::Component {
    LF_COMPONENT(RoguelikeCardView)
public:
    engine::Ref<engine::Image> mainIconImage;
    engine::Ref<engine::Image> affectUnitIconImage;
    engine::Ref<engine::Text> quantityAffect;
    engine::Ref<engine::Text> descriptionText;
    engine::Ref<engine::Button> selectCardButton;
    engine::Ref<engine::GameObject> oneUnitTagObject;
    engine::Ref<engine::Text> affectedUnitText;
    engine::Ref<engine::GameObject> allUnitsTagObject;

    engine::Button* ButtonView() const;
    CardEffectBase* CurrentCard() const { return currentCard_; }

    // Overwrites every field the view shows.
    void SetupCard(CardEffectBase* cardEffect);

    void Start() override;
    void OnDestroy() override;

private:
    void SetIcons(const CardEffectBase& card);
    void SetTags(const CardEffectBase& card);
    void OnTap();

    CardEffectBase* currentCard_ = nullptr; // owned by the offer it was shown from
    engine::ListenerId clickListener_ = 0;
};

class RoguelikeCardsSelectorUI : public engine::Component {
    LF_COMPONENT(RoguelikeCardsSelectorUI)
public:
    // In a window the keys 1 to 3 tap the first three views, as a finger would.
    static constexpr int KEYED_VIEWS = 3;

    std::vector<engine::Ref<RoguelikeCardView>> cardViews; // screen order

    void ShowUI();
    void HideUI();

    void Start() override;
    void OnDestroy() override;

private:
    std::vector<std::uint64_t> keyBindings_;
};

class ExperienceBarUI : public FillInBarBase {
    LF_COMPONENT(ExperienceBarUI)
public:
    static constexpr const char* XP_QUANTITY_FORMAT = "{0}/{1}";
    engine::Ref<engine::Text> xpQuantityText;

    void Initialize(RoguelikeExperienceHelper& experience);
    void OnUpdateXP(std::int32_t currentXp);
    // Lets go of the helper before it goes (the manager calls it when the battle ends).
    void Detach();
    void OnDestroy() override;

private:
    RoguelikeExperienceHelper* experience_ = nullptr;
    engine::ListenerId xpListener_ = 0;
};

} // namespace lanefront
