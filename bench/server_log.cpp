// Event-log throughput of tumble-server on loopback: N keep-alive clients each post a fixed
// number of reports. The server runs as a child process of this benchmark, with a fresh
// database in a temporary folder. Set TUMBLE_SERVER to use another server binary.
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
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kPostsPerClient = 500;

/// The server child, started on first use and stopped when the benchmark exits.
class ServerChild {
  public:
    ServerChild() {
        const char* custom = std::getenv("TUMBLE_SERVER");
        const fs::path binary =
            custom != nullptr
                ? fs::path(custom)
                : fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "tumble-server";
        folder_ = fs::temp_directory_path() / ("tumble-bench-" + std::to_string(getpid()));
        fs::create_directories(folder_);
        std::vector<std::string> argv{binary.string(),
                                      "--port",
                                      "0",
                                      "--db",
                                      (folder_ / "bench.db").string(),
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
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    int Port() const { return port_; }

  private:
    fs::path folder_;
    pid_t pid_ = -1;
    int port_ = 0;
};

ServerChild& Server() {
    static ServerChild server;
    return server;
}

void BM_EventLogPosts(benchmark::State& state) {
    const int clients = static_cast<int>(state.range(0));
    const int port = Server().Port();
    const httplib::Params report{
        {"gameCode", "10086"}, {"userId", "7"},   {"version", "1.8.0"}, {"channel", "GooglePlay"},
        {"operateId", "9001"}, {"params1", "19"}, {"params2", "0.35"},  {"params3", "12500"}};
    std::atomic<long> failures{0};
    for (auto _ : state) {
        std::vector<std::thread> threads;
        for (int i = 0; i < clients; ++i) {
            threads.emplace_back([&] {
                httplib::Client client("127.0.0.1", port);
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
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(4)
    ->Arg(8)
    ->Iterations(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
