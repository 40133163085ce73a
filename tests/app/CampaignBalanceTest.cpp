// The campaign's balance for a persistent player: the bot, upgrading between battles, wins every
// level of every state within 80 battles for seeds 1 to 5. Five long runs of the built game, so
// only with LF_LONG_TESTS=1 (about ten minutes in the debug build).

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/RunCommand.h"

namespace {

constexpr int MAX_BATTLES = 80;

TEST(CampaignBalanceTest, TheBotWinsTheWholeCampaignWithin80BattlesForSeeds1To5) {
    if (!std::getenv("LF_LONG_TESTS")) {
        GTEST_SKIP() << "set LF_LONG_TESTS=1 to play the five campaigns";
    }
    // Levels per state, in campaign order.
    const std::map<std::string, int> levels = {
        {"nevada", 3}, {"utah", 4}, {"colorado", 4}, {"texas", 5}, {"florida", 5}};
    for (int seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        char pattern[] = "/tmp/lanefront-campaign-XXXXXX";
        std::filesystem::path folder = mkdtemp(pattern);
        std::filesystem::path report = folder / "report.jsonl";
        lanefront::testing::RunResult r = lanefront::testing::RunCommand(
            std::string(LF_GAME_BINARY) + " --headless --autoplay --seed " + std::to_string(seed) +
            " --battles " + std::to_string(MAX_BATTLES) + " --data-dir " + (folder / "data").string() +
            " --report " + report.string());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        std::map<std::string, int> wins, battles;
        std::string state;
        int played = 0, finishedAt = 0;
        std::ifstream in(report);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json event = nlohmann::json::parse(line);
            if (event["event"] == "battle_start") {
                state = event["state"];
            } else if (event["event"] == "battle_end" && !finishedAt) {
                ++played;
                ++battles[state];
                if (event["result"] == "win") {
                    ++wins[state];
                }
                bool all = true;
                for (const auto& [key, count] : levels) {
                    all = all && wins[key] >= count;
                }
                finishedAt = all ? played : 0;
            }
        }
        std::string perState;
        for (const auto& [key, count] : battles) {
            perState += key + " " + std::to_string(count) + " ";
        }
        EXPECT_GT(finishedAt, 0) << "not done after " << played << " battles: " << perState;
        std::filesystem::remove_all(folder);
    }
}

} // namespace
