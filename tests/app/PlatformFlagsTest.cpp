/*
 * Checks the second stage of reading flags: the command line first splits the arguments, then
 * ReadPlatformOptions turns them into window and screenshot options or gives an error text. Good
 * flags must fill the fields, absent ones leave the defaults, and wrong ones must be refused with
 * a message that names the flag.
 */
#include <gtest/gtest.h>

#include "app/common/PlatformFlags.h"

namespace {

app::CommandLine MakeCommandLine() {
    // --headless is declared here by hand, next to the platform's own options, because two of the
    // refused combinations need it.
    app::CommandLine cl("game", "test", {{"--headless", "", "no window"}});
    cl.AddOptions(app::PlatformOptionSpecs());
    return cl;
}

TEST(PlatformFlagsTest, GoodFlagsFillTheOptions) {
    app::CommandLine cl = MakeCommandLine();
    ASSERT_TRUE(cl.Parse({"--window", "720x1280", "--fullscreen", "--screenshot", "out.png", "--at", "2.5"}));
    engine::PlatformOptions o;
    std::string error;
    ASSERT_TRUE(app::ReadPlatformOptions(cl, o, error)) << error;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.window.width, 720);
    EXPECT_EQ(o.window.height, 1280);
    EXPECT_TRUE(o.window.fullscreen);
    EXPECT_EQ(o.screenshotPath, "out.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 2.5);

    app::CommandLine plain = MakeCommandLine();
    ASSERT_TRUE(plain.Parse(std::vector<std::string>{}));
    engine::PlatformOptions d;
    ASSERT_TRUE(app::ReadPlatformOptions(plain, d, error));
    EXPECT_EQ(d.window.width, 540) << "portrait by default";
    EXPECT_EQ(d.window.height, 960);
    EXPECT_TRUE(d.screenshotPath.empty());
}

TEST(PlatformFlagsTest, WrongFlagsGiveOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    };
    // Each case breaks one rule: "10x10" has the right shape but is still refused as a size, and
    // "-1" comes with a screenshot so that the rule about a lone --at can't answer first.
    const Case cases[] = {
        {{"--window", "540"}, "'--window' needs a size WxH"},
        {{"--window", "10x10"}, "not '10x10'"},
        {{"--window", "axb"}, "not 'axb'"},
        {{"--at", "2"}, "'--at' only goes with '--screenshot"},
        {{"--screenshot", "a.png", "--at", "-1"}, "'--at' needs a number"},
        {{"--headless", "--screenshot", "a.png"}, "'--screenshot' needs a window"},
        {{"--headless", "--fullscreen"}, "'--fullscreen' needs a window"},
    };
    for (const Case& c : cases) {
        app::CommandLine cl = MakeCommandLine();
        // Parsing must succeed even here, so the refusal comes from ReadPlatformOptions.
        ASSERT_TRUE(cl.Parse(c.args));
        engine::PlatformOptions o;
        std::string error;
        EXPECT_FALSE(app::ReadPlatformOptions(cl, o, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
}

} // namespace
