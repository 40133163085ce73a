// The first battle of a fresh install, run headless by the built game: the same seed gives the
// same battle to the last bit, and with no player unit on the field the waves take the base.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunCommand.h"

namespace {

class BattleRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lanefront-battle-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Runs a fresh install (its own data folder) and returns the report's lines.
    std::vector<std::string> Report(const std::string& name, const std::string& args) {
        std::filesystem::path data = folder / name;
        std::filesystem::path report = folder / (name + ".jsonl");
        std::string cmd = std::string(LF_GAME_BINARY) + " --headless --data-dir " + data.string() +
                          " --report " + report.string() + " " + args;
        lanefront::testing::RunResult run = lanefront::testing::RunCommand(cmd);
        EXPECT_EQ(run.exitCode, 0) << cmd << "\n" << run.output;
        std::ifstream in(report);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    // The report's last battle_end line, without its wall-clock "t" (two runs never take the
    // same time; their game time, "game", is part of what must repeat).
    std::string BattleEnd(const std::string& name, const std::string& args) {
        std::string last;
        for (const std::string& line : Report(name, args)) {
            if (line.find(R"("event":"battle_end")") != std::string::npos) {
                nlohmann::ordered_json event = nlohmann::ordered_json::parse(line);
                event.erase("t");
                last = event.dump();
            }
        }
        return last;
    }

    std::filesystem::path folder;
};

TEST_F(BattleRunTest, TwoRunsOfOneSeedEndTheFirstLevelAlikeAndAnUndefendedBaseFalls) {
    std::string first = BattleEnd("a", "--idle --seed 5 --seconds 90");
    std::string second = BattleEnd("b", "--idle --seed 5 --seconds 90");
    ASSERT_FALSE(first.empty()) << "the base falls within a minute and a half";
    EXPECT_EQ(first, second);
    nlohmann::json a = nlohmann::json::parse(first);

    EXPECT_EQ(a["result"], "loss");
    EXPECT_EQ(a["playerBase"].get<double>(), 0.0);
    EXPECT_GT(a["enemyBase"].get<double>(), 0.0);
    EXPECT_EQ(a["kills"], 0);
    EXPECT_GT(a["time"].get<double>(), 1.5) << "after the opening zoom";
    EXPECT_EQ(a["checksum"].get<std::string>().size(), 16u);
}

TEST_F(BattleRunTest, PlayerSquadsChangeTheBattleAndStillRepeatExactly) {
    // The developer squads draw spawn points from the same generator as the waves: a different
    // battle, as repeatable as the first.
    std::string first = BattleEnd("a", "--idle --seed 9 --seconds 90 --debug-squads");
    std::string second = BattleEnd("b", "--idle --seed 9 --seconds 90 --debug-squads");
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    nlohmann::json a = nlohmann::json::parse(first);
    EXPECT_GT(a["kills"].get<int>(), 0) << "player units fought";
}

TEST_F(BattleRunTest, TheBotPlaysOnThroughTheResultScreenUntilItsBattlesHaveEnded) {
    // No time limit that matters: the game quits by itself after the second battle.
    std::vector<std::string> levels;
    int ends = 0;
    for (const std::string& line : Report("a", "--autoplay --seed 3 --battles 2 --seconds 3600")) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event["event"] == "battle_start") {
            levels.push_back(event["level"]);
        }
        ends += event["event"] == "battle_end" ? 1 : 0;
    }
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(levels, (std::vector<std::string>{"nevada_1", "nevada_2"}))
        << "a win moves on to the next level";
}

} // namespace
