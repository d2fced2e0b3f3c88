// tumble-server: the game's backend. Parses flags, then runs the server or the checker.
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <CLI/CLI.hpp>

#include "ServerApp.h"

// Each option writes straight into the variable it is bound to, so the defaults are set first and
// a flag that is not given leaves them untouched.
int main(int argc, char** argv) {
    // Logs go to stderr; stdout carries only the listening line and checker output.
    spdlog::set_default_logger(spdlog::stderr_color_mt("tumble-server"));

    CLI::App app{"tumble-server: logins, configuration and event log for Tumble"};
    ServerOptions options;
    options.configPath = ServerApp::DefaultConfigPath();
    std::string checkPath;
    app.add_option("--bind", options.bind, "Address to listen on")->capture_default_str();
    app.add_option("--port", options.port, "TCP port; 0 picks a free one and prints it")
        ->check(CLI::Range(0, 65535))
        ->capture_default_str();
    // The help text shows the value `configPath` holds at this call, which is why it is filled
    // above.
    app.add_option("--config", options.configPath, "Configuration document to serve")
        ->capture_default_str();
    app.add_option("--db", options.dbPath,
                   std::string("Logins and event log: a SQLite file (default ") + kDefaultDbFile +
                       ", or PostgreSQL when PGHOST/PGDATABASE is set), or "
                       "postgresql://USER@HOST/DB, or postgres:KEY=VALUE ...");
    app.add_option("--check-config", checkPath,
                   "Validate a configuration document, list its problems and exit");
    // On a bad flag or after --help this macro returns from main itself, so nothing below sees
    // half-read options.
    CLI11_PARSE(app, argc, argv);

    // The checker's result becomes the exit status, and Run is not reached.
    if (!checkPath.empty()) return ServerApp::CheckConfig(checkPath);
    return ServerApp::Run(options);
}
