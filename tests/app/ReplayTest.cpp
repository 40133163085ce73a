// Recordings of the built game played back: to the end when nothing changed; stopped, at the
// first checksum after the change, by a changed input or a changed asset value; refused when
// made with other assets or by another version.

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

namespace fs = std::filesystem;
using lanefront::testing::RunCommand;
using lanefront::testing::RunResult;

std::vector<std::string> Lines(const fs::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file);
    for (const std::string& line : lines) {
        out << line << '\n';
    }
}

class ReplayTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char pattern[] = "/tmp/lanefront-replay-test-XXXXXX";
        folder = mkdtemp(pattern);
        // One bot-played battle start, shared by the tests: cards tapped, units fighting.
        recording = folder / "battle.jsonl";
        RunResult run =
            RunCommand(std::string(LF_GAME_BINARY) + " --headless --autoplay --seed 21 --seconds 30 " +
                       "--data-dir " + (folder / "data").string() + " --record " + recording.string());
        ASSERT_EQ(run.exitCode, 0) << run.output;
    }
    static void TearDownTestSuite() { fs::remove_all(folder); }

    static RunResult Replay(const fs::path& file, const std::string& extra = "") {
        return RunCommand(std::string(LF_GAME_BINARY) + " --headless --replay " + file.string() + " " +
                          extra);
    }
    // The frame of the first checksum line after `frame`.
    static std::uint64_t CheckAfter(const std::vector<std::string>& lines, std::uint64_t frame) {
        for (const std::string& line : lines) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j["kind"] == "check" && j["frame"].get<std::uint64_t>() > frame) {
                return j["frame"].get<std::uint64_t>();
            }
        }
        return 0;
    }

    static inline fs::path folder, recording;
};

TEST_F(ReplayTest, ARecordingReplaysToItsEnd) {
    std::vector<std::string> lines = Lines(recording);
    ASSERT_GT(lines.size(), 30u);
    EXPECT_NE(lines.front().find(R"("kind":"header")"), std::string::npos);
    EXPECT_NE(lines.back().find(R"("kind":"end","frame":1800)"), std::string::npos) << lines.back();
    RunResult run = Replay(recording);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("the replay matches to its end"), std::string::npos) << run.output;
    // At another speed too: more steps per drawn frame, the same steps.
    EXPECT_EQ(Replay(recording, "--speed 4").exitCode, 0);
}

TEST_F(ReplayTest, ADroppedCardTapStopsTheReplayAtTheNextChecksum) {
    std::vector<std::string> lines = Lines(recording);
    // The last card tap before the final checksum (the first ones can land on the clouds that
    // cover the screen while the battle loads): both halves of it go.
    auto isCardTap = [](const nlohmann::json& j) {
        return j["kind"] == "pointer" && j["path"].is_string() &&
               j["path"].get<std::string>().find("Hand/Slot") != std::string::npos;
    };
    std::uint64_t tapFrame = 0;
    for (const std::string& line : lines) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (isCardTap(j) && j["type"] == "down" && CheckAfter(lines, j["frame"]) > 0) {
            tapFrame = j["frame"];
        }
    }
    ASSERT_GT(tapFrame, 0u) << "the bot tapped a card";
    std::vector<std::string> changed;
    for (const std::string& line : lines) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (!(isCardTap(j) && j["frame"].get<std::uint64_t>() == tapFrame)) {
            changed.push_back(line);
        }
    }
    fs::path file = folder / "dropped.jsonl";
    WriteLines(file, changed);
    RunResult run = Replay(file);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    std::string expected =
        "the replay differs at frame " + std::to_string(CheckAfter(lines, tapFrame)) + " (";
    EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
}

TEST_F(ReplayTest, ARecordedFocusLossPausesTheReplayedBattleToo) {
    // Losing the window's focus pauses a battle, so it is an input like a tap: a focus loss
    // written into the recording mid-battle must reach the replayed game (which then stands still
    // and differs from the recording at the next checksum), while the replaying window's own
    // focus changes are ignored.
    std::vector<std::string> lines = Lines(recording);
    // Just after the last card tap before the final checksum: the battle runs there (no choice
    // screen holds it).
    std::uint64_t lossFrame = 0;
    for (const std::string& line : lines) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (j["kind"] == "pointer" && j["type"] == "up" && j["path"].is_string() &&
            j["path"].get<std::string>().find("Hand/Slot") != std::string::npos &&
            CheckAfter(lines, j["frame"]) > 0) {
            lossFrame = j["frame"].get<std::uint64_t>() + 1;
        }
    }
    ASSERT_GT(lossFrame, 0u) << "the bot tapped a card";
    std::vector<std::string> changed;
    bool inserted = false;
    for (const std::string& line : lines) {
        nlohmann::json j = nlohmann::json::parse(line);
        bool later = j["kind"] != "header" && j["frame"].get<std::uint64_t>() > lossFrame;
        if (!inserted && later) {
            changed.push_back(R"({"kind":"focus","frame":)" + std::to_string(lossFrame) +
                              R"(,"focused":false})");
            inserted = true;
        }
        changed.push_back(line);
    }
    ASSERT_TRUE(inserted);
    fs::path file = folder / "focus.jsonl";
    WriteLines(file, changed);
    RunResult run = Replay(file);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    std::string expected =
        "the replay differs at frame " + std::to_string(CheckAfter(lines, lossFrame)) + " (";
    EXPECT_NE(run.output.find(expected), std::string::npos) << expected << "\n" << run.output;
}

TEST_F(ReplayTest, AChangedAssetValueStopsTheReplayWithTheFieldThatDiffers) {
    // A stronger first enemy wave: its units differ from the first check at which they live.
    RunResult run = Replay(recording, "--set rifleman_1.stats.MaxHealth=500");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the replay differs at frame "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(" differs: recorded "), std::string::npos) << run.output;
}

TEST_F(ReplayTest, RecordingsOfOtherAssetsOrAnotherVersionAreRefused) {
    fs::path assets = folder / "assets";
    fs::copy(fs::path(LF_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    std::ofstream(assets / "data" / "battle" / "money.json", std::ios::app) << "\n// tuned\n";
    RunResult other = Replay(recording, "--assets " + assets.string());
    EXPECT_EQ(other.exitCode, 2) << other.output;
    EXPECT_NE(other.output.find("was recorded with other assets"), std::string::npos) << other.output;

    std::vector<std::string> lines = Lines(recording);
    nlohmann::ordered_json header = nlohmann::ordered_json::parse(lines.front());
    header["version"] = "0.0.1";
    lines.front() = header.dump();
    fs::path old = folder / "old.jsonl";
    WriteLines(old, lines);
    RunResult version = Replay(old);
    EXPECT_EQ(version.exitCode, 2) << version.output;
    EXPECT_NE(version.output.find("was recorded by version 0.0.1"), std::string::npos) << version.output;

    lines.pop_back(); // a game that died while recording
    fs::path cut = folder / "cut.jsonl";
    WriteLines(cut, lines);
    RunResult unfinished = Replay(cut);
    EXPECT_EQ(unfinished.exitCode, 2) << unfinished.output;
    EXPECT_NE(unfinished.output.find("has no end line"), std::string::npos) << unfinished.output;
}

TEST_F(ReplayTest, AWindowedRecordingReplaysHeadless) {
    fs::path file = folder / "windowed.jsonl";
    // Mesa's driver leaks a little when it unloads, from a library gone by the time the leak
    // checker reports, so no suppression can name it; leaks of the recording code are checked by
    // the headless runs above.
    RunResult run = RunCommand("LSAN_OPTIONS=detect_leaks=0 " + std::string(LF_GAME_BINARY) +
                               " --window 360x640 --autoplay --seed 8 --seconds 12 " + "--data-dir " +
                               (folder / "windowed").string() + " --record " + file.string());
    if (run.exitCode != 0 && run.output.find("use --headless") != std::string::npos) {
        GTEST_SKIP() << "no window can be opened here: " << run.output;
    }
    ASSERT_EQ(run.exitCode, 0) << run.output;
    RunResult replay = Replay(file);
    EXPECT_EQ(replay.exitCode, 0) << replay.output;
}

} // namespace
