// tumble: parses the command line and starts the game.
#include <CLI/CLI.hpp>

#include "core/TumbleApp.h"
#include "engine/Version.h"

// Binds command line options to the fields of one AppOptions, parses the arguments into it and
// hands the filled struct to TumbleApp, whose Run result becomes the exit code of the process. An
// option left off the command line keeps the value AppOptions starts with. The range and
// membership checks run while parsing, so a refused value ends the program before the app is
// built.
int main(int argc, char** argv) {
    AppOptions o;
    CLI::App cli{"Tumble: knock the stacks off the tables.", "tumble"};
    // The version request is answered inside the parse step below, as --help is, so neither gets
    // as far as building the app.
    cli.set_version_flag("--version", engine::Version());
    cli.add_option("--server-url", o.serverUrl, "Base URL of the game server");
    cli.add_option("--data-dir", o.dataDir, "Folder of the save file and logs");
    cli.add_option("--settings", o.settingsFile, "Settings file (default: assets/settings.json)");
    cli.add_option("--config", o.configFile,
                   "Play offline on this configuration document (no server)");
    cli.add_option("--event-log", o.eventLog, "Write the event reports to FILE as JSON lines");
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--seconds", o.seconds, "Quit after N seconds of game time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--seed", o.seed, "Seed of the random source");
    cli.add_flag("--autoplay", o.autoplay,
                 "A built-in player taps, takes offers and closes pop-ups");
    cli.add_option("--speed", o.speed, "Headless: 0 = as fast as possible, 1 = real time")
        ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshot, "Write the frame at --seconds as PNG");
    cli.add_option("--report", o.report, "Write a JSON summary at exit");
    cli.add_option("--show-form", o.showForm,
                   "Start play and open this form after 1 s (screenshots; without --autoplay), "
                   "e.g. RewardBoxPanel or FragmentCoinMoneyPanel:2:12345");
    // Names must match the list exactly: "info" passes, "INFO" is refused.
    cli.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error"}));
    cli.add_option("--ad-test", o.adTest,
                   "Ad test mode (true/false): rewarded videos pay at once without an ad");
    // Both ends of the range are allowed: 0 and 1 pass, 1.5 is refused.
    cli.add_option("--ad-fill-rate", o.adFillRate, "Simulated ads: chance 0..1 a load has an ad")
        ->check(CLI::Range(0.0, 1.0));
    cli.add_option("--ad-load-failure-rate", o.adLoadFailureRate,
                   "Simulated ads: chance 0..1 a load fails")
        ->check(CLI::Range(0.0, 1.0));
    cli.add_option("--ad-play-failure-rate", o.adPlayFailureRate,
                   "Simulated ads: chance 0..1 a shown ad fails to play")
        ->check(CLI::Range(0.0, 1.0));
    cli.add_option("--ad-load-seconds", o.adLoadSeconds, "Simulated ads: seconds a load takes")
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_option("--ad-video-seconds", o.adVideoSeconds,
                   "Simulated ads: length of a rewarded video in seconds")
        ->check(CLI::Range(0.0, 3600.0));
    cli.add_option("--ad-seed", o.adSeed, "Simulated ads: seed of the network's draws");
    // This macro returns from main itself on a parse error, a help request or a version request.
    // The options write through references into o, so o may be moved away only after it.
    CLI11_PARSE(cli, argc, argv);
    return TumbleApp(std::move(o)).Run();
}
