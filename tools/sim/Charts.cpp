/*
 * Turns a run's results into three PNG charts in two stages: plain-text tables are written under
 * `charts/`, then a generated gnuplot script that names them by path is run as a child process.
 * Money rows are computed from the players' per-minute balances, video rows are copied from the
 * summary, and the threshold table takes its columns from the summary but its counts from the
 * players. The threshold names are handed back to the script writer, which must plot them in the
 * table's column order.
 */
#include "Charts.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "Summary.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

/// A gnuplot string literal (single quotes; a quote is doubled).
std::string Quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

void WriteMoney(const fs::path& file, const std::vector<PlayerResult>& players) {
    std::ofstream out(file);
    out << "# play_hours p10 median p90 (money balance, dollars)\n";
    std::size_t minutes = 0;
    // The longest series sets the number of rows; a player with a shorter one is left out of the
    // later rows instead of counting as zero.
    for (const PlayerResult& p : players) minutes = std::max(minutes, p.moneyByMinute.size());
    out << "0 0 0 0\n";  // every player starts with no money
    for (std::size_t m = 0; m < minutes; ++m) {
        std::vector<double> v;
        for (const PlayerResult& p : players)
            if (m < p.moneyByMinute.size()) v.push_back(p.moneyByMinute[m]);
        const Percentiles q = Percentiles::Of(v);
        // Entry m is the balance after minute m + 1, so m = 59 lands at x = 1 hour.
        out << static_cast<double>(m + 1) / 60.0 << " " << q.p10 << " " << q.median << " " << q.p90
            << "\n";
    }
}

void WriteVideos(const fs::path& file, const Json& summary) {
    std::ofstream out(file);
    out << "# ad_index p10 median p90 (rewarded videos shown per hour of play)\n";
    for (const auto& [index, p] :
         summary.at("groups").at("all").at("videos_shown_per_hour_by_ad_index").items())
        out << index << " " << p.at("p10").get<double>() << " " << p.at("median").get<double>()
            << " " << p.at("p90").get<double>() << "\n";
}

// Appends the threshold names to `names`, which must come in empty: names[i] is then column i + 2
// of the table, after the day.
void WriteThresholds(const fs::path& file, const Json& summary,
                     const std::vector<PlayerResult>& players, std::vector<std::string>& names) {
    const int days = summary.at("run").at("days").get<int>();
    for (const auto& [name, t] : summary.at("groups").at("all").at("thresholds").items())
        names.push_back(name);
    std::ofstream out(file);
    out << "# day";
    for (const std::string& n : names) out << " " << n;
    out << " (percent of players past the threshold by the end of the day)\n";
    for (int day = 1; day <= days; ++day) {
        out << day;
        for (const std::string& n : names) {
            int reached = 0;
            for (const PlayerResult& p : players) {
                const auto it = p.thresholds.find(n);
                // The count is cumulative: a player past the threshold on day 2 also counts on day
                // 3 and later. One that never got there stays in the divisor, so 3 of 4 players
                // give 75.
                if (it != p.thresholds.end() && it->second.day && *it->second.day <= day) ++reached;
            }
            out << " "
                << (players.empty() ? 0.0 : 100.0 * reached / static_cast<double>(players.size()));
        }
        out << "\n";
    }
}

bool RunGnuplot(const fs::path& script, std::string& error) {
    const std::string path = script.string();
    // The argument list must end with a null pointer. The casts only satisfy the C signature, and
    // `path` has to stay alive until the spawn call returns.
    std::vector<char*> argv = {const_cast<char*>("gnuplot"), const_cast<char*>(path.c_str()),
                               nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "gnuplot", nullptr, nullptr, argv.data(), environ) != 0) {
        error = "gnuplot cannot be started (install gnuplot-nox)";
        return false;
    }
    int status = 0;
    // Waiting also reaps the child. WEXITSTATUS has a meaning only after a normal exit, so
    // WIFEXITED is tested first and a gnuplot killed by a signal counts as failed.
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = "gnuplot failed on " + path;
        return false;
    }
    return true;
}

}  // namespace

bool DrawCharts(const fs::path& out, const Json& summary, const std::vector<PlayerResult>& players,
                std::string& error) {
    const fs::path data = out / "charts";
    fs::create_directories(data);
    WriteMoney(data / "money.dat", players);
    WriteVideos(data / "videos.dat", summary);
    std::vector<std::string> names;
    WriteThresholds(data / "thresholds.dat", summary, players, names);
    const Json& run = summary.at("run");
    const std::string title = std::to_string(run.at("players").get<int>()) + " players, " +
                              std::to_string(run.at("days").get<int>()) + " days, " +
                              run.at("config").get<std::string>();
    std::ofstream gp(data / "charts.gp");
    // In the plot command '' means the same data file again: columns 2 and 4 bound the band and
    // column 3 is the median line.
    gp << "set terminal pngcairo size 960,540 font 'DejaVu Sans,11'\n"
       << "set grid\nset key top left\n"
       << "set output " << Quoted((out / "money.png").string()) << "\n"
       << "set title " << Quoted("Money balance over play time (" + title + ")") << "\n"
       << "set xlabel 'hours of play'\nset ylabel 'money ($)'\n"
       << "plot " << Quoted((data / "money.dat").string())
       << " using 1:2:4 with filledcurves lc rgb '#a8d5a2' title 'p10 to p90', '' using 1:3 "
          "with lines lw 2 lc rgb '#1b7f3a' title 'median'\n"
       << "set output " << Quoted((out / "videos.png").string()) << "\n"
       << "set title " << Quoted("Rewarded videos shown per hour of play (" + title + ")") << "\n"
       << "set xlabel 'ad index'\nset ylabel 'videos per hour'\nset style fill solid 0.8\nset "
          "boxwidth 0.6\n"
       << "set yrange [0:*]\n";
    // Without ad indexes the table holds only its header, and gnuplot stops on a plot without
    // points, so a labelled constant is drawn instead. The label is unset afterwards or it would
    // show on the next chart too.
    if (summary.at("groups").at("all").at("videos_shown_per_hour_by_ad_index").empty()) {
        gp << "set label 'no rewarded video was shown' at graph 0.4,0.5\nplot [0:1] 0 notitle\n"
           << "unset label\n";
    } else {
        // Column 0 is gnuplot's row number, with the ad index used just as the tick label, so
        // boxes stand evenly even when indexes have gaps.
        gp << "plot " << Quoted((data / "videos.dat").string())
           << " using 0:3:xtic(1) with boxes lc rgb '#3a6fb0' title 'median', '' using 0:3:2:4 "
              "with yerrorbars lc rgb '#222222' pt 0 title 'p10 to p90'\n";
    }
    // Settings carry over between plots in one script, so the ranges and box width of the video
    // chart are replaced here. Three days give an x range of 0.5 to 3.5.
    gp << "set output " << Quoted((out / "thresholds.png").string()) << "\n"
       << "set title " << Quoted("Players past each redeem threshold (" + title + ")") << "\n"
       << "set xlabel 'day'\nset ylabel 'players (%)'\nset yrange [0:100]\nset xtics 1\n"
       << "set xrange [0.5:" << run.at("days").get<int>() << ".5]\nunset boxwidth\n";
    if (names.empty()) {
        gp << "set label 'the document sets no redeem threshold' at graph 0.3,0.5\n"
           << "plot 0 notitle\n";
    } else {
        gp << "plot ";
        for (std::size_t i = 0; i < names.size(); ++i)
            gp << (i ? ", " : "") << Quoted((data / "thresholds.dat").string())
               << " using 1:" << i + 2 << " with linespoints lw 2 title " << Quoted(names[i]);
        gp << "\n";
    }
    // The script must be flushed to disk before gnuplot opens it, or its end could be missing.
    gp.close();
    return RunGnuplot(data / "charts.gp", error);
}
