/*
 * Turns a bot's name into the function that picks a card from the hand. A policy answers with an
 * index into the cards it is handed, or -1 to tap none. The empty function stands for "autoplay"
 * but also comes back for an unknown name, so only IsSimBot tells the two apart.
 */
#include "app/tools/SimBots.h"

#include <algorithm>
#include <memory>

#include "engine/random/Random.h"

namespace app {

const std::vector<std::string>& SimBotNames() {
    static const std::vector<std::string> names = {"idle", "random", "greedy", "autoplay"};
    return names;
}

bool IsSimBot(const std::string& name) {
    const auto& names = SimBotNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

DeployPolicy MakeDeployPolicy(const std::string& bot, std::uint64_t seed) {
    if (bot == "idle") {
        return [](const std::vector<DeployCardView>&) { return -1; };
    }
    if (bot == "random") {
        // Shared, so copies of the policy draw from one stream and the generator lives as long as
        // the last of them.
        auto generator = std::make_shared<engine::RandomGenerator>(seed, 0x5eed0b07ULL);
        return [generator](const std::vector<DeployCardView>& cards) {
            std::vector<int> usable;
            for (size_t i = 0; i < cards.size(); ++i) {
                if (cards[i].usable) {
                    usable.push_back(static_cast<int>(i));
                }
            }
            if (usable.empty()) {
                return -1;
            }
            return usable[static_cast<size_t>(generator->Range(0, static_cast<int>(usable.size())))];
        };
    }
    if (bot == "greedy") {
        return [](const std::vector<DeployCardView>& cards) {
            int best = -1;
            for (size_t i = 0; i < cards.size(); ++i) {
                // The strict comparison keeps the first of equal costs: usable cards of 3, 5 and 5
                // give index 1.
                if (cards[i].usable && (best < 0 || cards[i].cost > cards[static_cast<size_t>(best)].cost)) {
                    best = static_cast<int>(i);
                }
            }
            return best;
        };
    }
    return {};
}

} // namespace app
