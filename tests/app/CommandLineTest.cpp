/*
 * Checks the command line from two sides: the built game is run as a process and judged by exit
 * code and printed text, and the parser class is called directly. A wrong flag must end with code
 * 2 and one line of explanation, while help, version and a short headless run end with 0.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/common/CommandLine.h"
#include "tests/app/RunCommand.h"

namespace {

using lanefront::testing::RunCommand;
using lanefront::testing::RunResult;

// The arguments are appended as one text, so a space separates them: "--seed abc" arrives as an
// option and its value.
RunResult RunGame(const std::string& args) {
    return RunCommand(std::string(LF_GAME_BINARY) + " " + args);
}

TEST(CommandLineTest, WrongFlagsAreOneLineAndExitCodeTwo) {
    struct Case {
        std::string args, mustContain;
    };
    Case cases[] = {
        {"--bogus", "unknown option '--bogus'"},
        {"--seed", "option '--seed' needs a value N"},
        {"--seed abc", "option '--seed' needs a whole number"},
        {"--seconds -3", "option '--seconds' needs a number"},
        {"stray", "unexpected argument 'stray'"},
    };
    for (const auto& c : cases) {
        RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.output.find(c.mustContain), std::string::npos) << c.args << " -> " << r.output;
        // Exactly one line end means that the message comes alone, with no usage text after it.
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.args << " -> " << r.output;
    }
}

TEST(CommandLineTest, HelpVersionAndAShortHeadlessRunSucceed) {
    EXPECT_EQ(RunGame("--help").exitCode, 0);
    RunResult v = RunGame("--version");
    EXPECT_EQ(v.exitCode, 0);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    EXPECT_EQ(v.output.rfind("lanefront ", 0), 0u);
    // A run of its own in a throw-away data folder: never the player's real save.
    char folder[] = "/tmp/lanefront-cli-XXXXXX";
    // mkdtemp writes the real name over the X characters, so the array must be writable and is
    // used as the path afterwards.
    ASSERT_NE(mkdtemp(folder), nullptr);
    EXPECT_EQ(RunGame(std::string("--headless --frames 30 --data-dir ") + folder).exitCode, 0);
    std::filesystem::remove_all(folder);
}

TEST(CommandLineTest, ParserReadsInlineValuesAndRefusesRepeats) {
    // The second text of an option names its value; where it is empty the option is a plain
    // switch, which is why "--headless=1" is refused below.
    app::CommandLine cl("t", "", {{"--speed", "K", ""}, {"--headless", "", ""}});
    EXPECT_TRUE(cl.Parse({"--speed=4", "--headless"}));
    EXPECT_EQ(cl.Integer("--speed", 1, 100).value_or(0), 4);
    EXPECT_FALSE(cl.Parse({"--headless", "--headless"}));
    EXPECT_FALSE(cl.Parse({"--headless=1"}));
}

} // namespace
