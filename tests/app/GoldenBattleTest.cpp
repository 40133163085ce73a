// The golden battles: each file of tests/data/battles/ names the game's flags (a seed among them)
// and holds the report that run wrote when it was last blessed, without real times. The built
// game must write the same lines again, so a change that alters a battle shows up here as a diff,
// on purpose or not. When it is meant: scripts/bless_battles.sh NAME, and commit the new file.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/RunCommand.h"

namespace {

const std::filesystem::path GOLDEN_FOLDER = std::filesystem::path(LF_SOURCE_DIR) / "tests/data/battles";

std::vector<std::string> GoldenNames() {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(GOLDEN_FOLDER, ec)) {
        if (entry.path().extension() == ".jsonl") {
            names.push_back(entry.path().stem().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// A line-by-line diff (longest common subsequence), as "- expected" and "+ actual" lines with
// their line numbers, at most `limit` of them.
std::string Diff(const std::vector<std::string>& expected, const std::vector<std::string>& actual,
                 size_t limit) {
    const size_t n = expected.size(), m = actual.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;) {
        for (size_t j = m; j-- > 0;) {
            common[i][j] = expected[i] == actual[j] ? common[i + 1][j + 1] + 1
                                                    : std::max(common[i + 1][j], common[i][j + 1]);
        }
    }
    std::ostringstream out;
    size_t shown = 0, i = 0, j = 0;
    auto line = [&](char sign, size_t number, const std::string& text) {
        if (shown++ < limit) {
            out << sign << ' ' << number + 1 << ": " << text << '\n';
        }
    };
    while (i < n || j < m) {
        if (i < n && j < m && expected[i] == actual[j]) {
            ++i, ++j;
        } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
            line('+', j, actual[j]), ++j;
        } else {
            line('-', i, expected[i]), ++i;
        }
    }
    if (shown > limit) {
        out << "... and " << shown - limit << " more changed lines\n";
    }
    return out.str();
}

class GoldenBattleTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/lanefront-golden-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
};

TEST_P(GoldenBattleTest, TheGameWritesTheBlessedReportAgain) {
    const std::filesystem::path golden = GOLDEN_FOLDER / (GetParam() + ".jsonl");
    std::vector<std::string> expected, header;
    std::string args;
    for (const std::string& line : ReadLines(golden)) {
        if (line.rfind("#", 0) == 0) {
            header.push_back(line);
            if (line.rfind("# args: ", 0) == 0) {
                args = line.substr(8);
            }
        } else {
            expected.push_back(line);
        }
    }
    ASSERT_FALSE(args.empty()) << golden << " has no '# args:' line";

    const std::filesystem::path report = folder / "report.jsonl";
    std::string cmd = std::string(LF_GAME_BINARY) + " --headless --data-dir " + (folder / "data").string() +
                      " --report " + report.string() + " " + args;
    lanefront::testing::RunResult run = lanefront::testing::RunCommand(cmd);
    ASSERT_EQ(run.exitCode, 0) << cmd << "\n" << run.output;
    // Real times differ from run to run; everything else must not.
    const std::regex realTime(R"(,"t":[-0-9.eE+]+)");
    std::vector<std::string> actual;
    for (const std::string& line : ReadLines(report)) {
        actual.push_back(std::regex_replace(line, realTime, ""));
    }
    EXPECT_TRUE(actual == expected) << GetParam() << " (" << args
                                    << ") plays differently from its blessed report " << golden.string()
                                    << ":\n"
                                    << Diff(expected, actual, 40)
                                    << "if the change is meant: scripts/bless_battles.sh " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Battles, GoldenBattleTest, ::testing::ValuesIn(GoldenNames()),
                         [](const auto& param) { return param.param; });

} // namespace
