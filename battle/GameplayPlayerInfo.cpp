/*
 * Keeps the battle's cash and its count of killed enemies, and shows the cash as text and a
 * filling bar. Update adds up frame time and pays a tick when the interval is reached; a change of
 * the cash raises OnChangePlayerMoney, which PlayerMoneyUI uses for the text, while its own Update
 * reads the timer for the bar. Kills reach OnUnitDie through the teams' death event and are turned
 * into soft currency when asked for.
 */
#include "battle/GameplayPlayerInfo.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/GameplaySceneManager.h"
#include "battle/TeamsManager.h"
#include "battle/units/UnitBase.h"
#include "core/GameManager.h"
#include "engine/core/App.h"
#include "engine/core/Format.h"
#include "engine/data/ObjectReader.h"
#include "engine/platform/DebugFields.h"
#include "engine/ui/Graphic.h"
#include "meta/StateData.h"
#include "meta/StatesManager.h"
#include "roguelike/RoguelikeCardsHelper.h"

namespace lanefront {

void GameplayPlayerInfoData::Read(engine::ObjectReader& reader) {
    reader.Required("durationBetweenMoneyAdditions", durationBetweenMoneyAdditions);
    reader.Required("moneyToAdd", moneyToAdd);
    reader.Optional("initialMoney", initialMoney);
}

void GameplayPlayerInfoData::Validate(engine::Validator& validator) const {
    // 0 is refused for the interval but allowed for the two amounts: a battle may start with no
    // cash or produce none.
    if (durationBetweenMoneyAdditions <= 0) {
        validator.Error("durationBetweenMoneyAdditions", "must be above 0 seconds");
    }
    if (moneyToAdd < 0) {
        validator.Error("moneyToAdd", "must not be negative");
    }
    if (initialMoney < 0) {
        validator.Error("initialMoney", "must not be negative");
    }
}

void GameplayPlayerInfo::Initialize() {
    engine::DebugFields::Get().AddFloat(CASH_FACTOR_FIELD, 1.0f, 0.0f, 10.0f);
    // The counter subscribes first, so the event raised by AddInitialMoney below already reaches
    // its text.
    if (PlayerMoneyUI* ui = playerMoneyUI.Get()) {
        ui->Initialize(this);
    }
    // dieListener_ is 0 while not subscribed; the check keeps a second Initialize from counting
    // each kill twice.
    if (TeamsManager* teams = GameplaySceneManager::Teams(); teams && !dieListener_) {
        dieListener_ = teams->OnUnitDieCallback.Subscribe(this, &GameplayPlayerInfo::OnUnitDie);
    }
    AddInitialMoney();
    isAddingMoney_ = true;
}

void GameplayPlayerInfo::AddInitialMoney() {
    playerMoney_ += static_cast<float>(playerInfoData ? playerInfoData->initialMoney : 0);
    OnChangePlayerMoney(playerMoney_);
}

void GameplayPlayerInfo::RemoveMoney(float moneyToRemove) {
    // A cost that is too high is not refused: taking 50 from 30 leaves 0, so a buyer has to ask
    // HasMoneyToBuy first.
    playerMoney_ = std::clamp(playerMoney_ - moneyToRemove, 0.0f,
                              static_cast<float>(std::numeric_limits<std::int32_t>::max()));
    OnChangePlayerMoney(playerMoney_);
}

void GameplayPlayerInfo::AddMoney(float moneyToAdd) {
    playerMoney_ += moneyToAdd;
    OnChangePlayerMoney(playerMoney_);
}

float GameplayPlayerInfo::GetTimeToAddMoney() const {
    float base = TimeToAddMoney();
    float reduction = 0;
    if (const RoguelikeCardsHelperBase* cards = GameplaySceneManager::ActiveCards()) {
        // Each card takes its share of what the cards before it left.
        cards->ForEachActiveEffect<IncreaseCashProductionCardEffect>(
            [&](const IncreaseCashProductionCardEffect& card) {
                // With a base of 1 second and two cards of 20 percent, the first takes 0.2 and the
                // second 0.2 of the remaining 0.8, leaving 0.64.
                reduction += card.TimeToDecrease(base - reduction);
            });
    }
    return std::max(base - reduction, MIN_TIME_TO_ADD_MONEY);
}

int GameplayPlayerInfo::GetSoftCurrencyPerEnemiesKilled() const {
    // 0 is a valid settled amount, for a battle without kills, which is why -1 marks one that is
    // still open.
    if (settledSoftCurrency_ >= 0) {
        return settledSoftCurrency_;
    }
    GameManager* game = GameManager::Instance();
    const StatesManager* states = game ? game->StatesManager() : nullptr;
    const StateData* state = states ? states->GetFirstAvailableStateToPlay() : nullptr;
    return state ? state->SoftCurrencyPerKill() * killedEnemies_ : 0;
}

void GameplayPlayerInfo::SettleSoftCurrencyPerEnemiesKilled() {
    if (settledSoftCurrency_ < 0) {
        settledSoftCurrency_ = GetSoftCurrencyPerEnemiesKilled();
    }
}

void GameplayPlayerInfo::OnUnitDie(UnitBase* unitBase) {
    if (unitBase && unitBase->CurrentTeam() == TeamsType::Enemy) {
        ++killedEnemies_;
    }
}

void GameplayPlayerInfo::Update() {
    if (!isAddingMoney_) {
        return;
    }
    elapsedTimeToAddMoney_ += engine::App::Get().DeltaTime();
    // The interval is worked out anew each frame, so a production card that becomes active also
    // shortens the tick under way. One frame pays at most one tick.
    if (GetTimeToAddMoney() <= elapsedTimeToAddMoney_) {
        float factor = engine::DebugFields::Get().GetFloat(CASH_FACTOR_FIELD, 1.0f);
        playerMoney_ += playerInfoData ? playerInfoData->moneyToAdd * factor : 0;
        OnChangePlayerMoney(playerMoney_);
        // The overshoot is dropped: the next tick needs a whole interval.
        elapsedTimeToAddMoney_ = 0;
    }
}

void GameplayPlayerInfo::OnDestroy() {
    if (TeamsManager* teams = GameplaySceneManager::Teams(); teams && dieListener_) {
        teams->OnUnitDieCallback.Unsubscribe(dieListener_);
    }
    dieListener_ = 0;
}

std::string GameplayPlayerInfo::MoneyText(float money) {
    return engine::Format("{0}", money);
}

void PlayerMoneyUI::Initialize(GameplayPlayerInfo* playerInfo) {
    gameplayPlayerInfo_ = playerInfo;
    if (playerInfo) {
        playerInfo->OnChangePlayerMoney.Subscribe(this, &PlayerMoneyUI::SetPlayerMoney);
    }
}

void PlayerMoneyUI::SetPlayerMoney(float playerMoney) {
    if (engine::Text* text = playerMoneyText.Get()) {
        text->text = GameplayPlayerInfo::MoneyText(playerMoney);
    }
}

void PlayerMoneyUI::Update() {
    GameplayPlayerInfo* info = gameplayPlayerInfo_.Get();
    engine::Image* fill = fillInImage.Get();
    if (!info || !fill) {
        return;
    }
    float interval = info->GetTimeToAddMoney();
    float tick = interval > 0 ? info->ElapsedAddMoneyTime() / interval : 0;
    const GameplayPlayerInfoData* data = info->playerInfoData;
    // Falls back to the bare timer, which also keeps the division by cashPerBar below away from 0.
    if (cashPerBar <= 0 || !data || data->moneyToAdd <= 0) {
        fill->fillAmount = tick;
        return;
    }
    // The cash made toward the next whole bar, counting the tick under way.
    float money = info->PlayerMoney();
    // With 57 cash, 10 a bar, 4 a tick and the tick half done, 7 + 2 = 9 fills the bar to 0.9.
    // With 58 cash and the tick three quarters done, 8 + 3 = 11, which the clamp holds at a full
    // bar until the tick is paid.
    float intoBar = money - std::floor(money / cashPerBar) * cashPerBar + tick * data->moneyToAdd;
    fill->fillAmount = std::clamp(intoBar / cashPerBar, 0.0f, 1.0f);
}

void PlayerMoneyUI::OnDestroy() {
    if (GameplayPlayerInfo* info = gameplayPlayerInfo_.Get()) {
        info->OnChangePlayerMoney.UnsubscribeAll(this);
    }
}

} // namespace lanefront
