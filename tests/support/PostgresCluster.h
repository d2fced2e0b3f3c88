#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/SqliteQuery.h"

namespace testsupport {

/// A throwaway PostgreSQL cluster of Debian's `postgresql` package: initdb into a fresh
/// temporary folder, the server on a Unix socket in that folder only (no TCP), stopped and
/// removed on destruction. PostgreSQL refuses to run as root, so under root (CI) the cluster
/// belongs to the unprivileged `postgres` user. Superuser "tumble", trust on the socket.
class PostgresCluster {
  public:
    /// `durable`: keep fsync on (benchmarks); tests run without it.
    explicit PostgresCluster(bool durable = false);
    ~PostgresCluster();
    PostgresCluster(const PostgresCluster&) = delete;
    PostgresCluster& operator=(const PostgresCluster&) = delete;

    /// Whether the cluster was created and its server runs; else Error() says why.
    bool Running() const { return running_; }
    const std::string& Error() const { return error_; }

    /// The tumble-server `--db` value for the cluster's database.
    std::string Uri() const;
    /// The folder holding the server's socket: the libpq host.
    std::string SocketFolder() const { return folder_.string(); }

    /// Stops the server (fast shutdown: sessions are ended) or starts it again.
    bool Stop();
    bool Start();

    /// Every row of `sql`, each column as text (NULL empty). No rows when it fails.
    std::vector<SqlRow> Query(const std::string& sql) const;
    /// Runs `sql`; false when it fails.
    bool Exec(const std::string& sql) const;

  private:
    bool RunTool(const std::string& tool, std::vector<std::string> args);

    std::filesystem::path folder_;
    std::filesystem::path bin_;
    bool durable_;
    bool running_ = false;
    std::string error_;
};

}  // namespace testsupport
