// The balance simulator, run as a tuner would: graded bots give graded results, its files say
// the same as its table, and shards merged give exactly the unsharded run.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using lanefront::testing::RunCommand;
using lanefront::testing::RunResult;

// A file that cannot be opened reads as an empty string without an error, so the tests assert the
// simulator's exit code before they compare contents.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class SimulatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the X's in place, so the pattern has to be a writable array; each test
        // gets a folder of its own.
        char pattern[] = "/tmp/lanefront-sim-test-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder); }
    RunResult Sim(const std::string& args) const {
        return RunCommand(std::string(LF_SIM_BINARY) + " " + args);
    }
    fs::path folder;
};

TEST_F(SimulatorTest, TheIdleBotLosesTheGreedyBotWinsAndTheFilesSayWhatTheTableSays) {
    fs::path out = folder / "out";
    RunResult run = Sim("--levels nevada_1 --bots idle,greedy --battles 3 --jobs 2 --out " + out.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // No wins in 3 battles still leaves a wide interval. The numbers match the 95 % Wilson score:
    // 1.96² / (3 + 1.96²) = 3.8416 / 6.8416 = 0.5615, and the greedy bot's three wins mirror it
    // with 1 - 0.5615 = 0.4385.
    EXPECT_NE(run.output.find("nevada_1       idle            3  0.0 % (0.0-56.1)"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("nevada_1       greedy          3  100.0 % (43.9-100.0)"), std::string::npos)
        << run.output;
    std::string results = ReadFile(out / "results.csv");
    // The leading newline pins the match to the start of a row, and the trailing comma leaves the
    // later columns open.
    EXPECT_NE(results.find("\n0,nevada_1,idle,3,0,0.0000,0.0000,0.5615,"), std::string::npos) << results;
    EXPECT_NE(results.find("\n0,nevada_1,greedy,3,3,1.0000,0.4385,1.0000,"), std::string::npos) << results;
    // The idle bot spends nothing and its base falls.
    EXPECT_NE(results.find(",0.00,0.0,0.0000\n"), std::string::npos) << results;
    std::string chart = ReadFile(out / "chart.svg");
    // rfind from position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(chart.rfind("<svg xmlns=\"http://www.w3.org/2000/svg\"", 0), 0u);
    EXPECT_EQ(chart.find("href"), std::string::npos) << "self-contained: it links to nothing";
    EXPECT_NE(chart.find(">greedy</text>"), std::string::npos);
}

TEST_F(SimulatorTest, MergedShardsEqualTheWholeRun) {
    // Both ways of running share this one string, seed included, so they differ only in jobs and
    // sharding. Neither the 8 battles nor the 4 pairs of level and bot divide evenly by three, so
    // the shards hold unequal shares.
    const std::string work = "--levels nevada_1,nevada_2 --bots idle,random --battles 2 --seed 4 ";
    ASSERT_EQ(Sim(work + "--jobs 3 --out " + (folder / "whole").string()).exitCode, 0);
    std::string parts;
    for (int i = 1; i <= 3; ++i) {
        fs::path part = folder / ("part" + std::to_string(i));
        RunResult run = Sim(work + "--jobs 1 --shard " + std::to_string(i) + "/3 --out " + part.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
        parts += " " + part.string();
    }
    RunResult merged = Sim("merge" + parts + " --out " + (folder / "merged").string());
    ASSERT_EQ(merged.exitCode, 0) << merged.output;
    // The texts are compared whole, so the merge must also reproduce the order of the rows and the
    // rounding.
    EXPECT_EQ(ReadFile(folder / "merged" / "results.csv"), ReadFile(folder / "whole" / "results.csv"));

    // The temporary stream closes at the end of the statement, so the line is on disk before the
    // simulator reads it.
    std::ofstream(folder / "notes.csv") << "what,ever\n";
    RunResult wrong = Sim("merge " + (folder / "notes.csv").string());
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.output.find("notes.csv: line 1: not a battles file"), std::string::npos) << wrong.output;
}

TEST_F(SimulatorTest, WrongFlagsAreOneLineAndTheSetOfAnUnknownFieldIsRefused) {
    struct Case {
        const char* args;
        int exitCode;
        const char* output;
    };
    const Case cases[] = {
        {"--bots idle,clever", 2, "option '--bots': no bot is called 'clever'"},
        {"--shard 4/3", 2, "option '--shard' needs I/N with 1 <= I <= N, not '4/3'"},
        {"--levels atlantis_1", 2, "no level of the campaign has the id 'atlantis_1'"},
        {"--levels nevada_1 --set nevada_1.enemyBaseHealth=1", 1,
         R"(asset "nevada_1": field "enemyBaseHealth": unknown field)"},
    };
    // Exit code 2 stands for a flag refused on the command line, 1 for a well-formed flag whose
    // field the asset rejects. In either case the output folder must not have been created.
    for (const Case& c : cases) {
        RunResult run = Sim(std::string(c.args) + " --out " + (folder / "never").string());
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << "\n" << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << c.args << "\n" << run.output;
        EXPECT_FALSE(fs::exists(folder / "never")) << c.args;
    }
}

} // namespace
