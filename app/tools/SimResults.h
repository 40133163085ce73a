#pragma once
// The simulator's numbers: one row per battle (battles.csv, what shards are merged from), the
// summary per level and bot (the printed table and results.csv), and the chart (chart.svg).

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct BattleRow {
    int levelOrder = 0; // the level's place in the campaign (the chart's x axis)
    std::string level;
    std::string bot;
    int battle = 0; // index of the battle within its level and bot
    std::uint64_t seed = 0;
    std::string outcome; // win, loss, timeout
    double length = 0;   // seconds of battle time
    int kills = 0;
    int cashSpent = 0;
    double baseHealthLeft = 0; // 0 to 1
};

struct SummaryRow {
    int levelOrder = 0;
    std::string level, bot;
    int battles = 0, wins = 0;
    double winRate = 0, winLow = 0, winHigh = 0; // 0 to 1; the 95 % interval (Wilson)
    double meanLength = 0, meanKills = 0, meanCashSpent = 0, meanBaseHealthLeft = 0;
};

// The 95 % Wilson score interval of `wins` out of `n`.
void WilsonInterval(int wins, int n, double& low, double& high);

std::string BattleCsvHeader();
std::string ToCsvLine(const BattleRow& row);
// False with `error` naming the line and what is wrong.
bool ParseBattleCsv(const std::string& text, const std::string& source, std::vector<BattleRow>& rows,
                    std::string& error);

// Per level (campaign order) and bot (in `botOrder`, then any other in name order).
std::vector<SummaryRow> Summarise(const std::vector<BattleRow>& rows,
                                  const std::vector<std::string>& botOrder);
std::string SummaryTable(const std::vector<SummaryRow>& summary);
std::string SummaryCsv(const std::vector<SummaryRow>& summary);
// A standalone SVG: win rate per level with its interval, one line per bot, and the mean battle
// length per level below it.
std::string ChartSvg(const std::vector<SummaryRow>& summary, const std::string& title);

// Writes battles.csv, results.csv and chart.svg into `folder` (created). False with `error`.
bool WriteSimOutputs(const std::string& folder, const std::vector<BattleRow>& rows,
                     const std::vector<SummaryRow>& summary, const std::string& title, std::string& error);

} // namespace app
