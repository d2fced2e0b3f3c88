// tumble-sim: parses the command line and runs the economy simulator.
#include <CLI/CLI.hpp>
#include <regex>

#include "SimApp.h"
#include "engine/Version.h"

// Turns the arguments into one SimOptions and hands it to RunSim, whose result becomes the exit
// code. CLI11 checks the numeric ranges; the two rules it isn't given, the K/N form and the need
// for a config, are checked by hand after parsing and exit with 2.
int main(int argc, char** argv) {
    SimOptions o;
    CLI::App cli{
        "tumble-sim: plays many simulated players over many days on a configuration "
        "document and reports what its economy does.",
        "tumble-sim"};
    cli.set_version_flag("--version", engine::Version());
    cli.add_option("--config", o.config, "The configuration document to judge");
    cli.add_option("--players", o.players, "Simulated players")->check(CLI::Range(1, 1000000));
    cli.add_option("--days", o.days, "Simulated days per player")->check(CLI::Range(1, 3650));
    cli.add_option("--minutes-per-day", o.minutesPerDay, "Minutes of play per player and day")
        ->check(CLI::Range(0.1, 1440.0));
    cli.add_option("--seed", o.seed, "Seed of the run (each player's seed derives from it)");
    cli.add_option("--jobs", o.jobs, "Players played at once (default: every core)")
        ->check(CLI::Range(1, 4096));
    cli.add_option("--out", o.out, "Output folder (summary.json, players.csv, charts)");
    cli.add_option("--compare", o.compare, "A second document played by the same players");
    std::string shard;
    cli.add_option("--shard", shard, "K/N: play only the K-th of N slices of the players");
    CLI::App* merge = cli.add_subcommand("merge", "Combine the output folders of a run's shards");
    merge->add_option("dirs", o.mergeDirs, "The shards' output folders")->required();
    // Writes the same field as the top-level --out, so RunSim reads one output folder in either
    // mode.
    merge->add_option("--out", o.out, "Output folder of the merged result");
    // Returns from main on --help, --version or a parse error, so the checks below see only parsed
    // options.
    CLI11_PARSE(cli, argc, argv);
    if (!shard.empty()) {
        std::smatch m;
        // The order matters: the match fills m before stoi reads it, and six digits at most keep
        // stoi from overflowing. 3/8 stores 3 and 8; 0/4 stops at K < 1; 5/4 fails because 4 < 5.
        if (!std::regex_match(shard, m, std::regex(R"(([0-9]{1,6})/([0-9]{1,6}))")) ||
            (o.shardIndex = std::stoi(m[1])) < 1 ||
            (o.shardCount = std::stoi(m[2])) < o.shardIndex) {
            std::fprintf(stderr, "tumble-sim: --shard wants K/N with 1 <= K <= N, not %s\n",
                         shard.c_str());
            return 2;
        }
    }
    // Not marked required() on the option, since merge runs without a config.
    if (!merge->parsed() && o.config.empty()) {
        std::fprintf(stderr,
                     "tumble-sim: --config FILE is required (or: tumble-sim merge DIR...)\n");
        return 2;
    }
    return RunSim(o);
}
