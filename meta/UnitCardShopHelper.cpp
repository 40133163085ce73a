#include "meta/UnitCardShopHelper.h"

#include "catalog/UnitInfo.h"
#include "catalog/UnitsDataManager.h"
#include "core/GameManager.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/data/EnumNames.h"
#include "engine/random/Random.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

// [SECTION] UnitCardShopHelper

S_ItemAmount UnitCardShopHelper::GetCardsPrice(int quantity) const {
    const UnitsDataManager* units = GameManager::CurrentUnits();
    S_ItemAmount each = units ? units->UnitCardPrice() : S_ItemAmount{ItemKey::SoftCurrency, 0};
    std::int64_t total = std::int64_t{quantity} * each.Amount;
    return {each.Key, static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX))};
}

bool UnitCardShopHelper::CanBuyCards(int quantity) const {
    PlayerDataBase* db = PlayerDataBase::Instance();
    // A quantity of zero or less is refused here, because its price would be zero or negative and
    // the balance test below would pass.
    if (!db || quantity <= 0) {
        return false;
    }
    S_ItemAmount price = GetCardsPrice(quantity);
    return db->GetItemAmount(price.Key) >= price.Amount;
}

void UnitCardShopHelper::BuyCards(int quantity) {
    PlayerDataBase* db = PlayerDataBase::Instance();
    if (!db) {
        return;
    }
    S_ItemAmount price = GetCardsPrice(quantity);
    db->RemoveItem(price);
    std::vector<S_ItemAmount> results = AddCopies(quantity);
    if (cardsResultContainer) {
        cardsResultContainer->ShowResult(results);
    }
    if (UnitsMenuManager* menu = MainMenuSceneManager::CurrentUnitsMenu()) {
        if (UnitsTabUI* tab = menu->Tab()) {
            tab->UpdateViews();
        }
        std::vector<UnitClass> kinds;
        const UnitsDataManager* units = GameManager::CurrentUnits();
        for (const S_ItemAmount& card : results) {
            kinds.push_back(units ? units->GetUnitByItem(card.Key) : UnitClass::NONE);
        }
        menu->OnCardsBought(quantity, price, kinds);
    }
}

std::vector<S_ItemAmount> UnitCardShopHelper::AddCopies(int quantity) {
    std::vector<S_ItemAmount> results;
    PlayerDataBase* db = PlayerDataBase::Instance();
    const UnitsDataManager* units = GameManager::CurrentUnits();
    const AvailableUnitsData* catalog = units ? units->AvailableUnitsData() : nullptr;
    if (!db || !catalog) {
        return results;
    }
    // A copy of the list: AddItem saves, and nothing here may change what is owned meanwhile.
    const std::vector<UnitSaveData> owned = db->UnlockedUnits();
    if (owned.empty()) {
        return results;
    }
    for (int i = 0; i < quantity; ++i) {
        int index = engine::Random::Range(0, static_cast<int>(owned.size()));
        const UnitLevels* levels = catalog->GetUnitLevels(owned[static_cast<size_t>(index)].UnitClass);
        if (!levels) {
            continue;
        }
        S_ItemAmount card{levels->ItemCopyKey(), 1};
        results.push_back(card);
        db->AddItem(card);
    }
    return results;
}

// [SECTION] BuyUnitCopiesButtonView

UnitCardShopHelper* BuyUnitCopiesButtonView::CardShopHelper() const {
    UnitsMenuManager* menu = MainMenuSceneManager::CurrentUnitsMenu();
    return menu ? menu->UnitCardShopHelper() : nullptr;
}

// Call once per button: every call subscribes the tap handler again, and a doubled handler would
// try to buy twice per tap. The title and price are written only here, so a later change of
// quantityToBuy would not show; UpdateView refreshes just the background.
void BuyUnitCopiesButtonView::Initialize() {
    if (cardTitleText) {
        cardTitleText->text = engine::Format(TITLE_FORMAT, quantityToBuy);
    }
    if (UnitCardShopHelper* shop = CardShopHelper(); shop && currencyQuantityText) {
        currencyQuantityText->text = std::to_string(shop->GetCardsPrice(quantityToBuy).Amount);
    }
    if (buyButton) {
        buyButton->onClick.Subscribe(this, &BuyUnitCopiesButtonView::OnClickOnBuyButton);
    }
    UpdateView();
}

void BuyUnitCopiesButtonView::UpdateView() {
    UnitCardShopHelper* shop = CardShopHelper();
    bool affordable = shop && shop->CanBuyCards(quantityToBuy);
    (affordable ? ableToBuyBackgroundSprite : unableToBuyBackgroundSprite).ApplyTo(cardBackgroundImage.Get());
}

// The balance is tested again at the tap, because an unaffordable button changes only its
// background and still accepts taps, and that background is only as fresh as the last UpdateView.
void BuyUnitCopiesButtonView::OnClickOnBuyButton() {
    UnitCardShopHelper* shop = CardShopHelper();
    if (shop && shop->CanBuyCards(quantityToBuy)) {
        shop->BuyCards(quantityToBuy);
    }
}

// [SECTION] CardResultView

void CardResultView::SetupCard(UnitClass unitClass, UnitRarity unitRarity) {
    if (unitNameText) {
        unitNameText->text = std::string(engine::EnumToString(unitClass));
        unitNameText->color = unitRarity == UnitRarity::Rare     ? rareColor
                              : unitRarity == UnitRarity::Normal ? normalColor
                                                                 : engine::Color::White();
    }
    if (rarityImage) {
        if (unitRarity == UnitRarity::Rare) {
            rareRaritySprite.ApplyTo(rarityImage.Get());
        } else if (unitRarity == UnitRarity::Normal) {
            normalRaritySprite.ApplyTo(rarityImage.Get());
        } else {
            rarityImage->sprite = nullptr;
        }
    }
    const UnitsDataManager* units = GameManager::CurrentUnits();
    if (unitImage && units) {
        if (const engine::Sprite* sprite =
                engine::SpriteRegistry::Get().Find(units->GetUnitSprite(unitClass))) {
            unitImage->sprite = sprite;
        }
    }
}

// [SECTION] CardsResultContainer

void CardsResultContainer::Start() {
    SetUpButtons();
}

// Reached from both Start and ShowResult, whichever comes first. The flag lets the work run once,
// so that neither Close nor the buy handlers are subscribed twice.
void CardsResultContainer::SetUpButtons() {
    if (started_) {
        return;
    }
    started_ = true;
    if (closeButton) {
        closeButton->onClick.Subscribe(this, &CardsResultContainer::Close);
    }
    for (const engine::Ref<BuyUnitCopiesButtonView>& button : buyUnitCopiesButtons) {
        if (button) {
            button->Initialize();
        }
    }
}

// The panel is hidden while it is refilled. All old cards are switched off first, so a purchase of
// 1 card after one of 5 does not leave four earlier cards on show.
void CardsResultContainer::ShowResult(const std::vector<S_ItemAmount>& results) {
    GetGameObject().SetActive(false);
    DisableAllCards();
    ShowCards(results);
    UpdateButtons();
    GetGameObject().SetActive(true);
    // Right after it is first shown, not a frame later: its buttons would read "0" until then.
    SetUpButtons();
}

void CardsResultContainer::ShowCards(const std::vector<S_ItemAmount>& results) {
    const UnitsDataManager* units = GameManager::CurrentUnits();
    for (size_t i = 0; i < results.size(); ++i) {
        CardResultView* card =
            i < instantiatedCardResults.size() ? instantiatedCardResults[i].Get() : GetNewView();
        if (!card) {
            continue;
        }
        UnitClass kind = units ? units->GetUnitByItem(results[i].Key) : UnitClass::NONE;
        card->SetupCard(kind, units ? units->GetUnitRarity(kind) : UnitRarity::Rare);
        card->GetGameObject().SetActive(true);
    }
}

CardResultView* CardsResultContainer::GetNewView() {
    if (!cardResultTemplate || !cardsContainer) {
        return nullptr;
    }
    engine::GameObject& clone =
        engine::App::Get().Instantiate(cardResultTemplate->Root(), cardsContainer.Get());
    CardResultView* view = clone.GetComponent<CardResultView>();
    if (view) {
        instantiatedCardResults.emplace_back(view);
    }
    return view;
}

void CardsResultContainer::DisableAllCards() {
    for (const engine::Ref<CardResultView>& card : instantiatedCardResults) {
        if (card) {
            card->GetGameObject().SetActive(false);
        }
    }
}

void CardsResultContainer::UpdateButtons() {
    for (const engine::Ref<BuyUnitCopiesButtonView>& button : buyUnitCopiesButtons) {
        if (button) {
            button->UpdateView();
        }
    }
}

void CardsResultContainer::Close() {
    GetGameObject().SetActive(false);
}

bool CardsResultContainer::IsShown() const {
    return GetGameObject().ActiveInHierarchy();
}

} // namespace lanefront
