#include "app/common/CardReporter.h"

#include <string>

#include "app/common/RunReporter.h"
#include "battle/CoinDropVfxHelper.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/InGameCardManager.h"
#include "engine/data/EnumNames.h"

namespace app {

CardReporter::~CardReporter() {
    Stop();
}

void CardReporter::Watch() {
    deployListener_ = lanefront::InGameCardManager::OnDeployReported.Subscribe(
        [this](lanefront::UnitClass unit, int count, int cost, float cash) {
            reporter_.Write("deploy", "\"unit\":\"" + std::string(engine::EnumToString(unit)) +
                                          "\",\"count\":" + std::to_string(count) +
                                          ",\"cost\":" + std::to_string(cost) +
                                          ",\"cash\":" + lanefront::GameplayPlayerInfo::MoneyText(cash));
        });
    coinListener_ = lanefront::CoinDropVfxHelper::OnCoinReachedCounter.Subscribe(
        [this](int shown) { reporter_.Write("coin", "\"softCurrency\":" + std::to_string(shown)); });
}

void CardReporter::Stop() {
    if (deployListener_) {
        lanefront::InGameCardManager::OnDeployReported.Unsubscribe(deployListener_);
    }
    if (coinListener_) {
        lanefront::CoinDropVfxHelper::OnCoinReachedCounter.Unsubscribe(coinListener_);
    }
    deployListener_ = coinListener_ = 0;
}

} // namespace app
