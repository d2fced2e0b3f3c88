#include "ServerApp.h"

#include <pthread.h>
#include <spdlog/spdlog.h>
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#include "ConfigDocument.h"
#include "ServerStore.h"
#include "StoreTarget.h"
#include "TumbleServer.h"

namespace ServerApp {
namespace {

/// Loads and checks a document, printing what is wrong to `out`. Returns the exit code that
/// describes it (0 clean) and the document when it loaded.
int LoadChecked(const std::string& path, std::ostream& out,
                std::optional<nlohmann::ordered_json>& document) {
    auto loaded = ConfigDocument::Load(path);
    if (!loaded.document && !loaded.problems.empty()) {
        for (const auto& line : loaded.problems) out << line << '\n';
        out.flush();
        return 1;
    }
    if (!loaded.document) {
        std::cerr << loaded.reason << '\n';
        return 2;
    }
    const auto problems = ConfigDocument::Problems(*loaded.document);
    for (const auto& line : problems) out << line << '\n';
    out.flush();
    document = std::move(loaded.document);
    return problems.empty() ? 0 : 1;
}

/// Waits on a thread of its own for SIGTERM or SIGINT (blocked everywhere else, so no
/// handler runs inside the server's threads) and then stops the server.
class StopOnSignal {
  public:
    explicit StopOnSignal(TumbleServer& server) : server_(server) {
        sigemptyset(&signals_);
        sigaddset(&signals_, SIGTERM);
        sigaddset(&signals_, SIGINT);
        pthread_sigmask(SIG_BLOCK, &signals_, nullptr);
        thread_ = std::thread([this] { Wait(); });
    }
    ~StopOnSignal() {
        finished_ = true;
        if (!signalled_) pthread_kill(thread_.native_handle(), SIGTERM);
        thread_.join();
    }
    StopOnSignal(const StopOnSignal&) = delete;
    StopOnSignal& operator=(const StopOnSignal&) = delete;

    /// Whether a stop signal has arrived.
    bool Signalled() const { return signalled_; }

  private:
    void Wait() {
        int signal = 0;
        sigwait(&signals_, &signal);
        if (finished_) return;
        signalled_ = true;
        spdlog::info("signal {}: stopping", signal);
        // A signal can land between bind and listen, when stop is still a no-op.
        while (!finished_) {
            server_.Stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    TumbleServer& server_;
    sigset_t signals_{};
    std::atomic<bool> finished_{false};
    std::atomic<bool> signalled_{false};
    std::thread thread_;
};

/// Each open connection takes a descriptor: lift the soft limit (often 1024) to the hard one,
/// so that a crowd of idle clients cannot use up what new ones need.
void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) spdlog::warn("cannot raise the open-file limit");
}

}  // namespace

std::string DefaultConfigPath() {
    const std::filesystem::path relative =
        std::filesystem::path("assets") / "config" / "default.json";
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && std::filesystem::exists(exe.parent_path() / relative, error)) {
        return (exe.parent_path() / relative).string();
    }
    return (std::filesystem::path(TUMBLE_SOURCE_DIR) / relative).string();
}

int CheckConfig(const std::string& path) {
    std::optional<nlohmann::ordered_json> document;
    const int code = LoadChecked(path, std::cout, document);
    if (code == 0) std::cout << "config OK: " << path << std::endl;
    return code;
}

int Run(const ServerOptions& options) {
    std::optional<nlohmann::ordered_json> document;
    if (const int code = LoadChecked(options.configPath, std::cerr, document); code != 0) {
        if (code == 1)
            spdlog::error("{}: configuration has problems; not starting", options.configPath);
        return code;
    }
    std::string error;
    const auto store = ServerStore::Open(
        options.dbPath.empty() ? DefaultStoreTarget(kDefaultDbFile) : options.dbPath, error);
    if (!store) {
        spdlog::error("store: {}", error);
        return 1;
    }
    RaiseOpenFileLimit();
    TumbleServer server(*store, ConfigDocument::RootDataBody(*document));
    StopOnSignal stopper(server);
    const int port = server.Bind(options.bind, options.port);
    if (port < 0) {
        spdlog::error("cannot listen on {}:{}", options.bind, options.port);
        return 1;
    }
    std::cout << "tumble-server listening on http://" << options.bind << ':' << port << std::endl;
    spdlog::info("serving {} with events in {}", options.configPath, store->Describe());
    const bool served = stopper.Signalled() || server.Listen();
    if (!served) spdlog::error("cannot serve on {}:{}", options.bind, port);
    return served ? 0 : 1;
}

}  // namespace ServerApp
