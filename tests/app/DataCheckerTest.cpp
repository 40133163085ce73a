// The data checker on the shipped assets and on a copy of them with one of each problem laid
// over it (tests/data/app/damaged); the game refuses to start on the same lines.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/app/RunCommand.h"

namespace {

namespace fs = std::filesystem;
using lanefront::testing::RunCommand;
using lanefront::testing::RunResult;

// Each test gets a fresh temporary folder for copied assets, reports and save data, so runs
// neither touch the source tree nor see each other's files.
class DataCheckerTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lanefront-check-XXXXXX";
        // mkdtemp fills in the X characters of the pattern itself, so it has to be a local array
        // and not a constant text.
        folder = mkdtemp(pattern);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder;
};

TEST_F(DataCheckerTest, TheShippedAssetsPass) {
    // With no --assets option the checker reads its default assets. Both the exit code and the
    // closing words are checked, so a silent early exit does not pass.
    RunResult run = RunCommand(LF_CHECK_BINARY);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no problems"), std::string::npos) << run.output;
}

TEST_F(DataCheckerTest, FindsEachKindOfProblemWithFileAssetAndFieldAndTheGameRefusesToStart) {
    fs::path assets = folder / "assets";
    fs::copy(fs::path(LF_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    // The damaged files go over the complete copy, so their references to shipped assets still
    // resolve. Without overwrite_existing, a file present in both trees would make the copy throw.
    fs::copy(fs::path(LF_SOURCE_DIR) / "tests/data/app/damaged", assets,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    RunResult run = RunCommand(std::string(LF_CHECK_BINARY) + " --assets " + assets.string());
    // Code 1 stands for problems found in the data; a malformed option gives 2, as the --set cases
    // show.
    EXPECT_EQ(run.exitCode, 1) << run.output;
    const std::string damage = "data/zz_damage.json: ";
    // Each text is searched for by itself, so order does not matter and further problem lines do
    // no harm. The two cardDescription lines show the placeholder rule: the highest index must be
    // below the number of arguments, so {0} fails with 0 arguments and {1} fails with 1.
    const char* expected[] = {
        R"(asset "state_bad": field "levelData[1]": names no level)",
        R"(asset "state_bad": field "stateKey": "nevada" is the key of another state too)",
        R"(asset "bad_level": field "enemyLevelData": "bad_no_waves" has no waves)",
        R"(asset "bad_level": field "rewards[0]": names no reward)",
        R"(asset "bad_enemies": field "waveDataList[0].waveSpawnTime": comes after the timetable restarts)",
        R"(asset "bad_enemies": field "waveDataList[1].units[0]": names no unit definition)",
        R"(asset "bad_enemies": field "waveDataList[2].units[0]": "bad_unit_1" is a Base, which has no enemy template)",
        R"(asset "bad_levels": field "unitInfoPerLevel": has 1 levels, but the level-up table goes to level 8)",
        R"(asset "bad_levels": field "unitInfoPerLevel": the Base has no Player template)",
        R"(asset "bad_levels": field "unitInfoPerLevel": the Base has no portrait)",
        R"(asset "bad_levels": field "itemCopyKey": is a currency, not a unit's copies)",
        R"(asset "bad_unit_1": field "cardInfo.spawnCost": must not be negative)",
        R"(asset "bad_reward": field "itemAmount.Amount": must not be negative)",
        R"(asset "bad_money": field "initialMoney": must not be negative)",
        R"(asset "bad_money": field "moneyToAdd": must not be negative)",
        R"(asset "state_unmapped": field "stateKey": "atlantis" has no view in the menu's states map)",
        R"(asset "bad_card_text": field "cardDescription": the text "{0} arrive" has the placeholder {0} but is shown with 0 argument(s))",
        R"(asset "bad_card_unit": field "cardDescription": the text "Call in the {0} with {1}" has the placeholder {1} but is shown with 1 argument(s))",
    };
    for (const char* line : expected) {
        EXPECT_NE(run.output.find(damage + line), std::string::npos) << "missing: " << line << "\n"
                                                                     << run.output;
    }
    // This problem sits in another file, so it can't share the prefix used for the lines above.
    EXPECT_NE(run.output.find("animations/zz_broken.json: animator controller"), std::string::npos)
        << run.output;

    // The game reads the same damaged assets. One frame is enough, and it bounds the run should
    // the game start after all.
    RunResult game = RunCommand(std::string(LF_GAME_BINARY) + " --headless --frames 1 --data-dir " +
                                (folder / "data").string() + " --assets " + assets.string());
    EXPECT_EQ(game.exitCode, 1) << game.output;
    for (const char* line : expected) {
        EXPECT_NE(game.output.find(damage + line), std::string::npos) << "the game misses: " << line;
    }
    // No save file means that the game stopped before a new player's record was written.
    EXPECT_FALSE(fs::exists(folder / "data" / "MainDatabase.dat")) << "nothing played, nothing saved";
}

// An override is checked like authored data: a negative cost gives the usual problem line. An
// unknown field or asset id also ends with 1, while a setting without "=" is a command line error
// and ends with 2.
TEST_F(DataCheckerTest, SetOverridesAValueForTheRunAndRefusesAnUnknownFieldOrAsset) {
    struct Case {
        const char* set;
        int exitCode;
        const char* output;
    };
    const Case cases[] = {
        {"rifleman_1.cardInfo.spawnCost=-1", 1,
         R"(asset "rifleman_1": field "cardInfo.spawnCost": must not be negative)"},
        {"rifleman_1.stats.Atack=14", 1, R"(asset "rifleman_1": field "stats.Atack": unknown field)"},
        {"riflemen_1.stats.Attack=14", 1,
         R"(the override riflemen_1.stats.Attack=14: no data asset has the id "riflemen_1")"},
        {"rifleman_1.stats.Attack", 2, "option '--set rifleman_1.stats.Attack' needs FIELD=VALUE"},
        {"rifleman_1.stats.Attack=14", 0, "no problems"},
    };
    for (const Case& c : cases) {
        // The single quotes hand the setting to the shell as one word, whatever characters it
        // contains.
        RunResult run = RunCommand(std::string(LF_CHECK_BINARY) + " --set '" + c.set + "'");
        EXPECT_EQ(run.exitCode, c.exitCode) << c.set << "\n" << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << c.set << "\n" << run.output;
    }
}

TEST_F(DataCheckerTest, TheSetValueChangesTheBattle) {
    // An undefended base falls on the first level; with ten times its health it stands.
    auto battleEnd = [this](const std::string& name, const std::string& extra) {
        // The name keeps the runs apart: each has its own save folder and report, so the second
        // battle does not start from the first one's progress.
        fs::path report = folder / (name + ".jsonl");
        RunResult run =
            RunCommand(std::string(LF_GAME_BINARY) + " --headless --seed 5 --seconds 90 --data-dir " +
                       (folder / name).string() + " --report " + report.string() + " " + extra);
        EXPECT_EQ(run.exitCode, 0) << run.output;
        // grep -c prints the number of matching lines and a line end, hence "1\n". With no match
        // it prints 0 but exits with 1, so only its output is used.
        RunResult grep = RunCommand("grep -c battle_end " + report.string());
        return grep.output;
    };
    // --idle answers the opening choice of units, so the battle runs, but deploys nothing.
    EXPECT_EQ(battleEnd("plain", "--idle --battles 1"), "1\n");
    // This run has no battle limit, so it lasts the full 90 seconds, and a count of 0 means that
    // the base still stood then.
    EXPECT_EQ(battleEnd("strong", "--idle --set nevada_1.playerBaseMaxHealth=10000"), "0\n");
}

} // namespace
