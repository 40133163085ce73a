/*
 * Starts the game's common services inside the test process from parsed options and checks what
 * they leave behind: the data folder, the log and the state of the random generators. Start can be
 * called several times in one test, each call filling the same services object, so a later start
 * shows whether a seed really resets the generators.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/common/CommonServices.h"
#include "engine/platform/GameLog.h"
#include "engine/random/Random.h"
#include "tests/engine/storage/TemporaryDataFolder.h"

namespace {

class CommonServicesTest : public engine::testing::TemporaryDataFolderTest {
protected:
    // The log is closed before the base class's teardown, since it lies in the test's folder.
    void TearDown() override {
        engine::GameLog::Close();
        TemporaryDataFolderTest::TearDown();
    }

    // Parses `args` as the game's common options and starts the services; the exit code.
    int Start(const std::vector<std::string>& args) {
        app::CommandLine cl("lanefront", "test", {{"--data-dir", "DIR", ""}, {"--seed", "N", ""}});
        EXPECT_TRUE(cl.Parse(args)) << cl.Error();
        return app::StartCommonServices(cl, services);
    }

    app::CommonServices services;
    engine::testing::LoggedWarnings logged;
};

TEST_F(CommonServicesTest, DataDirIsCreatedAndHoldsTheLogWithTheSeed) {
    std::string dir = (folder / "new" / "data").string();
    // This seed is 2^64 - 1, the largest unsigned 64-bit value; a signed or narrower type on the
    // way would change it.
    ASSERT_EQ(Start({"--data-dir", dir, "--seed", "18446744073709551615"}), 0);
    EXPECT_EQ(services.dataFolder, dir);
    EXPECT_EQ(services.seed, 18446744073709551615ULL) << "the full 64 bits of a logged clock seed replay";
    // Closing the log makes sure that its lines are in the file before it is read.
    engine::GameLog::Close();
    std::string log = engine::FileStorage::ReadAllText(folder / "new" / "data" / "lanefront.log").ValueOr("");
    EXPECT_NE(log.find("random seed 18446744073709551615"), std::string::npos) << log;
}

TEST_F(CommonServicesTest, GivenSeedReplaysAndTheClockSeedIsTheOneReported) {
    ASSERT_EQ(Start({"--data-dir", folder.string(), "--seed", "42"}), 0);
    int seeded = engine::Random::Range(0, 1 << 30);
    float visual = engine::VisualRandom::Value();
    ASSERT_EQ(Start({"--data-dir", folder.string(), "--seed", "42"}), 0);
    // The draws repeat the order used after the first start, because each generator's result
    // depends on how many draws came before.
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), seeded);
    EXPECT_EQ(engine::VisualRandom::Value(), visual);

    ASSERT_EQ(Start({"--data-dir", folder.string()}), 0);
    int fromClock = engine::Random::Range(0, 1 << 30);
    // Without a given seed, the one stored in services must be enough to repeat the run's first
    // draw.
    engine::Random::InitState(services.seed);
    EXPECT_EQ(engine::Random::Range(0, 1 << 30), fromClock);
}

// 18446744073709551616 is one more than the largest seed, so it must be refused and not wrap to 0.
// The last folder can't be created because its parent is a regular file.
TEST_F(CommonServicesTest, WrongValuesExitWithCodeTwo) {
    ASSERT_TRUE(engine::FileStorage::Write(folder / "file", "x"));
    std::vector<std::vector<std::string>> cases = {
        {"--seed", "-1"}, {"--seed", "12x"}, {"--seed", "18446744073709551616"},
        {"--seed="},      {"--data-dir="},   {"--data-dir", (folder / "file" / "sub").string()},
    };
    for (const auto& args : cases) {
        EXPECT_EQ(Start(args), 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    }
}

} // namespace
