#pragma once

#include <string>

/// What tumble-server is asked to do, from its flags.
struct ServerOptions {
    std::string bind = "127.0.0.1";  ///< address to listen on
    int port = 8080;                 ///< TCP port; 0 picks a free one
    std::string configPath;          ///< the configuration document served
    /// Where logins and the event log live: a SQLite file or a PostgreSQL connection string
    /// (see StoreTarget). Empty: PostgreSQL when the PG* variables name a server, else
    /// kDefaultDbFile.
    std::string dbPath;
};

/// The SQLite file used when neither --db nor the PG* variables name a database.
inline constexpr const char* kDefaultDbFile = "tumble-server.db";

/// The runs of tumble-server: each returns the process exit code.
namespace ServerApp {

/// The default configuration: assets/config/default.json beside the binary (the build tree),
/// else in the source tree.
std::string DefaultConfigPath();

/// Checks the document at `path` and prints every problem on its own line. Returns 0 when
/// clean, 1 when there are problems, 2 when the file is unreadable or not JSON.
int CheckConfig(const std::string& path);

/// Checks the configuration, opens the store and serves until SIGTERM or SIGINT. Prints
/// "tumble-server listening on http://HOST:PORT" once bound. Returns 0 after a clean stop,
/// 1 when the configuration has problems or the store or socket fails, 2 when the
/// configuration is unreadable or not JSON.
int Run(const ServerOptions& options);

}  // namespace ServerApp
