// The balance simulator: many headless battles of one level, a list of levels or the whole
// campaign, played by graded bots in parallel worker processes, summarised per level and bot.
//
//   lanefront-sim --campaign --bots idle,greedy,autoplay --battles 200 --out DIR
//   lanefront-sim --levels nevada_2,utah_1 --set rifleman_1.stats.Attack=14 --battles 50
//   lanefront-sim --campaign --shard 2/8 --out part2      (one of eight machines)
//   lanefront-sim merge part1 part2 ... --out all
//
// Every battle's seed comes from --seed, its level, its bot and its number, so a battle plays the
// same whichever worker or shard runs it, and merged shards equal one run.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/common/CommandLine.h"
#include "app/common/GameData.h"
#include "app/tools/SimBattle.h"
#include "app/tools/SimBots.h"
#include "app/tools/SimResults.h"
#include "battle/LevelData.h"
#include "core/GameAssets.h"
#include "engine/core/Fnv1a.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/FileStorage.h"
#include "engine/storage/Preferences.h"
#include "persistence/PlayerKeysData.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* PROGRAM = "lanefront-sim";

// Exit code 2 is used for a wrong command line and 1 for data or a run that failed.
int Fail(int code, const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, message.c_str());
    return code;
}

// Empty parts are dropped: "a,,b" gives a and b, and "," gives an empty list, which main refuses
// for --bots.
std::vector<std::string> SplitList(const std::string& text) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(text);
    while (std::getline(in, item, ',')) {
        if (!item.empty()) {
            out.push_back(item);
        }
    }
    return out;
}

// The splitmix64 step: inputs that differ by one come out far apart, and no two inputs share an
// output. Changing it changes every battle's seed, so results from before and after would no
// longer merge.
std::uint64_t Mix(std::uint64_t z) {
    z += 0x9e3779b97f4a7c15ULL;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// One battle to play. `level` points into the campaign list, which must not change while items
// exist. `battle` counts from 0 for each level and bot. On the pipes an item is known by its index
// in the list.
struct WorkItem {
    const app::CampaignLevel* level;
    std::string bot;
    int battle;
    std::uint64_t seed;
};

// Draws a bar on stderr and redraws it in place by returning to the start of the line. With
// `shown` false it only keeps time.
class Progress {
public:
    Progress(size_t total, bool shown)
        : total_(total), shown_(shown), start_(std::chrono::steady_clock::now()) {}
    void Update(size_t done) {
        if (!shown_) {
            return;
        }
        double elapsed = Elapsed();
        const int width = 30;
        // 50 of 200 battles fill 30 * 50 / 200 = 7 marks and leave 23 dashes. With no battles the
        // bar is full, which avoids a division by zero.
        int filled = total_ ? static_cast<int>(width * done / total_) : width;
        std::string bar(static_cast<size_t>(filled), '#');
        bar += std::string(static_cast<size_t>(width - filled), '-');
        // Assumes the rest goes at the average pace so far: 50 of 200 done in 10 s leaves 10 * 150
        // / 50 = 30 s. Before the first battle ends there is no pace, and no estimate is shown.
        double left = done ? elapsed * static_cast<double>(total_ - done) / static_cast<double>(done) : 0;
        // The spaces at the end cover what is left of a longer line drawn before.
        std::fprintf(stderr, "\r  [%s] %zu/%zu battles, %.1f s%s   ", bar.c_str(), done, total_, elapsed,
                     done && done < total_
                         ? (", about " + std::to_string(static_cast<int>(left + 0.5)) + " s left").c_str()
                         : "");
        std::fflush(stderr);
    }
    void Finish() {
        if (shown_) {
            std::fprintf(stderr, "\n");
        }
    }
    double Elapsed() const {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    size_t total_;
    bool shown_;
    std::chrono::steady_clock::time_point start_;
};

// [SECTION] workers

// A worker reads item numbers, one a line, and answers each with "number,<battles.csv line>" or
// "number,error,<message>"; it ends at the end of its input.
[[noreturn]] void WorkerMain(int in, int out, const lanefront::GameAssets& assets,
                             const std::vector<app::CampaignLevel>& campaign,
                             const std::vector<WorkItem>& items, const std::string& dataFolder,
                             double maxSeconds) {
    // Runs in the forked child, which already has the assets, the campaign and the items in its
    // memory, so only item numbers and answers need to cross the pipes.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    // Each worker has a folder of its own, so workers do not share preferences. The preferences
    // held from before are closed after the switch, so that the next use opens them in the new
    // folder.
    engine::DataFolder::Set(dataFolder);
    engine::Preferences::CloseCurrent();
    // The tutorials are the player's first steps, not the level being measured.
    using Keys = lanefront::PlayerKeysData::PlayedTutorial;
    for (const char* key : {Keys::hasPlayedGameplayFtueTutorial, Keys::hasPlayedStartLevel2FtueTutorial,
                            Keys::hasPlayedLevel2FtueTutorial}) {
        (void)engine::Preferences::Current().SetInt(key, 1);
    }
    // The player's record before a level is built at the first battle of that level and kept by
    // the level's order, since one worker may play many battles of it.
    std::map<int, QuillPackage::DatabaseAndData::DatabaseDataClass> records;
    FILE* input = fdopen(in, "r");
    char line[64];
    // fgets gives null once the parent closes its end of the pipe, which is how a worker is told
    // to stop. A 64-bit number has at most 20 digits, so a line fits.
    while (input && std::fgets(line, sizeof line, input)) {
        size_t index = std::strtoull(line, nullptr, 10);
        const WorkItem& item = items[index];
        auto record = records.find(item.level->order);
        if (record == records.end()) {
            record =
                records.emplace(item.level->order, app::CampaignRecordBefore(campaign, *item.level)).first;
        }
        app::SimBattleResult r =
            app::RunSimBattle(assets, *item.level, record->second, item.bot, item.seed, maxSeconds);
        std::string answer = std::to_string(index) + ",";
        if (!r.error.empty()) {
            answer += "error," + r.error;
        } else {
            // Filled by position, so the values must stay in the order of BattleRow's fields.
            app::BattleRow row{item.level->order, item.level->level->Id(),
                               item.bot,          item.battle,
                               item.seed,         app::OutcomeName(r.outcome),
                               r.length,          r.kills,
                               r.cashSpent,       r.baseHealthLeft};
            answer += app::ToCsvLine(row);
        }
        answer += "\n";
        // A pipe may take only part of a line at once; the loop goes on from where the last write
        // stopped.
        for (size_t written = 0; written < answer.size();) {
            ssize_t n = write(out, answer.data() + written, answer.size() - written);
            if (n <= 0) {
                // Reached when the parent has gone: SIGPIPE is ignored, so the write fails instead
                // of killing the worker. _exit skips the exit handlers and stdio buffers copied
                // from the parent, which are not the child's to run or flush.
                _exit(3);
            }
            written += static_cast<size_t>(n);
        }
    }
    _exit(0);
}

// The parent's view of one child. A pipe end of -1 is closed.
struct Worker {
    pid_t pid = -1;
    int toWorker = -1, fromWorker = -1;
    std::string pending; // bytes read, not yet a whole line
    long busyWith = -1;  // the item it plays, -1 when idle
};

// Runs every item on `jobs` workers; false with `error` when a worker fails.
bool RunItems(const lanefront::GameAssets& assets, const std::vector<app::CampaignLevel>& campaign,
              const std::vector<WorkItem>& items, int jobs, double maxSeconds,
              std::vector<app::BattleRow>& rows, std::string& error) {
    // On Linux /dev/shm is held in memory, so the workers' small files cause no disk traffic;
    // elsewhere the usual temporary folder serves.
    fs::path scratchRoot = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (scratchRoot / "lanefront-sim-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's, so `pattern` holds the real folder
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        error = "cannot make a scratch folder in " + scratchRoot.string() + ": " + std::strerror(errno);
        return false;
    }
    fs::path scratch = pattern;
    // Writing to a worker that has died would otherwise kill this process; now the write fails and
    // `give` takes note. The children inherit the setting.
    signal(SIGPIPE, SIG_IGN);
    // At least one worker and no more than there are items: 8 jobs for 3 battles start 3 workers.
    std::vector<Worker> workers(
        static_cast<size_t>(std::max(1, std::min<int>(jobs, static_cast<int>(items.size())))));
    // Text still in these buffers would be copied into every child and could be printed again from
    // there.
    std::fflush(stdout);
    std::fflush(stderr);
    for (size_t k = 0; k < workers.size(); ++k) {
        int down[2], up[2];
        // `down` carries item numbers to the worker, `up` carries its answers back.
        if (pipe(down) != 0 || pipe(up) != 0) {
            error = std::string("cannot start a worker: ") + std::strerror(errno);
            return false;
        }
        pid_t pid = fork();
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            // The child also inherited the parent's ends of the earlier workers' pipes. If it kept
            // them, an earlier worker would not see the end of its input when the parent closes
            // its own copy.
            for (size_t j = 0; j < k; ++j) {
                close(workers[j].toWorker);
                close(workers[j].fromWorker);
            }
            WorkerMain(down[0], up[1], assets, campaign, items,
                       (scratch / ("worker" + std::to_string(k))).string(), maxSeconds);
        }
        // The parent gives up the child's ends. With up[1] still open here, a worker's death would
        // not show as the end of its pipe.
        close(down[0]);
        close(up[1]);
        workers[k].pid = pid;
        workers[k].toWorker = down[1];
        workers[k].fromWorker = up[0];
    }
    // The bar is drawn only on a terminal, so a log file is not filled with redrawn lines.
    Progress progress(items.size(), isatty(STDERR_FILENO));
    size_t next = 0, done = 0;
    // Hands a worker the next item, or closes its input when none are left. Items go out one at a
    // time, so a worker with short battles simply comes back for more and a long one holds up
    // nobody else.
    auto give = [&](Worker& w) {
        if (next < items.size()) {
            std::string line = std::to_string(next) + "\n";
            w.busyWith = static_cast<long>(next++);
            if (write(w.toWorker, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
                // Anything but -1 counts as busy, so when this worker's pipe ends the run fails
                // rather than losing the item it never received.
                w.busyWith = -2;
            }
        } else if (w.toWorker >= 0) {
            close(w.toWorker);
            w.toWorker = -1;
            w.busyWith = -1;
        }
    };
    for (Worker& w : workers) {
        give(w);
    }
    // Results are stored by item number, not in the order they arrive, so the rows come out the
    // same for any number of workers.
    std::vector<app::BattleRow> byItem(items.size());
    bool ok = true;
    progress.Update(0);
    while (ok && done < items.size()) {
        std::vector<pollfd> fds;
        std::vector<Worker*> owners;
        // `fds` and `owners` are filled together, so one index finds both the poll result and its
        // worker. Workers whose pipe has ended are left out.
        for (Worker& w : workers) {
            if (w.fromWorker >= 0) {
                fds.push_back({w.fromWorker, POLLIN, 0});
                owners.push_back(&w);
            }
        }
        // With no pipe left to watch, a poll without a time limit would wait for ever.
        if (fds.empty() || poll(fds.data(), fds.size(), -1) < 0) {
            error = "the workers stopped before every battle was played";
            ok = false;
            break;
        }
        for (size_t f = 0; f < fds.size() && ok; ++f) {
            // A hang-up or error goes on to the read as well, since it is the read's result that
            // shows the worker has ended.
            if (!(fds[f].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            Worker& w = *owners[f];
            char buffer[4096];
            ssize_t n = read(w.fromWorker, buffer, sizeof buffer);
            if (n <= 0) {
                close(w.fromWorker);
                w.fromWorker = -1;
                // The end of the pipe is normal for an idle worker, whose input was closed. For a
                // busy one it means that the worker died with a battle unanswered.
                if (w.busyWith != -1) {
                    const WorkItem& item = items[static_cast<size_t>(std::max(0L, w.busyWith))];
                    error = "a worker stopped during battle " + std::to_string(item.battle) + " of " +
                            item.level->level->Id() + " with the " + item.bot + " bot (seed " +
                            std::to_string(item.seed) + ")";
                    ok = false;
                }
                continue;
            }
            // A read may stop in the middle of a line or bring several. "12,er" waits here until
            // "ror,x" and its newline arrive.
            w.pending.append(buffer, static_cast<size_t>(n));
            for (size_t eol; ok && (eol = w.pending.find('\n')) != std::string::npos;) {
                std::string line = w.pending.substr(0, eol);
                w.pending.erase(0, eol + 1);
                // "12,error,x" splits into item 12 and "error,x"; the first six characters are
                // then cut off, leaving the message x.
                size_t comma = line.find(',');
                size_t index = std::strtoull(line.c_str(), nullptr, 10);
                std::string rest = line.substr(comma + 1);
                if (rest.rfind("error,", 0) == 0) {
                    const WorkItem& item = items[index];
                    error = item.level->level->Id() + ", " + item.bot + " bot, battle " +
                            std::to_string(item.battle) + ": " + rest.substr(6);
                    ok = false;
                    break;
                }
                std::vector<app::BattleRow> parsed;
                std::string parseError;
                // Putting the header in front makes the answer a one-row battles.csv, so it is
                // read by the same parser that merge uses on files. Anything but exactly one row
                // is refused.
                if (!app::ParseBattleCsv(app::BattleCsvHeader() + "\n" + rest, "worker", parsed,
                                         parseError) ||
                    parsed.size() != 1) {
                    error = "a worker answered something unreadable: " + parseError;
                    ok = false;
                    break;
                }
                byItem[index] = parsed[0];
                ++done;
                progress.Update(done);
                // The worker has just become free, so it gets its next item at once; when the
                // items have run out, this closes its input.
                give(w);
            }
        }
    }
    progress.Finish();
    for (Worker& w : workers) {
        if (w.toWorker >= 0) {
            close(w.toWorker);
        }
        // After a failure the other workers may be deep in a battle, and the wait below would last
        // until they finished it.
        if (!ok && w.pid > 0) {
            kill(w.pid, SIGTERM);
        }
    }
    // Every child is waited for before the scratch folder goes, as a running worker could still
    // write there.
    for (Worker& w : workers) {
        int status = 0;
        if (w.pid > 0) {
            waitpid(w.pid, &status, 0);
        }
        if (w.fromWorker >= 0) {
            close(w.fromWorker);
        }
    }
    std::error_code ec;
    // With an error code, a folder that cannot be removed throws nothing and does not cost the
    // results.
    fs::remove_all(scratch, ec);
    // The caller's rows grow by all the battles or by none.
    if (ok) {
        rows.insert(rows.end(), byItem.begin(), byItem.end());
    }
    return ok;
}

// [SECTION] commands

int Merge(int argc, char** argv) {
    app::CommandLine cl(
        std::string(PROGRAM) + " merge",
        "Joins the battles.csv files of shards (folders or files) into one result.",
        {{"--help", "", "show this help and exit"},
         {"--out", "DIR", "write results.csv, battles.csv and chart.svg into DIR (default .)"}});
    // Moving on by one puts the word "merge" where the program's name would be, so the parser sees
    // only what follows it.
    if (!cl.Parse(argc - 1, argv + 1, true)) {
        return Fail(2, cl.Error());
    }
    if (cl.Has("--help")) {
        std::printf("%s  FOLDER|FILE...            the shards' output folders or battles.csv files\n",
                    cl.Help().c_str());
        return 0;
    }
    if (cl.Positional().empty()) {
        return Fail(2, "merge needs the shards' folders or battles.csv files (see --help)");
    }
    std::vector<app::BattleRow> rows;
    // Maps level, bot and battle number to the row's CSV line. The seed is not part of the key, so
    // the same battle played with another seed is found and can be compared.
    std::map<std::tuple<std::string, std::string, int>, std::string> seen;
    for (const std::string& arg : cl.Positional()) {
        // A folder stands for the battles.csv inside it; any other argument is read as the file
        // itself.
        fs::path file = fs::is_directory(arg) ? fs::path(arg) / "battles.csv" : fs::path(arg);
        auto text = engine::FileStorage::ReadAllText(fs::absolute(file));
        if (!text) {
            return Fail(1, text.Error());
        }
        std::vector<app::BattleRow> part;
        std::string error;
        if (!app::ParseBattleCsv(text.Value(), file.string(), part, error)) {
            return Fail(1, error);
        }
        for (const app::BattleRow& r : part) {
            std::string line = app::ToCsvLine(r);
            auto [it, fresh] = seen.emplace(std::make_tuple(r.level, r.bot, r.battle), line);
            if (!fresh) {
                // An equal line means the same shard was given twice, or shards overlap, and is
                // counted once. A different line cannot be settled here, so the whole merge stops
                // before any output is written.
                if (it->second != line) {
                    return Fail(1,
                                file.string() + ": battle " + std::to_string(r.battle) + " of " + r.level +
                                    " with the " + r.bot +
                                    " bot is in two shards with different results (other seeds or assets?)");
                }
                continue; // the same battle given twice
            }
            rows.push_back(r);
        }
    }
    // Merge has no --bots option, so the full list of bots is passed in place of a chosen one.
    std::vector<app::SummaryRow> summary = app::Summarise(rows, app::SimBotNames());
    std::printf("%s", app::SummaryTable(summary).c_str());
    std::string out = cl.Value("--out").value_or(".");
    std::string error;
    if (!app::WriteSimOutputs(out, rows, summary,
                              "Lanefront balance: " + std::to_string(rows.size()) + " battles from " +
                                  std::to_string(cl.Positional().size()) + " shards",
                              error)) {
        return Fail(1, error);
    }
    std::printf("wrote %s/results.csv, battles.csv and chart.svg\n", out.c_str());
    return 0;
}

// "2/8" gives index 2 and count 8. "0/8", "9/8" and "2/8x" are refused, and so are "/8" and "2/",
// whose missing number reads as 0. The outputs are written only on success.
bool ParseShard(const std::string& text, int& index, int& count) {
    size_t slash = text.find('/');
    if (slash == std::string::npos) {
        return false;
    }
    char* end = nullptr;
    long i = std::strtol(text.c_str(), &end, 10);
    if (end != text.c_str() + slash) {
        return false;
    }
    long n = std::strtol(text.c_str() + slash + 1, &end, 10);
    if (*end != '\0' || n < 1 || n > 100000 || i < 1 || i > n) {
        return false;
    }
    index = static_cast<int>(i);
    count = static_cast<int>(n);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "merge") {
        return Merge(argc, argv);
    }
    app::CommandLine cl(
        PROGRAM, "Plays many headless battles with graded bots and summarises them.",
        {
            {"--help", "", "show this help and exit"},
            {"--version", "", "show the version and exit"},
            {"--campaign", "", "every level of the campaign, in order (the default)"},
            {"--levels", "ID,...", "these levels only (level ids, e.g. nevada_2,utah_1)"},
            {"--bots", "NAME,...", "bots to play: idle, random, greedy, autoplay (default autoplay)"},
            {"--battles", "N", "battles per level and bot (default 20)"},
            {"--jobs", "N", "worker processes (default: the number of cores)"},
            {"--out", "DIR", "write results.csv, battles.csv and chart.svg into DIR (default .)"},
            {"--shard", "I/N", "play only the I-th of N equal slices of the battles"},
            {"--seed", "N", "base seed of every battle's seed (default 1)"},
            {"--max-seconds", "S", "a battle still going after S seconds counts as a time-out (default 600)"},
        });
    cl.AddOptions(app::GameDataOptionSpecs());
    if (!cl.Parse(argc, argv)) {
        return Fail(2, cl.Error());
    }
    if (cl.Has("--help")) {
        std::printf("%s\n  merge FOLDER|FILE... [--out DIR]   join the battles.csv files of shards\n",
                    cl.Help().c_str());
        return 0;
    }
    if (cl.Has("--version")) {
        std::printf("%s %s\n", PROGRAM, LF_VERSION);
        return 0;
    }
    long cores = sysconf(_SC_NPROCESSORS_ONLN);
    auto battles = cl.Integer("--battles", 1, 1000000);
    auto jobs = cl.Integer("--jobs", 1, 1024);
    auto seed = cl.Unsigned("--seed", ~0ULL);
    auto maxSeconds = cl.Number("--max-seconds", 1, 86400);
    if (!cl.Error().empty()) {
        return Fail(2, cl.Error());
    }
    if (cl.Has("--campaign") && cl.Has("--levels")) {
        return Fail(2, "option '--levels' cannot go with '--campaign'");
    }
    std::vector<std::string> bots = SplitList(cl.Value("--bots").value_or("autoplay"));
    if (bots.empty()) {
        return Fail(2, "option '--bots' needs at least one bot: idle, random, greedy, autoplay");
    }
    for (const std::string& bot : bots) {
        if (!app::IsSimBot(bot)) {
            return Fail(2,
                        "option '--bots': no bot is called '" + bot + "' (idle, random, greedy, autoplay)");
        }
    }
    int shardIndex = 1, shardCount = 1;
    if (auto shard = cl.Value("--shard"); shard && !ParseShard(*shard, shardIndex, shardCount)) {
        return Fail(2, "option '--shard' needs I/N with 1 <= I <= N, not '" + *shard + "'");
    }
    app::GameDataChoice choice;
    std::string error;
    if (!app::ReadGameDataOptions(cl, choice, error)) {
        return Fail(2, error);
    }

    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    lanefront::GameAssets assets;
    if (auto errors = app::LoadGameData(assets, choice); !errors.empty()) {
        return Fail(1, "the assets in " + choice.folder + " have problems:\n" + engine::ToString(errors));
    }
    std::vector<app::CampaignLevel> campaign = app::CampaignLevels(assets);
    std::vector<const app::CampaignLevel*> levels;
    if (auto list = cl.Value("--levels")) {
        for (const std::string& id : SplitList(*list)) {
            const app::CampaignLevel* found = nullptr;
            for (const app::CampaignLevel& c : campaign) {
                found = c.level->Id() == id ? &c : found;
            }
            if (!found) {
                return Fail(2, "option '--levels': no level of the campaign has the id '" + id + "'");
            }
            if (std::find(levels.begin(), levels.end(), found) == levels.end()) {
                levels.push_back(found);
            }
        }
    } else {
        for (const app::CampaignLevel& c : campaign) {
            levels.push_back(&c);
        }
    }
    std::vector<WorkItem> all, items;
    for (const app::CampaignLevel* level : levels) {
        for (const std::string& bot : bots) {
            for (int b = 0; b < battles.value_or(20); ++b) {
                std::uint64_t s = Mix(seed.value_or(1) ^
                                      Mix(engine::Fnv1aOfText(level->level->Id()) ^
                                          Mix(engine::Fnv1aOfText(bot) + static_cast<std::uint64_t>(b))));
                all.push_back({level, bot, b, s});
            }
        }
    }
    for (size_t i = 0; i < all.size(); ++i) {
        if (static_cast<int>(i % static_cast<size_t>(shardCount)) == shardIndex - 1) {
            items.push_back(all[i]);
        }
    }
    int workers = static_cast<int>(jobs.value_or(cores > 0 ? cores : 1));
    std::fprintf(stderr, "%s: %zu battles (%zu levels x %zu bots x %lld%s) on %d workers\n", PROGRAM,
                 items.size(), levels.size(), bots.size(), static_cast<long long>(battles.value_or(20)),
                 shardCount > 1
                     ? (", shard " + std::to_string(shardIndex) + "/" + std::to_string(shardCount)).c_str()
                     : "",
                 std::min<int>(workers, static_cast<int>(items.size())));
    std::vector<app::BattleRow> rows;
    auto started = std::chrono::steady_clock::now();
    if (!items.empty() &&
        !RunItems(assets, campaign, items, workers, maxSeconds.value_or(600), rows, error)) {
        return Fail(1, error);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::vector<app::SummaryRow> summary = app::Summarise(rows, bots);
    std::printf("%s", app::SummaryTable(summary).c_str());
    std::string out = cl.Value("--out").value_or(".");
    std::string title = std::string("Lanefront balance: ") + (cl.Has("--levels") ? "levels" : "campaign") +
                        ", " + std::to_string(battles.value_or(20)) + " battles per level and bot";
    if (!choice.overrides.empty()) {
        title += " (";
        for (size_t i = 0; i < choice.overrides.size(); ++i) {
            title += (i ? ", " : "") + choice.overrides[i].text;
        }
        title += ")";
    }
    if (!app::WriteSimOutputs(out, rows, summary, title, error)) {
        return Fail(1, error);
    }
    std::printf("%zu battles in %.1f s; wrote %s/results.csv, battles.csv and chart.svg\n", rows.size(),
                seconds, out.c_str());
    return 0;
}
