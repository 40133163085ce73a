// The save survives being killed: the game plays battles on one folder and is SIGKILLed at random
// moments and at each step of a save's write, then started again on the same folder. After every
// kill the save must decrypt, load without a single entry left out or a file moved aside, and hold
// at least the progress of the one before (progress only grows). LF_KILL_TEST_KILLS sets the
// number of kills (300 by default, 60 in the sanitizer build; 10000 for a long run), shared by three shards
// on folders of their own so that they can run side by side.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/storage/DataFolder.h"
#include "persistence/AESDataClassesHelper.h"
#include "persistence/AESDataStorer.h"
#include "persistence/DatabaseDataClass.h"

namespace lanefront::testing {
namespace {

using QuillPackage::DatabaseAndData::AESDataStorer;
using QuillPackage::DatabaseAndData::DatabaseDataClass;

// Progress a player can only gain while the bot plays: finished levels, the levels of the owned
// units added up, owned units. Coins and copies are no measure of it: the bot spends coins in the
// card shop and copies on level-ups.
using Progress = std::tuple<long long, long long, size_t>;

Progress ProgressOf(const DatabaseDataClass& r) {
    long long finished = 0, levels = 0;
    for (const auto& s : r.StateSaveData) {
        finished += s.FinishedLevelAmount;
    }
    for (const auto& u : r.UnlockedUnits) {
        levels += u.UnitLevel;
    }
    return {finished, levels, r.UnlockedUnits.size()};
}

long long CoinsOf(const DatabaseDataClass& r) {
    long long coins = 0;
    for (const auto& i : r.ItemsAmount) {
        coins += i.Key == ItemKey::SoftCurrency ? i.Amount : 0;
    }
    return coins;
}

pid_t StartGame(const std::string& folder, int seed, const std::string& killAt,
                const char* battles = "100000") {
    pid_t child = fork();
    if (child == 0) {
        if (killAt.empty()) {
            unsetenv("LF_KILL_AT_SAVE_STEP");
        } else {
            setenv("LF_KILL_AT_SAVE_STEP", killAt.c_str(), 1);
        }
        std::string seedText = std::to_string(seed);
        // The log goes nowhere: hundreds of runs would drown the test's own output.
        freopen("/dev/null", "w", stderr);
        execl(LF_GAME_BINARY, LF_GAME_BINARY, "--headless", "--autoplay", "--battles", battles, "--seed",
              seedText.c_str(), "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    return child;
}

constexpr int SHARDS = 3;

// How long one battle takes this build from launch to its saved end, uninterrupted: random kills
// fall within it, so that they meet the battle's end and its save as often as its start.
std::chrono::milliseconds OneBattle() {
    char pattern[] = "/tmp/lanefront-kill-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    auto start = std::chrono::steady_clock::now();
    pid_t child = fork();
    if (child == 0) {
        freopen("/dev/null", "w", stderr);
        execl(LF_GAME_BINARY, LF_GAME_BINARY, "--headless", "--autoplay", "--battles", "1", "--seed", "1",
              "--data-dir", folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    waitpid(child, nullptr, 0);
    std::filesystem::remove_all(folder);
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
}

class KillHarnessTest : public ::testing::TestWithParam<int> {};

TEST_P(KillHarnessTest, TheSaveSurvivesKillsAtRandomMomentsAndAtEveryStepOfAWrite) {
    const int shard = GetParam();
    int total = LF_KILL_TEST_DEFAULT_KILLS;
    if (const char* n = std::getenv("LF_KILL_TEST_KILLS")) {
        total = std::max(SHARDS, std::atoi(n));
    }
    const int kills = total / SHARDS + (shard < total % SHARDS ? 1 : 0);
    const long long battleMs = std::max<long long>(200, OneBattle().count());
    char pattern[] = "/tmp/lanefront-kill-XXXXXX";
    const std::string folder = mkdtemp(pattern);
    const std::string save = folder + "/MainDatabase.dat";
    const char* steps[] = {"create", "write", "sync", "rename", "syncdir"};
    std::mt19937 random(20261224u + static_cast<unsigned>(shard));
    Progress last{0, 0, 0};
    int survived = 0, unreadable = 0, lost = 0, killedInWrite = 0;
    for (int k = 0; k < kills; ++k) {
        // Every third kill comes inside a write, at one of its steps, of one of the first saves.
        std::string killAt;
        if (k % 3 == 2) {
            killAt = std::string(steps[random() % 5]) + ":" + std::to_string(1 + random() % 3);
        }
        pid_t game = StartGame(folder, shard * 100000 + k + 1, killAt);
        ASSERT_GT(game, 0);
        int status = 0;
        // A kill inside a write comes from the game itself; the timer only guards against a hang.
        const long long waitMs = killAt.empty()
                                     ? static_cast<long long>(random() % static_cast<unsigned>(battleMs))
                                     : 20 * battleMs;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        while (waitpid(game, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                kill(game, SIGKILL);
                waitpid(game, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "kill " << k << ": the game ended by itself (" << status << ")";
        killedInWrite += killAt.empty() ? 0 : 1;

        if (!std::filesystem::exists(save)) {
            // Killed before its first save ever finished: nothing was there to lose.
            EXPECT_EQ(last, Progress(0, 0, 0)) << "kill " << k << ": the save is gone";
            continue;
        }
        std::vector<std::string> repairs;
        std::unique_ptr<DatabaseDataClass> record;
        try {
            record = AESDataStorer::Load<DatabaseDataClass>(save, &repairs);
        } catch (const std::exception& e) {
            ++unreadable;
            ADD_FAILURE() << "kill " << k << " (" << killAt << "): " << e.what();
            continue;
        }
        if (!record || !repairs.empty()) {
            ++unreadable;
            ADD_FAILURE() << "kill " << k << ": the save is empty or had to be repaired";
            continue;
        }
        Progress now = ProgressOf(*record);
        if (now < last) {
            ++lost;
            ADD_FAILURE() << "kill " << k << ": progress went back";
        }
        last = std::max(last, now);
        ++survived;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            EXPECT_EQ(entry.path().string().find(".unreadable"), std::string::npos)
                << "kill " << k << ": a save was moved aside";
        }
    }
    // One last start, left alone for a battle: it removes what the kills left behind and plays on
    // from the save.
    pid_t game = StartGame(folder, 1, "", "1");
    int status = 0;
    waitpid(game, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
            << entry.path() << ": stale temporary files are removed at start";
    }
    auto final = AESDataStorer::Load<DatabaseDataClass>(save);
    ASSERT_NE(final, nullptr);
    EXPECT_GE(ProgressOf(*final), last) << "the battle after the kills went on from the save";
    EXPECT_TRUE(ProgressOf(*final) > Progress(0, 1, 1) || CoinsOf(*final) > 0) << "and earned something";
    std::printf(
        "kill harness, shard %d: %d kills (%d inside a write), %d saves checked after them, %d unreadable, "
        "%d with progress lost; final progress: %lld levels finished, %lld unit levels, %zu units\n",
        shard, kills, killedInWrite, survived, unreadable, lost, std::get<0>(last), std::get<1>(last),
        std::get<2>(last));
    std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(Shards, KillHarnessTest, ::testing::Range(0, SHARDS));

} // namespace
} // namespace lanefront::testing
