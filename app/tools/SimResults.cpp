/*
 * Takes battle rows from text to report: ParseBattleCsv reads them, Summarise groups them per
 * level and bot, and that one summary feeds the printed table, results.csv and the chart.
 * BattleCsvHeader, ToCsvLine and ParseBattleCsv share one column order, so a new column has to
 * change all three, the expected cell count included. Fixed rounds what is written, so a row read
 * back holds its length to three decimals and its base health to four. WriteSimOutputs takes rows
 * and summary separately and does not check that one comes from the other.
 */
#include "app/tools/SimResults.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/storage/FileStorage.h"

namespace app {

void WilsonInterval(int wins, int n, double& low, double& high) {
    // Without battles nothing is known about the rate, so the interval is the whole range; this
    // also keeps the divisions below away from zero.
    if (n <= 0) {
        low = 0;
        high = 1;
        return;
    }
    const double z = 1.959963984540054; // the 97.5th percentile of the normal distribution
    double p = static_cast<double>(wins) / n;
    double nn = static_cast<double>(n);
    double denominator = 1 + z * z / nn;
    // The centre is pulled from the plain share towards one half, more strongly the fewer battles
    // there are: 8 wins of 10 give a centre of about 0.717, not 0.8, and an interval of about
    // 0.490 to 0.943.
    double centre = (p + z * z / (2 * nn)) / denominator;
    // The second term under the root keeps some width when p is 0 or 1, where the first term
    // vanishes: 10 wins of 10 still give a low end of about 0.72.
    double half = z * std::sqrt(p * (1 - p) / nn + z * z / (4 * nn * nn)) / denominator;
    low = std::max(0.0, centre - half);
    high = std::min(1.0, centre + half);
}

namespace {

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Gives one cell more than there are commas: "a,,b" has three cells, the middle one empty, and an
// empty line has one empty cell. Quotes have no special meaning.
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> out;
    std::string cell;
    for (char c : line) {
        if (c == ',') {
            out.push_back(cell);
            cell.clear();
        } else if (c != '\r') {
            // Dropping the carriage return keeps it out of the last cell when the file has Windows
            // line ends.
            cell += c;
        }
    }
    out.push_back(cell);
    return out;
}

// Makes text fit for element content and for double-quoted attributes. Each input character is
// looked at once, so the ampersand of an entity just added is not escaped again.
std::string EscapeXml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

std::string BattleCsvHeader() {
    return "level_order,level,bot,battle,seed,outcome,length_s,kills,cash_spent,base_health_left";
}

// Names go out as they are, so a level or bot name must hold no comma or line break for the row to
// read back.
std::string ToCsvLine(const BattleRow& r) {
    return std::to_string(r.levelOrder) + "," + r.level + "," + r.bot + "," + std::to_string(r.battle) + "," +
           std::to_string(r.seed) + "," + r.outcome + "," + Fixed(r.length, 3) + "," +
           std::to_string(r.kills) + "," + std::to_string(r.cashSpent) + "," + Fixed(r.baseHealthLeft, 4);
}

bool ParseBattleCsv(const std::string& text, const std::string& source, std::vector<BattleRow>& rows,
                    std::string& error) {
    std::istringstream in(text);
    std::string line;
    int lineNumber = 0;
    // Comparing cells instead of the raw line lets a header with a carriage return match. Empty
    // text fails here too.
    if (!std::getline(in, line) || SplitCsv(line) != SplitCsv(BattleCsvHeader())) {
        error = source + ": line 1: not a battles file of this simulator (the header should be " +
                BattleCsvHeader() + ")";
        return false;
    }
    lineNumber = 1;
    while (std::getline(in, line)) {
        // Counted before blank lines are skipped, so the number in an error matches the line in
        // the file.
        ++lineNumber;
        if (line.empty() || line == "\r") {
            continue;
        }
        std::vector<std::string> cells = SplitCsv(line);
        BattleRow r;
        // One handler serves the wrong cell count, the checks below and what the standard
        // conversions throw for empty or out-of-range cells, so each of these errors names its
        // source and line.
        try {
            if (cells.size() != 10) {
                throw std::invalid_argument("10 cells expected, found " + std::to_string(cells.size()));
            }
            size_t used = 0;
            // `used` receives how many characters were converted: "12x" converts to 12 with 2 of 3
            // used, and is refused instead of being cut short.
            auto whole = [&used](const std::string& cell) {
                long long v = std::stoll(cell, &used);
                if (used != cell.size()) {
                    throw std::invalid_argument("'" + cell + "' is not a whole number");
                }
                return v;
            };
            auto number = [&used](const std::string& cell) {
                double v = std::stod(cell, &used);
                // stod also accepts "inf" and "nan"; a single one would spoil the mean of its
                // whole group.
                if (used != cell.size() || !std::isfinite(v)) {
                    throw std::invalid_argument("'" + cell + "' is not a number");
                }
                return v;
            };
            r.levelOrder = static_cast<int>(whole(cells[0]));
            r.level = cells[1];
            r.bot = cells[2];
            r.battle = static_cast<int>(whole(cells[3]));
            r.seed = std::stoull(cells[4]);
            r.outcome = cells[5];
            r.length = number(cells[6]);
            r.kills = static_cast<int>(whole(cells[7]));
            r.cashSpent = static_cast<int>(whole(cells[8]));
            r.baseHealthLeft = number(cells[9]);
            // Summarise tests only for "win", so a misspelt outcome let through here would
            // silently count as a battle not won.
            if (r.outcome != "win" && r.outcome != "loss" && r.outcome != "timeout") {
                throw std::invalid_argument("the outcome '" + r.outcome + "' is none of win, loss, timeout");
            }
        } catch (const std::exception& e) {
            error = source + ": line " + std::to_string(lineNumber) + ": " + e.what();
            return false;
        }
        // A row is added only once all its cells have passed. Rows are appended, so one vector can
        // gather several files; after a failure it still holds the rows before the bad line.
        rows.push_back(std::move(r));
    }
    return true;
}

std::vector<SummaryRow> Summarise(const std::vector<BattleRow>& rows,
                                  const std::vector<std::string>& botOrder) {
    // A bot missing from `botOrder` gets the rank one past the last, so it sorts after the listed
    // ones: with "idle" and "random" listed, "greedy" gets 2.
    auto botRank = [&botOrder](const std::string& bot) {
        auto it = std::find(botOrder.begin(), botOrder.end(), bot);
        return it == botOrder.end() ? botOrder.size() : static_cast<size_t>(it - botOrder.begin());
    };
    // The map's key order is the order of the result: level, then bot rank, then bot name, which
    // separates unlisted bots of equal rank. The level name comes last to keep apart two levels
    // that share an order number.
    std::map<std::tuple<int, size_t, std::string, std::string>, SummaryRow> groups;
    for (const BattleRow& r : rows) {
        // The first row of a group creates its summary with every number at zero.
        SummaryRow& s = groups[{r.levelOrder, botRank(r.bot), r.bot, r.level}];
        s.levelOrder = r.levelOrder;
        s.level = r.level;
        s.bot = r.bot;
        ++s.battles;
        s.wins += r.outcome == "win" ? 1 : 0;
        // The mean fields hold plain sums until the loop below divides them.
        s.meanLength += r.length;
        s.meanKills += r.kills;
        s.meanCashSpent += r.cashSpent;
        s.meanBaseHealthLeft += r.baseHealthLeft;
    }
    std::vector<SummaryRow> out;
    for (auto& [key, s] : groups) {
        // A double, so that 3 wins of 4 give 0.75 instead of an integer division's 0. It is at
        // least 1, as a group exists only once a row has been counted in it.
        double n = s.battles;
        s.winRate = s.wins / n;
        WilsonInterval(s.wins, s.battles, s.winLow, s.winHigh);
        s.meanLength /= n;
        s.meanKills /= n;
        s.meanCashSpent /= n;
        s.meanBaseHealthLeft /= n;
        out.push_back(s);
    }
    return out;
}

std::string SummaryTable(const std::vector<SummaryRow>& summary) {
    std::ostringstream os;
    char line[256];
    std::snprintf(line, sizeof line, "%-14s %-9s %7s  %-22s %9s %7s %11s %10s\n", "level", "bot", "battles",
                  "win rate (95 % int.)", "length s", "kills", "cash spent", "base left");
    os << line;
    std::string previous;
    for (const SummaryRow& s : summary) {
        // Sets a blank line between levels. This needs the rows of a level to be adjacent, as
        // Summarise returns them.
        if (!previous.empty() && previous != s.level) {
            os << '\n';
        }
        previous = s.level;
        std::string rate = Fixed(100 * s.winRate, 1) + " % (" + Fixed(100 * s.winLow, 1) + "-" +
                           Fixed(100 * s.winHigh, 1) + ")";
        std::snprintf(line, sizeof line, "%-14s %-9s %7d  %-22s %9.1f %7.1f %11.1f %8.0f %%\n",
                      s.level.c_str(), s.bot.c_str(), s.battles, rate.c_str(), s.meanLength, s.meanKills,
                      s.meanCashSpent, 100 * s.meanBaseHealthLeft);
        os << line;
    }
    return os.str();
}

// Rates and base health stay shares from 0 to 1 here, while the printed table turns them into
// percentages.
std::string SummaryCsv(const std::vector<SummaryRow>& summary) {
    std::string out =
        "level_order,level,bot,battles,wins,win_rate,win_rate_low95,win_rate_high95,mean_length_s,"
        "mean_kills,mean_cash_spent,mean_base_health_left\n";
    for (const SummaryRow& s : summary) {
        out += std::to_string(s.levelOrder) + "," + s.level + "," + s.bot + "," + std::to_string(s.battles) +
               "," + std::to_string(s.wins) + "," + Fixed(s.winRate, 4) + "," + Fixed(s.winLow, 4) + "," +
               Fixed(s.winHigh, 4) + "," + Fixed(s.meanLength, 2) + "," + Fixed(s.meanKills, 2) + "," +
               Fixed(s.meanCashSpent, 1) + "," + Fixed(s.meanBaseHealthLeft, 4) + "\n";
    }
    return out;
}

// Fixes the scales first, then draws from back to front, since SVG paints later elements over
// earlier ones: grids, axes, then each bot's lines and marks. Both panels share the x positions.
// An empty summary still gives a valid picture with grids and axes.
std::string ChartSvg(const std::vector<SummaryRow>& summary, const std::string& title) {
    // Levels along x in campaign order; bots in the order they first appear.
    std::vector<std::pair<int, std::string>> levels;
    std::vector<std::string> bots;
    // Starting at 1 keeps `top` above zero, which yLength divides by, even when there are no rows
    // or all lengths are 0.
    double longest = 1;
    for (const SummaryRow& s : summary) {
        if (std::find(levels.begin(), levels.end(), std::make_pair(s.levelOrder, s.level)) == levels.end()) {
            levels.emplace_back(s.levelOrder, s.level);
        }
        if (std::find(bots.begin(), bots.end(), s.bot) == bots.end()) {
            bots.push_back(s.bot);
        }
        longest = std::max(longest, s.meanLength);
    }
    std::sort(levels.begin(), levels.end());
    // A round top for the length axis.
    double step = longest <= 60 ? 10 : longest <= 150 ? 30 : longest <= 300 ? 60 : 120;
    // A longest mean of 95 s takes the step 30 and gives a top of 120; exactly 60 s takes the step
    // 10 and a top of 60.
    double top = std::ceil(longest / step) * step;

    const double width = 980, height = 760, left = 70, right = 820;
    const double rateTop = 70, rateBottom = 330, lengthTop = 400, lengthBottom = 640;
    // A single level sits in the middle, which also avoids dividing by zero. Otherwise the levels
    // spread evenly with 20 units free at each side: three levels land on 90, 445 and 800.
    auto x = [&](size_t i) {
        return levels.size() <= 1 ? (left + right) / 2
                                  : left + 20 +
                                        (right - left - 40) * static_cast<double>(i) /
                                            static_cast<double>(levels.size() - 1);
    };
    // SVG's y grows downwards, so values are subtracted from the panel's bottom: a rate of 0 lies
    // at 330, 0.5 at 200 and 1 at 70.
    auto yRate = [&](double rate) { return rateBottom - (rateBottom - rateTop) * rate; };
    auto yLength = [&](double seconds) { return lengthBottom - (lengthBottom - lengthTop) * seconds / top; };
    static const char* colours[] = {"#7f7f7f", "#e69f00", "#d55e00", "#0072b2",
                                    "#009e73", "#cc79a7", "#56b4e9"};
    // Wraps round after the seventh colour, so an eighth bot gets the first one's again.
    auto colour = [&](size_t bot) { return colours[bot % (sizeof colours / sizeof colours[0])]; };

    std::ostringstream os;
    os << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
       << "\" viewBox=\"0 0 " << width << ' ' << height
       << "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    os << "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    os << "<text x=\"" << left << "\" y=\"30\" font-size=\"18\" font-weight=\"bold\">" << EscapeXml(title)
       << "</text>\n";
    os << "<text x=\"" << left << "\" y=\"" << rateTop - 12
       << "\" font-size=\"14\">Win rate per level (bars: 95 % interval)</text>\n";
    os << "<text x=\"" << left << "\" y=\"" << lengthTop - 12
       << "\" font-size=\"14\">Mean battle length per level (seconds of battle time)</text>\n";
    // Grids and axes.
    for (int pct = 0; pct <= 100; pct += 25) {
        double y = yRate(pct / 100.0);
        os << "<line x1=\"" << left << "\" y1=\"" << y << "\" x2=\"" << right << "\" y2=\"" << y
           << "\" stroke=\"#dddddd\"/>\n";
        os << "<text x=\"" << left - 8 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">" << pct
           << " %</text>\n";
    }
    // The allowance keeps the top grid line should the added steps land a hair above `top`; with
    // the whole steps chosen above the sums are exact.
    for (double s = 0; s <= top + 1e-9; s += step) {
        double y = yLength(s);
        os << "<line x1=\"" << left << "\" y1=\"" << y << "\" x2=\"" << right << "\" y2=\"" << y
           << "\" stroke=\"#dddddd\"/>\n";
        os << "<text x=\"" << left - 8 << "\" y=\"" << y + 4 << "\" text-anchor=\"end\">" << s << "</text>\n";
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        os << "<line x1=\"" << x(i) << "\" y1=\"" << rateTop << "\" x2=\"" << x(i) << "\" y2=\""
           << lengthBottom << "\" stroke=\"#f0f0f0\"/>\n";
        os << "<text transform=\"translate(" << x(i) + 4 << ',' << lengthBottom + 14
           << ") rotate(45)\" text-anchor=\"start\">" << EscapeXml(levels[i].second) << "</text>\n";
    }
    // Drawn after the grids, so the dark base lines cover the light ones at the same height.
    for (double y : {rateBottom, lengthBottom}) {
        os << "<line x1=\"" << left << "\" y1=\"" << y << "\" x2=\"" << right << "\" y2=\"" << y
           << "\" stroke=\"#444444\"/>\n";
    }
    // One line per bot in each panel.
    for (size_t b = 0; b < bots.size(); ++b) {
        std::string rates, lengths;
        // Collected apart and written after both polylines, so the dots and interval bars lie on
        // top of this bot's lines.
        std::ostringstream marks;
        for (const SummaryRow& s : summary) {
            if (s.bot != bots[b]) {
                continue;
            }
            // Always found, as `levels` was filled from this same summary.
            size_t i = static_cast<size_t>(
                std::find(levels.begin(), levels.end(), std::make_pair(s.levelOrder, s.level)) -
                levels.begin());
            // Bots side by side around the level's line, so equal values stay visible.
            double dx = (static_cast<double>(b) - static_cast<double>(bots.size() - 1) / 2) * 4;
            // With four bots the offsets are -6, -2, 2 and 6.
            double px = x(i) + dx;
            // A polyline joins its points in the order given, so the summary must run in level
            // order. A level for which the bot has no row is simply bridged by a straight line.
            rates += Fixed(px, 1) + "," + Fixed(yRate(s.winRate), 1) + " ";
            lengths += Fixed(px, 1) + "," + Fixed(yLength(s.meanLength), 1) + " ";
            marks << "<line x1=\"" << px << "\" y1=\"" << yRate(s.winLow) << "\" x2=\"" << px << "\" y2=\""
                  << yRate(s.winHigh) << "\" stroke=\"" << colour(b)
                  << "\" stroke-width=\"1.5\" opacity=\"0.7\"/>\n";
            marks << "<circle cx=\"" << px << "\" cy=\"" << yRate(s.winRate) << "\" r=\"3.5\" fill=\""
                  << colour(b) << "\"><title>" << EscapeXml(s.level + " " + s.bot) << ": "
                  << Fixed(100 * s.winRate, 1) << " % of " << s.battles << " battles</title></circle>\n";
            marks << "<circle cx=\"" << px << "\" cy=\"" << yLength(s.meanLength) << "\" r=\"3\" fill=\""
                  << colour(b) << "\"><title>" << EscapeXml(s.level + " " + s.bot) << ": "
                  << Fixed(s.meanLength, 1) << " s</title></circle>\n";
        }
        os << "<polyline points=\"" << rates << "\" fill=\"none\" stroke=\"" << colour(b)
           << "\" stroke-width=\"2\"/>\n";
        os << "<polyline points=\"" << lengths << "\" fill=\"none\" stroke=\"" << colour(b)
           << "\" stroke-width=\"2\"/>\n";
        os << marks.str();
        // The legend stands to the right of the plots, 22 units per bot: the first at 80, the
        // second at 102.
        double ly = rateTop + 10 + 22 * static_cast<double>(b);
        os << "<line x1=\"" << right + 25 << "\" y1=\"" << ly << "\" x2=\"" << right + 55 << "\" y2=\"" << ly
           << "\" stroke=\"" << colour(b) << "\" stroke-width=\"3\"/>\n";
        os << "<text x=\"" << right + 62 << "\" y=\"" << ly + 4 << "\">" << EscapeXml(bots[b]) << "</text>\n";
    }
    os << "</svg>\n";
    return os.str();
}

bool WriteSimOutputs(const std::string& folder, const std::vector<BattleRow>& rows,
                     const std::vector<SummaryRow>& summary, const std::string& title, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The error code is tested and not the return value, which is also false when the folder
    // already exists.
    if (ec) {
        error = "cannot create the folder " + folder + ": " + ec.message();
        return false;
    }
    std::string battles = BattleCsvHeader() + "\n";
    for (const BattleRow& r : rows) {
        battles += ToCsvLine(r) + "\n";
    }
    // All three texts are built before the first is written. A failed write stops the loop and
    // leaves the files before it in place.
    const std::pair<const char*, std::string> files[] = {{"battles.csv", battles},
                                                         {"results.csv", SummaryCsv(summary)},
                                                         {"chart.svg", ChartSvg(summary, title)}};
    for (const auto& [name, content] : files) {
        std::string path = (std::filesystem::absolute(folder) / name).string();
        if (auto written = engine::FileStorage::Write(path, std::string_view(content)); !written) {
            error = written.Error();
            return false;
        }
    }
    return true;
}

} // namespace app
