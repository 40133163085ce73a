#pragma once
// The battle's cash: an authored start amount that grows on a production timer (production
// cards shorten it), spent on deploy cards; and the count of enemies killed, which is what the
// battle earns in soft currency.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/DataAsset.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace lanefront {

class PlayerMoneyUI;
class UnitBase;

// "Money Data"
class GameplayPlayerInfoData : public engine::DataAsset {
public:
    void Read(engine::ObjectReader& reader) override;
    void Validate(engine::Validator& validator) const override;

    float durationBetweenMoneyAdditions = 1; // seconds: the base production interval
    float moneyToAdd = 1;                    // cash per production tick
    int initialMoney = 50;                   // cash at the start of the battle
};

class GameplayPlayerInfo : public engine::Component {
    LF_COMPONENT(GameplayPlayerInfo)
public:
    // Developer panel: each production tick pays its cash times this.
    static constexpr const char* CASH_FACTOR_FIELD = "Cash per second factor";
    // Production cards can shorten the interval this far and no further.
    static constexpr float MIN_TIME_TO_ADD_MONEY = 0.1f; // seconds

    const GameplayPlayerInfoData* playerInfoData = nullptr;
    engine::Ref<PlayerMoneyUI> playerMoneyUI;

    float PlayerMoney() const { return playerMoney_; }
    float ElapsedAddMoneyTime() const { return elapsedTimeToAddMoney_; }
    int KilledEnemies() const { return killedEnemies_; }
    float TimeToAddMoney() const {
        return playerInfoData ? playerInfoData->durationBetweenMoneyAdditions : 0;
    }
    bool IsAddingMoney() const { return isAddingMoney_; }

    // Raised after every change of the cash, with the new value.
    engine::Event<float> OnChangePlayerMoney;

    void Initialize();
    void AddInitialMoney();
    bool HasMoneyToBuy(int cost) const { return playerMoney_ >= static_cast<float>(cost); }
    // Never below 0.
    void RemoveMoney(float moneyToRemove);
    void AddMoney(float moneyToAdd);
    // The base interval shortened by every production card in activation order, each by its
    // percentage of what is left; never below MIN_TIME_TO_ADD_MONEY.
    float GetTimeToAddMoney() const;
    // The kills' soft currency at the rate of the state being played; fixed once the battle is
    // settled.
    int GetSoftCurrencyPerEnemiesKilled() const;
    // Fixes what the kills earned at the end of the battle: a win that completes a state moves
    // the campaign on to the next state and its rate, and the battle runs on behind the result
    // screen, so neither may change what this battle paid.
    void SettleSoftCurrencyPerEnemiesKilled();
    void OnUnitDie(UnitBase* unitBase);

    void Update() override;
    void OnDestroy() override;

    // The cash as the counter writes it: the shortest text that reads back as the same float
    // ("50", "12.5").
    static std::string MoneyText(float money);

private:
    float playerMoney_ = 0;
    bool isAddingMoney_ = false;
    float elapsedTimeToAddMoney_ = 0;
    int killedEnemies_ = 0;
    int settledSoftCurrency_ = -1; // what the kills earned once the battle ended; -1 before
    engine::ListenerId dieListener_ = 0;
};

// "UI References"
class PlayerMoneyUI : public engine::Component {
    LF_COMPONENT(PlayerMoneyUI)
public:
    engine::Ref<engine::Text> playerMoneyText;
    engine::Ref<engine::Image> fillInImage;
    // The bar fills once per this much cash made, not once per production tick: a tick of a
    // fifth of a second made it sweep five times a second, too fast to read. With a tick of 1
    // every 0.2 s and 10 here it fills every two seconds, and each fill is ten more cash. 0
    // shows the production timer itself.
    float cashPerBar = 10;

    void Initialize(GameplayPlayerInfo* playerInfo);
    void SetPlayerMoney(float playerMoney);
    void Update() override;
    void OnDestroy() override;

private:
    engine::Ref<GameplayPlayerInfo> gameplayPlayerInfo_;
};

} // namespace lanefront
