/*
 * Turns the run's deploy and coin events into report lines, through two subscriptions that Watch
 * opens and Stop or the destructor closes.
 */
#include "app/common/CardReporter.h"

#include <string>

#include "app/common/RunReporter.h"
#include "battle/GameplayPlayerInfo.h"
#include "battle/RunObserver.h"
#include "engine/data/EnumNames.h"

namespace app {

CardReporter::~CardReporter() {
    Stop();
}

void CardReporter::Watch(engine::App& game) {
    lanefront::RunObserver& run = lanefront::RunObserver::Of(game);
    deployListener_ = run.OnDeployReported.SubscribeScoped([this](lanefront::UnitClass unit, int count,
                                                                  int cost, float cash) {
        // The cash is written without quotes, so the line relies on MoneyText giving a plain
        // number. The unit goes out as its enum name, in quotes.
        reporter_.Write("deploy", "\"unit\":\"" + std::string(engine::EnumToString(unit)) + "\",\"count\":" +
                                      std::to_string(count) + ",\"cost\":" + std::to_string(cost) +
                                      ",\"cash\":" + lanefront::GameplayPlayerInfo::MoneyText(cash));
    });
    coinListener_ = run.OnCoinReachedCounter.SubscribeScoped(
        [this](int shown) { reporter_.Write("coin", "\"softCurrency\":" + std::to_string(shown)); });
}

void CardReporter::Stop() {
    deployListener_.Reset();
    coinListener_.Reset();
}

} // namespace app
