// Event-log throughput of tumble-server on loopback: N keep-alive clients each post a fixed
// number of reports, to one instance on a SQLite file or to one or two instances sharing a
// PostgreSQL database. The servers run as child processes of this benchmark with fresh
// databases in temporary folders; PostgreSQL is a throwaway cluster on a Unix socket, with
// its default durability (fsync on, synchronous commit). Set TUMBLE_SERVER to use another
// server binary.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <httplib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/PostgresCluster.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kPostsPerClient = 500;

enum Backend { kSqlite = 0, kPostgres = 1 };

/// One server child on `db`, stopped when the benchmark exits.
class ServerChild {
  public:
    explicit ServerChild(const std::string& db) {
        const char* custom = std::getenv("TUMBLE_SERVER");
        const fs::path binary =
            custom != nullptr
                ? fs::path(custom)
                : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tumble-server";
        std::vector<std::string> argv{binary.string(),
                                      "--port",
                                      "0",
                                      "--db",
                                      db,
                                      "--config",
                                      TUMBLE_SOURCE_DIR "/assets/config/default.json"};
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        std::vector<char*> args;
        for (auto& arg : argv) args.push_back(arg.data());
        args.push_back(nullptr);
        const int spawned = posix_spawn(&pid_, args[0], &actions, nullptr, args.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string line;
        char c = 0;
        while (spawned == 0 && read(fds[0], &c, 1) == 1 && c != '\n') line += c;
        close(fds[0]);
        const auto colon = line.rfind(':');
        if (spawned != 0 || line.rfind("tumble-server listening on", 0) != 0 ||
            colon == std::string::npos) {
            throw std::runtime_error("cannot start " + argv[0] + ": " + line);
        }
        port_ = std::atoi(line.c_str() + colon + 1);
    }
    ~ServerChild() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    ServerChild(const ServerChild&) = delete;
    ServerChild& operator=(const ServerChild&) = delete;

    int Port() const { return port_; }

  private:
    pid_t pid_ = -1;
    int port_ = 0;
};

/// The databases and servers, made on first use and kept for the whole run (declared in the
/// order they must be torn down in reverse: servers stop before their database).
struct Fixture {
    Fixture() {
        folder = fs::temp_directory_path() / ("tumble-bench-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    ~Fixture() {
        servers.clear();
        cluster.reset();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    /// The ports of the first `count` instances on `backend`.
    std::vector<int> Ports(int backend, int count) {
        std::vector<int> ports;
        for (int i = 0; i < count; ++i) {
            auto& server = servers[{backend, i}];
            if (!server) server = std::make_unique<ServerChild>(Db(backend));
            ports.push_back(server->Port());
        }
        return ports;
    }

  private:
    std::string Db(int backend) {
        if (backend == kSqlite) return (folder / "bench.db").string();
        if (!cluster) {
            cluster = std::make_unique<testsupport::PostgresCluster>(true);
            if (!cluster->Running()) throw std::runtime_error(cluster->Error());
        }
        return cluster->Uri();
    }

    fs::path folder;
    std::unique_ptr<testsupport::PostgresCluster> cluster;
    std::map<std::pair<int, int>, std::unique_ptr<ServerChild>> servers;
};

Fixture& Servers() {
    static Fixture fixture;
    return fixture;
}

/// Arguments: back end (0 SQLite, 1 PostgreSQL), instances, clients (spread over them).
void BM_EventLogPosts(benchmark::State& state) {
    const int backend = static_cast<int>(state.range(0));
    const int instances = static_cast<int>(state.range(1));
    const int clients = static_cast<int>(state.range(2));
    std::vector<int> ports;
    try {
        ports = Servers().Ports(backend, instances);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    const httplib::Params report{
        {"gameCode", "10086"}, {"userId", "7"},   {"version", "1.8.0"}, {"channel", "GooglePlay"},
        {"operateId", "9001"}, {"params1", "19"}, {"params2", "0.35"},  {"params3", "12500"}};
    std::atomic<long> failures{0};
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i) {
            threads.emplace_back([&, i] {
                httplib::Client client("127.0.0.1",
                                       ports[static_cast<std::size_t>(i) % ports.size()]);
                client.set_keep_alive(true);
                client.set_tcp_nodelay(true);
                for (int n = 0; n < kPostsPerClient; ++n) {
                    const auto res = client.Post("/api/client/log", report);
                    if (!res || res->status != 200) ++failures;
                }
            });
        }
        for (auto& thread : threads) thread.join();
    }
    const double posts = static_cast<double>(state.iterations()) * clients * kPostsPerClient;
    state.counters["posts_per_s"] = benchmark::Counter(posts, benchmark::Counter::kIsRate);
    state.counters["failures"] = static_cast<double>(failures.load());
}

BENCHMARK(BM_EventLogPosts)
    ->ArgNames({"pg", "instances", "clients"})
    ->ArgsProduct({{kSqlite}, {1}, {1, 4, 8, 16}})
    ->ArgsProduct({{kPostgres}, {1, 2}, {1, 4, 8, 16}})
    ->Iterations(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
