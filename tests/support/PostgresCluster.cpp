/*
 * Creates a disposable PostgreSQL cluster with the installed command-line tools and talks to it
 * through libpq. The constructor finds the programs, makes a temporary folder, runs initdb in it
 * and starts the server; a step that fails leaves its reason in error_ and running_ false. One
 * folder holds the data, the server log and the Unix socket, so its path also serves as the libpq
 * host. Query and Exec open a connection per call, so neither depends on a session surviving Stop
 * and Start.
 */
#include "support/PostgresCluster.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include "support/ServerProcess.h"

namespace testsupport {
namespace {

namespace fs = std::filesystem;

/// The newest installed server's programs: /usr/lib/postgresql/VERSION/bin.
fs::path ServerBinDir() {
    fs::path best;
    int bestVersion = -1;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec)) {
        // Versions compare as numbers, so 16 beats 9; a name that does not start with digits
        // counts as 0.
        const int version = std::atoi(entry.path().filename().c_str());
        if (version > bestVersion && fs::exists(entry.path() / "bin" / "pg_ctl", ec)) {
            bestVersion = version;
            best = entry.path() / "bin";
        }
    }
    // Empty when the folder is missing, since the error_code overload then iterates over nothing;
    // the constructor tests for that.
    return best;
}

/// Connects to the cluster in `folder`; null when it cannot.
PGconn* Connect(const fs::path& folder) {
    const std::string conninfo = "host=" + folder.string() + " user=tumble dbname=postgres";
    PGconn* conn = PQconnectdb(conninfo.c_str());
    if (PQstatus(conn) == CONNECTION_OK) return conn;
    // libpq returns a connection object even for a failed attempt, and it has to be freed too.
    PQfinish(conn);
    return nullptr;
}

}  // namespace

PostgresCluster::PostgresCluster(bool durable) : durable_(durable) {
    bin_ = ServerBinDir();
    if (bin_.empty()) {
        error_ = "no PostgreSQL server under /usr/lib/postgresql (scripts/setup installs it)";
        return;
    }
    std::string pattern = (fs::temp_directory_path() / "tumble-pg-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        error_ = "cannot create a temporary folder";
        return;
    }
    folder_ = pattern;
    // mkdtemp gives access to the owner alone, and RunTool runs the tools as postgres under root,
    // so the folder must change hands before initdb.
    if (geteuid() == 0) {
        const passwd* user = getpwnam("postgres");
        if (user == nullptr || chown(folder_.c_str(), user->pw_uid, user->pw_gid) != 0) {
            error_ = "running as root needs the postgres user to own the cluster";
            return;
        }
    }
    if (!RunTool("initdb", {"-D", (folder_ / "data").string(), "-U", "tumble", "-A", "trust", "-E",
                            "UTF8", "--locale=C", "--no-sync"})) {
        return;
    }
    Start();
}

PostgresCluster::~PostgresCluster() {
    // Immediate mode skips the shutdown checkpoint, which data about to be deleted does not need.
    if (running_)
        RunTool("pg_ctl", {"-D", (folder_ / "data").string(), "-m", "immediate", "-w", "stop"});
    std::error_code ignored;
    if (!folder_.empty()) fs::remove_all(folder_, ignored);
}

bool PostgresCluster::RunTool(const std::string& tool, std::vector<std::string> args) {
    std::vector<std::string> argv;
    if (geteuid() == 0) argv = {"/usr/sbin/runuser", "-u", "postgres", "--"};
    argv.push_back((bin_ / tool).string());
    argv.insert(argv.end(), args.begin(), args.end());
    const auto result = RunProcess(argv);
    if (result.exitCode == 0) return true;
    error_ = tool + " failed: " + result.output;
    return false;
}

bool PostgresCluster::Start() {
    std::string options = "-c listen_addresses='' -c unix_socket_directories=" + folder_.string();
    // Tests run many small clusters side by side: little memory, no waiting for the disk.
    if (!durable_) {
        options +=
            " -c shared_buffers=16MB -c fsync=off -c synchronous_commit=off"
            " -c full_page_writes=off";
    }
    // The -l log file also takes the server's output off the pipe that RunProcess reads to its
    // end; a server still holding that pipe would keep RunProcess waiting after pg_ctl exits.
    running_ = RunTool("pg_ctl", {"-D", (folder_ / "data").string(), "-l",
                                  (folder_ / "server.log").string(), "-o", options, "-w", "start"});
    return running_;
}

bool PostgresCluster::Stop() {
    const bool stopped =
        RunTool("pg_ctl", {"-D", (folder_ / "data").string(), "-m", "fast", "-w", "stop"});
    // After a failed stop running_ stays true, so the destructor tries again.
    if (stopped) running_ = false;
    return stopped;
}

std::string PostgresCluster::Uri() const {
    return "postgresql:///postgres?host=" + folder_.string() + "&user=tumble";
}

std::vector<SqlRow> PostgresCluster::Query(const std::string& sql) const {
    std::vector<SqlRow> rows;
    PGconn* conn = Connect(folder_);
    if (conn == nullptr) return rows;
    PGresult* result = PQexec(conn, sql.c_str());
    if (PQresultStatus(result) == PGRES_TUPLES_OK) {
        for (int r = 0; r < PQntuples(result); ++r) {
            SqlRow row;
            for (int c = 0; c < PQnfields(result); ++c) {
                // PQgetvalue gives an empty string for NULL, so only this check tells the two
                // apart.
                if (PQgetisnull(result, r, c)) {
                    row.emplace_back();
                } else {
                    row.emplace_back(
                        std::string(PQgetvalue(result, r, c),
                                    static_cast<std::size_t>(PQgetlength(result, r, c))));
                }
            }
            rows.push_back(std::move(row));
        }
    }
    PQclear(result);
    PQfinish(conn);
    return rows;
}

bool PostgresCluster::Exec(const std::string& sql) const {
    PGconn* conn = Connect(folder_);
    if (conn == nullptr) return false;
    PGresult* result = PQexec(conn, sql.c_str());
    // Statements without a result set report COMMAND_OK, those with one TUPLES_OK.
    const bool ok =
        PQresultStatus(result) == PGRES_COMMAND_OK || PQresultStatus(result) == PGRES_TUPLES_OK;
    PQclear(result);
    PQfinish(conn);
    return ok;
}

}  // namespace testsupport
