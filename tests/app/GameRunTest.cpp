// The built game and save tool, run as a player or a developer would: a fresh headless run
// writes a save that the openssl command decrypts with the documented defaults, and a report
// of what happened; the save tool shows and replaces the save.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/AutoplayBot.h"
#include "tests/app/RunCommand.h"

namespace {

using lanefront::testing::RunCommand;
using lanefront::testing::RunResult;

// Returns the whole file byte for byte, which the comparisons of encrypted saves need. A file that
// can't be opened gives an empty text, so callers see a failed comparison or parse.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The data folder is named but not created here, so the first run of the game starts as a fresh
// install. Game and Tool build commands on the same folder, which lets the tool read what the game
// just saved.
class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lanefront-run-XXXXXX";
        folder = mkdtemp(pattern);
        data = folder / "data";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Game(const std::string& args) const {
        return std::string(LF_GAME_BINARY) + " --headless --data-dir " + data.string() + " " + args;
    }
    std::string Tool(const std::string& args) const {
        return std::string(LF_SAVE_TOOL_BINARY) + " --data-dir " + data.string() + " " + args;
    }
    std::filesystem::path folder, data;
};

TEST_F(GameRunTest, AFreshRunSavesWhatOpensslDecryptsAndReportsItsScenes) {
    std::string report = (folder / "report.jsonl").string();
    RunResult run = RunCommand(Game("--seconds 5 --report " + report));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::vector<nlohmann::json> events;
    std::istringstream lines(ReadFile(report));
    for (std::string line; std::getline(lines, line);) {
        // A line that is not valid JSON throws here and fails the test, so the report must be well
        // formed throughout.
        events.push_back(nlohmann::json::parse(line));
    }
    std::vector<int> scenes;
    size_t lastSaveBytes = 0;
    double lastT = 0;
    for (const auto& e : events) {
        ASSERT_TRUE(e.contains("event") && e.contains("t")) << e;
        // Equal times pass, as several events can fall into one frame; only a step backwards
        // fails.
        EXPECT_GE(e["t"].get<double>(), lastT) << "times only grow";
        lastT = e["t"].get<double>();
        if (e["event"] == "scene") {
            scenes.push_back(e["index"].get<int>());
        } else if (e["event"] == "save") {
            // Later saves overwrite this, so it ends as the size of the last one, which must equal
            // the size of the file on disk.
            lastSaveBytes = e["bytes"].get<size_t>();
        }
    }
    EXPECT_EQ(scenes, (std::vector<int>{0, 2})) << "a fresh install goes from start-up into the first battle";
    EXPECT_EQ(lastSaveBytes, std::filesystem::file_size(data / "MainDatabase.dat"));

    // The -K and -iv options give openssl the key and start vector directly, so no password or
    // salt takes part and the file must be bare ciphertext.
    RunResult plain =
        RunCommand("openssl enc -d -aes-128-cbc -K " LF_SAVE_AES_KEY " -iv " LF_SAVE_AES_IV " -in " +
                   (data / "MainDatabase.dat").string());
    ASSERT_EQ(plain.exitCode, 0) << plain.output;
    // The ordered variant keeps members as they stand in the text. Plain json would sort them by
    // name, and the list below could not check their order.
    auto record = nlohmann::ordered_json::parse(plain.output);
    std::vector<std::string> members;
    for (const auto& [key, value] : record.items()) {
        members.push_back(key);
    }
    EXPECT_EQ(members,
              (std::vector<std::string>{"CurrentLevel", "UnlockedUnits", "SelectedLevel",
                                        "CurrentPlayingLevelKey", "StateSaveData", "UnlockedUnitOnLastGame",
                                        "ItemsAmount", "LevelsPlayedOnAllEnvironments", "IsFirstTime"}));
    // A fresh save already holds one unit at level 1, and the first-time mark is cleared by the
    // end of this run.
    EXPECT_EQ(record["UnlockedUnits"], nlohmann::json::parse(R"([{"UnitClass":0,"UnitLevel":1}])"));
    EXPECT_EQ(record["IsFirstTime"], false);
    EXPECT_EQ(record["SelectedLevel"]["lastStateName"], "Arizona");
}

TEST_F(GameRunTest, TheSaveToolDumpsAndRestoresAndRefusesABadRecord) {
    ASSERT_EQ(RunCommand(Game("--frames 3")).exitCode, 0);
    RunResult dump = RunCommand(Tool("dump"));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    // The record is kept ordered so that the edited file has its members in the order of the dump.
    auto record = nlohmann::ordered_json::parse(dump.output);
    record["ItemsAmount"] = nlohmann::ordered_json::parse(R"([{"Key":0,"Amount":250}])");
    std::string edited = (folder / "edited.json").string();
    // The unnamed stream closes at the end of the statement, so the tool finds the file complete.
    std::ofstream(edited) << record.dump(2);
    RunResult restore = RunCommand(Tool("restore " + edited));
    ASSERT_EQ(restore.exitCode, 0) << restore.output;
    EXPECT_TRUE(std::filesystem::exists(data / "MainDatabase.dat.before-restore"))
        << "the replaced save is kept";
    // A second dump must give back the edited record, which takes the text through encryption and
    // decryption once.
    EXPECT_EQ(nlohmann::ordered_json::parse(RunCommand(Tool("dump")).output), record);

    // The raw bytes are taken after the good restore and before the bad one, so any rewrite by the
    // refused restore would show.
    std::string before = ReadFile(data / "MainDatabase.dat");
    // A text where a number belongs is valid JSON, so the refusal has to come from checking the
    // member's type.
    record["CurrentLevel"] = "three";
    std::ofstream(edited) << record.dump(2);
    RunResult bad = RunCommand(Tool("restore " + edited));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.output.find("CurrentLevel: expected a whole number"), std::string::npos) << bad.output;
    EXPECT_EQ(ReadFile(data / "MainDatabase.dat"), before) << "a refused restore changes nothing";
    // An unknown command ends with 2, apart from the 1 of a refused record.
    EXPECT_EQ(RunCommand(Tool("frobnicate")).exitCode, 2);
}

TEST_F(GameRunTest, ADamagedSaveIsKeptAsideAndTheGameGoesOn) {
    std::filesystem::create_directories(data);
    // The text is 24 bytes long. AES-CBC output comes in blocks of 16, so this can't be a whole
    // encrypted save.
    std::ofstream(data / "MainDatabase.dat") << "this is not a save file!";
    RunResult run = RunCommand(Game("--frames 3"));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("MainDatabase.dat.unreadable"), std::string::npos) << run.output;
    // The unreadable file is moved aside with its content intact, so the player's data is not lost
    // when a new save is written.
    EXPECT_EQ(ReadFile(data / "MainDatabase.dat.unreadable"), "this is not a save file!");
    EXPECT_EQ(RunCommand(Tool("dump")).exitCode, 0) << "a fresh save took its place";
}

} // namespace

namespace {

// The report's lines of one event kind, parsed.
std::vector<nlohmann::json> Lines(const std::string& report, const std::string& event) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        // An event without the member reads as null here, which matches no kind, so it is left
        // out. Matching events keep the order of the report.
        if (j["event"] == event) {
            lines.push_back(j);
        }
    }
    return lines;
}

TEST_F(GameRunTest, TheBotWinsTheFirstBattleAndItsKillsAreSaved) {
    // What the battle plays, line by line, is the golden battles' business; this is the save.
    std::filesystem::path report = folder / "report.jsonl";
    // There is no time limit; the run ends by itself after its one battle.
    RunResult r = RunCommand(Game("--autoplay --seed 4 --battles 1 --report " + report.string()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<nlohmann::json> end = Lines(ReadFile(report), "battle_end");
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(end[0]["result"], "win");
    // The kills' soft currency is saved with the level's reward.
    RunResult dump = RunCommand(Tool("dump"));
    // Parsing starts at the first brace, so text printed ahead of the record does no harm. If
    // there is no brace at all, substr throws and the test fails.
    nlohmann::json save = nlohmann::json::parse(dump.output.substr(dump.output.find('{')));
    int kills = end[0]["kills"];
    // The kills are a lower bound, because the level's reward goes into the same amount.
    EXPECT_GE(save["ItemsAmount"][0]["Amount"].get<int>(), kills) << dump.output;
}

// A fresh install teaches the game: the bot follows the first battle's tutorial, the menu visit's
// and the second battle's to their ends, every step in order, and the three flags are kept; the
// next run of the same folder shows none of them.
TEST_F(GameRunTest, AFreshInstallPlaysTheThreeTutorialsToTheirEndsOnce) {
    std::filesystem::path report = folder / "tutorials.jsonl";
    RunResult first = RunCommand(Game("--autoplay --seed 1 --battles 2 --report " + report.string()));
    ASSERT_EQ(first.exitCode, 0) << first.output;
    std::string text = ReadFile(report);
    std::map<std::string, std::vector<int>> steps;
    for (const nlohmann::json& step : Lines(text, "tutorial_step")) {
        steps[step["tutorial"].get<std::string>()].push_back(step["index"].get<int>());
    }
    const std::map<std::string, size_t> lengths = {{"hasPlayedGameplayFtueTutorial", 11},
                                                   {"hasPlayedStartLevel2FtueTutorial", 2},
                                                   {"hasPlayedLevel2FtueTutorial", 8}};
    for (const auto& [key, length] : lengths) {
        std::vector<int> expected(length);
        for (size_t i = 0; i < length; ++i) {
            expected[i] = static_cast<int>(i);
        }
        EXPECT_EQ(steps[key], expected) << key;
    }
    std::vector<std::string> done;
    for (const nlohmann::json& line : Lines(text, "tutorial_done")) {
        done.push_back(line["tutorial"].get<std::string>());
    }
    EXPECT_EQ(done,
              (std::vector<std::string>{"hasPlayedGameplayFtueTutorial", "hasPlayedStartLevel2FtueTutorial",
                                        "hasPlayedLevel2FtueTutorial"}));
    nlohmann::json preferences = nlohmann::json::parse(ReadFile(data / "preferences.json"));
    for (const auto& [key, length] : lengths) {
        EXPECT_EQ(preferences.value(key, 0), 1) << key;
    }

    RunResult second = RunCommand(Game("--autoplay --seed 1 --battles 1 --report " + report.string()));
    ASSERT_EQ(second.exitCode, 0) << second.output;
    text = ReadFile(report);
    EXPECT_TRUE(Lines(text, "tutorial_step").empty());
    EXPECT_EQ(Lines(text, "battle_end").size(), 1u);
}

TEST_F(GameRunTest, ARecordedBattleHoldsItsSoundToTheJingleAndReportsItsVibrations) {
    std::filesystem::path report = folder / "sound.jsonl", wav = folder / "battle.wav";
    RunResult r = RunCommand(
        Game("--autoplay --seed 3 --battles 1 --audio-out " + wav.string() + " --report " + report.string()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string text = ReadFile(report);
    std::vector<nlohmann::json> end = Lines(text, "battle_end");
    ASSERT_EQ(end.size(), 1u);
    // Every card the bot taps punches with a pulse, none closer than the cooldown.
    std::vector<nlohmann::json> pulses = Lines(text, "haptic");
    EXPECT_GE(pulses.size(), Lines(text, "deploy").size() / 2);
    for (size_t i = 1; i < pulses.size(); ++i) {
        EXPECT_GE(pulses[i]["game"].get<double>() - pulses[i - 1]["game"].get<double>(), 0.3 - 1e-6);
    }
    std::string sound = ReadFile(wav);
    ASSERT_GT(sound.size(), 44u);
    EXPECT_EQ(sound.substr(0, 4), "RIFF");
    double seconds = static_cast<double>(sound.size() - 44) / 2 / 44100;
    // To the end of the battle and two seconds of the result screen, for the jingle. The mix
    // follows unscaled time, so the frozen frames under the scene change's clouds (at most the
    // transition's 1.25 s) are in it too, though game time stands still there; and so are the
    // first battle's tutorial prompts, each of which the bot answers within two looks.
    double game = end[0]["game"].get<double>();
    double look = static_cast<double>(app::AutoplayBot::FRAMES_BETWEEN_LOOKS) / 60.0;
    double prompts = 2.0 * look * static_cast<double>(Lines(text, "tutorial_step").size());
    EXPECT_GE(seconds, game + 2.0 - 0.1);
    EXPECT_LE(seconds, game + 2.0 + 1.35 + prompts);

    RunResult bad = RunCommand(Game("--seconds 1 --audio-out " + (folder / "no/such/folder.wav").string()));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.output.find("folder.wav"), std::string::npos) << bad.output;
}

TEST_F(GameRunTest, WrongBotFlagsGiveOneClearLine) {
    // Zero is a valid number but out of range for both options, so it is refused just like the
    // text "x".
    for (const char* flag : {"--battles 0", "--speed x", "--speed 0"}) {
        RunResult r = RunCommand(Game(flag));
        EXPECT_EQ(r.exitCode, 2) << flag;
        // Cuts the flag at its space, so "--battles 0" gives "--battles", which the message must
        // show in single quotes.
        std::string name = std::string(flag).substr(0, std::string(flag).find(' '));
        EXPECT_NE(r.output.find("'" + name + "'"), std::string::npos) << r.output;
    }
}

// An output that cannot take bytes is found before the run, not after it.
TEST_F(GameRunTest, AnUnwritableReportOrScreenshotIsRefusedAtStart) {
    const std::string windowed = std::string(LF_GAME_BINARY) + " --data-dir " + data.string();
    for (const std::string& command : {Game("--report /dev/full"), Game("--report /no/such/folder/r.jsonl"),
                                       windowed + " --screenshot /no/such/folder/shot.png"}) {
        RunResult r = RunCommand(command + " --seconds 1");
        const std::string& flags = command;
        EXPECT_EQ(r.exitCode, 2) << flags << ": " << r.output;
        EXPECT_NE(r.output.find("cannot write"), std::string::npos) << flags << ": " << r.output;
    }
}

// A report that stops taking bytes mid-run (its pipe's reader leaves, its file reaches the disk's
// limit) loses the rest of the report, never the game: the battle is played to its end, the win
// saved, the failure logged once.
TEST_F(GameRunTest, AReportThatFailsMidRunIsLoggedOnceAndTheGamePlaysOn) {
    const std::string report = (folder / "report").string();
    struct Case {
        const char* name;
        std::string before; // shell commands before the game's
    };
    const Case cases[] = {
        {"a pipe whose reader leaves after three lines",
         "mkfifo " + report + " && (head -n 3 " + report + " > /dev/null &) && "},
        // The limit is in blocks of 512 bytes (1024 in some shells): 1 or 2 KB, more than the
        // save and the game's log, less than half a battle's report. Over it a write fails
        // instead of raising the signal.
        {"a file at the disk's limit", "trap '' XFSZ && ulimit -f 2 && "},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(data);
        std::filesystem::remove(report);
        RunResult r = RunCommand(c.before + Game("--autoplay --seed 1 --battles 1 --report " + report));
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.output;
        size_t first = r.output.find("cannot write the report");
        EXPECT_NE(first, std::string::npos) << c.name << ": " << r.output;
        EXPECT_EQ(r.output.find("cannot write the report", first + 1), std::string::npos)
            << c.name << ": logged more than once: " << r.output;
        RunResult save =
            RunCommand(std::string(LF_SAVE_TOOL_BINARY) + " --data-dir " + data.string() + " dump");
        EXPECT_NE(save.output.find("\"FinishedLevelAmount\": 1"), std::string::npos)
            << c.name << ": the win is saved: " << save.output;
    }
}

TEST_F(GameRunTest, TheBotPlaysOnThroughTheMenusAndTheSaveHoldsWhatTheReportShows) {
    std::filesystem::path report = folder / "menus.jsonl";
    RunResult r = RunCommand(Game("--autoplay --seed 1 --battles 4 --report " + report.string()));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::string text = ReadFile(report);
    EXPECT_FALSE(Lines(text, "menu").empty());
    std::vector<nlohmann::json> bought = Lines(text, "buy_cards");
    ASSERT_FALSE(bought.empty()) << "the kills and rewards pay for cards";
    EXPECT_EQ(bought[0]["cards"].size(), bought[0]["quantity"].get<size_t>());
    EXPECT_FALSE(Lines(text, "unit_upgrade").empty());
    std::vector<nlohmann::json> unlocks = Lines(text, "unlock");
    ASSERT_FALSE(unlocks.empty());
    EXPECT_EQ(unlocks[0]["unit"], "Rifleman") << "the first launch's unit";

    // Wins per state, and the levels reached, as the save holds them.
    std::map<std::string, int> wins;
    std::string state;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        nlohmann::json j = nlohmann::json::parse(line);
        if (j["event"] == "battle_start") {
            state = j["state"];
        } else if (j["event"] == "battle_end" && j["result"] == "win") {
            ++wins[state];
        }
    }
    RunResult dump = RunCommand(Tool("dump"));
    ASSERT_EQ(dump.exitCode, 0) << dump.output;
    nlohmann::json save = nlohmann::json::parse(dump.output.substr(dump.output.find('{')));
    std::map<std::string, int> saved;
    for (const nlohmann::json& record : save["StateSaveData"]) {
        saved[record["StateKey"]] = record["FinishedLevelAmount"];
    }
    EXPECT_EQ(saved, wins);
    // Each kind's last level-up is its saved level (kinds by their number: Rifleman 0, Shield 1).
    std::map<std::string, int> reached, levels;
    for (const nlohmann::json& upgrade : Lines(text, "unit_upgrade")) {
        reached[upgrade["unit"]] = upgrade["level"];
    }
    const char* names[] = {"Rifleman", "Shield", "Drone", "Grenadier", "Rocketman", "Sniper"};
    for (const nlohmann::json& unit : save["UnlockedUnits"]) {
        std::string name = names[unit["UnitClass"].get<int>()];
        if (reached.count(name)) {
            levels[name] = unit["UnitLevel"];
        }
    }
    EXPECT_EQ(levels, reached);
}

} // namespace
