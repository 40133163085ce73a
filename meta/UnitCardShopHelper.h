#pragma once
// The card shop of the unit tab: buy buttons that turn soft currency into copies of the kinds
// the player owns (one kind drawn at random per card), and the panel that lays out the cards
// drawn by the last purchase, reusing the card objects of earlier ones.

#include <vector>

#include "core/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "meta/UnitsMenuManager.h"
#include "persistence/DatabaseDataClass.h"

namespace engine {
class Button;
class Image;
class ObjectTemplate;
class RectTransform;
class Sprite;
class Text;
} // namespace engine

namespace lanefront {

class CardResultView;
class CardsResultContainer;

class UnitCardShopHelper {
public:
    explicit UnitCardShopHelper(CardsResultContainer* container) : cardsResultContainer(container) {}

    S_ItemAmount GetCardsPrice(int quantity) const;
    // Whether the player can pay for `quantity` cards: the price of all of them, not of one.
    bool CanBuyCards(int quantity) const;
    void BuyCards(int quantity);

    CardsResultContainer* cardsResultContainer = nullptr;

private:
    std::vector<S_ItemAmount> AddCopies(int quantity);
};

class BuyUnitCopiesButtonView : public engine::Component {
    LF_COMPONENT(BuyUnitCopiesButtonView)
public:
    static constexpr const char* TITLE_FORMAT = "Get Card x{0}";

    std::int32_t quantityToBuy = 1;
    engine::Ref<engine::Text> cardTitleText;
    engine::Ref<engine::Text> currencyQuantityText;
    engine::Ref<engine::Button> buyButton;
    engine::Ref<engine::Image> cardBackgroundImage;
    ImageLook ableToBuyBackgroundSprite;
    ImageLook unableToBuyBackgroundSprite;

    UnitCardShopHelper* CardShopHelper() const;

    void Initialize();
    void UpdateView();

private:
    void OnClickOnBuyButton();
};

class CardResultView : public engine::Component {
    LF_COMPONENT(CardResultView)
public:
    engine::Ref<engine::Image> unitImage;
    engine::Ref<engine::Image> rarityImage;
    engine::Ref<engine::Text> unitNameText;
    ImageLook normalRaritySprite;
    ImageLook rareRaritySprite;
    engine::Color rareColor = engine::Color::White();
    engine::Color normalColor = engine::Color::White();

    void SetupCard(UnitClass unitClass, UnitRarity unitRarity);
};

class CardsResultContainer : public engine::Component {
    LF_COMPONENT(CardsResultContainer)
public:
    engine::Ref<engine::Transform> cardsContainer;
    const engine::ObjectTemplate* cardResultTemplate = nullptr;
    engine::Ref<engine::Button> closeButton;
    std::vector<engine::Ref<BuyUnitCopiesButtonView>> buyUnitCopiesButtons;
    std::vector<engine::Ref<CardResultView>> instantiatedCardResults;

    void Start() override;
    void ShowResult(const std::vector<S_ItemAmount>& results);
    bool IsShown() const;
    void Close();

private:
    void ShowCards(const std::vector<S_ItemAmount>& results);
    CardResultView* GetNewView();
    void DisableAllCards();
    void UpdateButtons();
    // Its own buttons, once: their titles, prices and taps.
    void SetUpButtons();
    bool started_ = false;
};

} // namespace lanefront
