// Runs of the tumble binary against a save file in trouble, and against signals and seeds that
// decide what it stores: what a player keeps however the run ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/PrefsStore.h"
#include "support/LoopbackHttpServer.h"
#include "support/ServerProcess.h"
#include "support/SqliteQuery.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string TumbleBinary() {
    return std::string(TUMBLE_BINARY_DIR) + "/tumble";
}

std::string NoServer() {
    return "http://127.0.0.1:" + std::to_string(testsupport::ClosedLoopbackPort());
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The text stored under `key` in the save file at `db` (empty when missing).
std::string StoredText(const fs::path& db, const std::string& key) {
    const auto rows = testsupport::QueryRows(
        db.string(), "SELECT text_value FROM prefs WHERE key = ?1", std::optional(key));
    return rows.empty() || rows[0].empty() ? "" : rows[0][0].value_or("");
}

/// Starts `argv` with its output thrown away; the pid, or -1.
pid_t SpawnQuiet(const std::vector<std::string>& argv) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

/// Waits up to `limit` for `pid` to end; its wait status, or -1 after killing it.
int WaitAtMost(pid_t pid, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

TEST(TumbleSaveFile, EveryInstallationWithoutASeedGetsItsOwnUserIdWhileASeedRepeatsIt) {
    TempFolder dir;
    auto userIdOfARun = [&](const std::string& name, const std::vector<std::string>& extra) {
        const std::string data = dir.File(name);
        std::vector<std::string> argv = {TumbleBinary(), "--headless", "--seconds",    "0.2",
                                         "--data-dir",   data,         "--server-url", NoServer()};
        argv.insert(argv.end(), extra.begin(), extra.end());
        const ProcessResult r = RunProcess(argv);
        EXPECT_EQ(r.exitCode, 0) << r.output;
        const std::string id = StoredText(fs::path(data) / "prefs.db", "LocalUserId");
        EXPECT_GE(id.size(), 4u) << r.output;
        // The part after the install second is what the random source draws.
        return id.size() >= 4 ? id.substr(id.size() - 4) : id;
    };
    std::set<std::string> drawn;
    for (int i = 0; i < 3; ++i) drawn.insert(userIdOfARun("unseeded" + std::to_string(i), {}));
    EXPECT_GT(drawn.size(), 1u) << "three installations drew the same digits " << *drawn.begin();
    EXPECT_EQ(userIdOfARun("seeded-a", {"--seed", "7"}), userIdOfARun("seeded-b", {"--seed", "7"}));
}

TEST(TumbleSaveFile, ATerminationSignalEndsTheGameEvenInTheMiddleOfALongStartUpRead) {
    TempFolder dir;
    std::string error;
    auto server =
        ServerProcess::Start({"--db", dir.File("server.db"), "--config",
                              std::string(TUMBLE_SOURCE_DIR) + "/assets/config/default.json"},
                             error);
    ASSERT_TRUE(server) << error;
    const fs::path data = dir.File("data");
    fs::create_directories(data);
    {
        // An old player whose stored fragment array claims twenty million entries: the
        // profile load reads them one by one for a long while.
        auto store = engine::PrefsStore::Open(data / "prefs.db");
        ASSERT_FALSE(store->InMemory());
        store->SetInt("IsOldPlayer", 1);
        store->SetInt("UpdateDataType", 1);
        store->SetInt("FloatFragmentLocalDataFloatArray", 20'000'000);
    }
    const pid_t pid =
        SpawnQuiet({TumbleBinary(), "--headless", "--seconds", "600", "--data-dir", data.string(),
                    "--server-url", "http://127.0.0.1:" + std::to_string(server->Port())});
    ASSERT_GT(pid, 0);
    // Until the configuration has arrived and the profile load has begun (bounded).
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadAll(data / "tumble.log").find("configuration received") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    const int status = WaitAtMost(pid, std::chrono::seconds(20));
    const auto took = std::chrono::duration<double>(std::chrono::steady_clock::now() - sent);
    ASSERT_NE(status, -1) << "still running 20 s after SIGTERM";
    EXPECT_LT(took.count(), 12.0) << "the grace after a signal is 5 s";
    EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 143))
        << status;
}

/// A tmpfs of 1 MiB mounted for the test, where the disk can really be full. Needs root with
/// the right to mount; `ok` is false otherwise.
class SmallDisk {
  public:
    explicit SmallDisk(const fs::path& at) : at_(at) {
        fs::create_directories(at_);
        ok_ = geteuid() == 0 && mount("tumble-test", at_.c_str(), "tmpfs", 0, "size=1m") == 0;
    }
    ~SmallDisk() {
        if (ok_) umount2(at_.c_str(), MNT_DETACH);
    }
    bool ok() const { return ok_; }
    /// Writes a filler file until the disk has no room left.
    void Fill() const {
        std::ofstream out(at_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 1024 && out.write(block.data(), block.size()); ++i) out.flush();
    }
    void Free() const { fs::remove(at_ / "filler"); }

  private:
    fs::path at_;
    bool ok_ = false;
};

TEST(TumbleSaveFile, AFullDiskAtStartLeavesTheSaveAsItIsAndItIsThereOnceThereIsRoom) {
    TempFolder dir;
    const fs::path disk = dir.File("disk");
    SmallDisk small(disk);
    if (!small.ok()) GTEST_SKIP() << "cannot mount a small tmpfs here (needs root)";
    const fs::path data = disk / "data";
    fs::create_directories(data);
    {
        auto store = engine::PrefsStore::Open(data / "prefs.db");
        ASSERT_FALSE(store->InMemory());
        store->SetString("LocalCoinValue", "172");
        store->SetInt("IsOldPlayer", 1);
    }
    small.Fill();
    const ProcessResult r = RunProcess({TumbleBinary(), "--headless", "--seconds", "1",
                                        "--data-dir", data.string(), "--server-url", NoServer()});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("moved it aside"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("[error] Preference store"), std::string::npos) << r.output;
    small.Free();
    for (const auto& entry : fs::directory_iterator(data)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos)
            << entry.path();
    }
    EXPECT_EQ(StoredText(data / "prefs.db", "LocalCoinValue"), "172");
    // With room again, the next start plays on the same save.
    const ProcessResult again =
        RunProcess({TumbleBinary(), "--headless", "--seconds", "0.5", "--data-dir", data.string(),
                    "--server-url", NoServer()});
    EXPECT_EQ(again.exitCode, 0) << again.output;
    EXPECT_EQ(again.output.find("[error] Preference store"), std::string::npos) << again.output;
    EXPECT_EQ(StoredText(data / "prefs.db", "LocalCoinValue"), "172");
}

}  // namespace
