// The built game run headless through several battles. What a seed plays, line by line, is
// the golden battles' business (GoldenBattleTest.cpp).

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

    std::filesystem::path folder;
};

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
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_NE(levels[0], levels[1]) << "a win moves on to the next level";
}

} // namespace
