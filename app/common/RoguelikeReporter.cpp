/*
 * Waits for battles to start, then listens to that battle's roguelike manager and writes a line
 * for each level reached and each card chosen. Only the outer subscription is kept here, so Stop
 * ends the following of new battles, while the inner listeners stay with the manager they were
 * added to.
 */
#include "app/common/RoguelikeReporter.h"

#include <string>
#include <vector>

#include "app/common/RunReporter.h"
#include "battle/GameplaySceneManager.h"
#include "battle/RunObserver.h"
#include "roguelike/RoguelikeManager.h"

namespace app {

RoguelikeReporter::~RoguelikeReporter() {
    Stop();
}

void RoguelikeReporter::Watch(engine::App& game) {
    // The manager's events live with the battle scene, so each battle is subscribed afresh.
    battleListener_ = lanefront::RunObserver::Of(game).OnBattleStarted.SubscribeScoped(
        [this](lanefront::GameplaySceneManager& battle) {
            lanefront::RoguelikeManager* roguelike = battle.RogueLikeManager();
            // A battle without a roguelike manager adds no lines.
            if (!roguelike) {
                return;
            }
            roguelike->OnLevelUpReached.Subscribe([this](std::int32_t level) {
                reporter_.Write("level_up", "\"level\":" + std::to_string(level));
            });
            roguelike->OnCardChosen.Subscribe(
                [this](const lanefront::CardEffectBase& card, const std::vector<std::string>& offer) {
                    std::string ids;
                    for (const std::string& id : offer) {
                        // Ids a and b become "a","b". They are not escaped, so an id must hold no
                        // quote or backslash.
                        ids += (ids.empty() ? "\"" : ",\"") + id + "\"";
                    }
                    reporter_.Write("upgrade", "\"card\":\"" + card.CardData->Id() + "\",\"effect\":\"" +
                                                   card.EffectKindName() + "\",\"offer\":[" + ids + "]");
                });
        });
}

void RoguelikeReporter::Stop() {
    // Putting an empty subscription in its place drops the scoped one; a second call changes
    // nothing.
    battleListener_ = {};
}

} // namespace app
