#pragma once
// The simulator's graded bots. Each plays through the screen like the autoplay bot (menu, result
// screen, cards tapped as a finger would) and differs only in which deploy card it taps:
//   idle      never deploys: what the enemy waves do on their own
//   random    a random card the cash can pay, as soon as there is one
//   greedy    the most expensive card the cash can pay, as soon as there is one
//   autoplay  the game's --autoplay bot: round the hand, saving up for the next card
// Upgrade cards: every bot takes the choice the autoplay bot takes; a bot's own upgrade policy
// joins its deploy policy here when the upgrade choice gives the bot a seam for it.

#include <cstdint>
#include <string>
#include <vector>

#include "app/common/AutoplayBot.h"

namespace app {

const std::vector<std::string>& SimBotNames();
bool IsSimBot(const std::string& name);
// Empty for "autoplay" (the bot's own walk round the hand). `seed` feeds the random bot's own
// generator, never the game's, so a bot's choices cannot shift the battle's draws.
DeployPolicy MakeDeployPolicy(const std::string& bot, std::uint64_t seed);

} // namespace app
