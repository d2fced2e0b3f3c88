#include "support/ServerProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <random>

extern char** environ;

namespace {

/// Longest wait for a child's output before giving up, so a hung child cannot hang the tests.
constexpr int kOutputWaitMs = 20000;

/// Starts `argv` with stdout (and stderr when `withStderr`) into a new pipe whose read end is
/// returned in `readFd`; else stderr goes to `stderrPath` when given. Returns the child's
/// pid, or -1.
pid_t Spawn(const std::vector<std::string>& argv, bool withStderr, int& readFd,
            const std::string& stderrPath = {}) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    if (withStderr) {
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    } else if (!stderrPath.empty()) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrPath.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0600);
    }
    std::vector<char*> args;
    for (const auto& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return -1;
    }
    readFd = fds[0];
    return pid;
}

/// Reads one byte, waiting at most kOutputWaitMs. False at end of file, error or time-out;
/// `timedOut` tells the last apart.
bool ReadByte(int fd, char& c, bool* timedOut = nullptr) {
    pollfd ready{fd, POLLIN, 0};
    if (poll(&ready, 1, kOutputWaitMs) <= 0) {
        if (timedOut != nullptr) *timedOut = true;
        return false;
    }
    return read(fd, &c, 1) == 1;
}

int ExitCode(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string ServerBinary() {
    return TUMBLE_BINARY_DIR "/tumble-server";
}

ProcessResult RunProcess(const std::vector<std::string>& argv) {
    ProcessResult result;
    int fd = -1;
    const pid_t pid = Spawn(argv, true, fd);
    if (pid < 0) return result;
    char c = 0;
    bool timedOut = false;
    while (ReadByte(fd, c, &timedOut)) result.output += c;
    close(fd);
    // A child that went quiet without exiting (a server that should have refused to start)
    // is ended, so the test fails instead of hanging.
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) result.exitCode = ExitCode(status);
    return result;
}

TempFolder::TempFolder() {
    std::random_device seed;
    do {
        path_ = std::filesystem::temp_directory_path() /
                ("tumble-test-" + std::to_string(getpid()) + "-" + std::to_string(seed()));
    } while (!std::filesystem::create_directory(path_));
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::unique_ptr<ServerProcess> ServerProcess::Start(const std::vector<std::string>& args,
                                                    std::string& error,
                                                    const std::string& stderrPath) {
    std::vector<std::string> argv{ServerBinary(), "--port", "0"};
    argv.insert(argv.end(), args.begin(), args.end());
    int fd = -1;
    const pid_t pid = Spawn(argv, false, fd, stderrPath);
    if (pid < 0) {
        error = "cannot start " + argv[0];
        return nullptr;
    }
    std::string line;
    char c = 0;
    while (ReadByte(fd, c) && c != '\n') line += c;
    const std::string prefix = "tumble-server listening on http://127.0.0.1:";
    if (line.rfind(prefix, 0) == 0) {
        return std::unique_ptr<ServerProcess>(
            new ServerProcess(pid, fd, std::atoi(line.c_str() + prefix.size())));
    }
    error = "no listening line, got: " + line;
    close(fd);
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return nullptr;
}

int ServerProcess::Stop() {
    if (pid_ <= 0) return -1;
    kill(pid_, SIGTERM);
    int status = 0;
    const int code = waitpid(pid_, &status, 0) == pid_ ? ExitCode(status) : -1;
    pid_ = -1;
    close(stdoutFd_);
    return code;
}

ServerProcess::~ServerProcess() {
    Stop();
}
