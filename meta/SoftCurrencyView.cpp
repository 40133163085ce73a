/*
 * Shows the saved soft currency as a number and redraws it on the database's update event. The
 * subscription is made on enable and dropped on disable or destroy.
 */
#include "meta/SoftCurrencyView.h"

#include "engine/ui/Graphic.h"
#include "persistence/PlayerDataBase.h"

namespace lanefront {

void SoftCurrencyView::OnEnable() {
    SetCurrencyText();
    // Testing listener_ keeps a repeated enable from subscribing twice and losing the first id.
    if (PlayerDataBase* db = PlayerDataBase::Instance(); db && !listener_) {
        listener_ = db->OnUpdateSoftCurrency.Subscribe([this] { SetCurrencyText(); });
    }
}

void SoftCurrencyView::OnDisable() {
    Unsubscribe();
}

void SoftCurrencyView::OnDestroy() {
    Unsubscribe();
}

void SoftCurrencyView::Unsubscribe() {
    if (PlayerDataBase* db = PlayerDataBase::Instance(); db && listener_) {
        db->OnUpdateSoftCurrency.Unsubscribe(listener_);
    }
    // Zero stands for no subscription, so a second call, as when OnDestroy follows OnDisable, does
    // nothing.
    listener_ = 0;
}

void SoftCurrencyView::Update() {
    if (retryNextFrame_) {
        SetCurrencyText();
    }
}

void SoftCurrencyView::SetCurrencyText() {
    PlayerDataBase* db = PlayerDataBase::Instance();
    // The first call that finds the database clears the flag and so ends the retries in Update.
    retryNextFrame_ = db == nullptr;
    if (db) {
        ForceCurrencyText(db->GetItemAmount(ItemKey::SoftCurrency));
    }
}

void SoftCurrencyView::ForceCurrencyText(int value) {
    if (engine::Text* text = quantityText.Get()) {
        text->text = std::to_string(value);
    }
}

} // namespace lanefront
