#pragma once

#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

/// Output and exit status of a finished child process.
struct ProcessResult {
    int exitCode = -1;   ///< exit status, or -1 when it could not run or was killed
    std::string output;  ///< stdout and stderr, interleaved
};

/// Runs `argv[0]` (a path; no shell) with `argv`, captures its stdout and stderr and waits.
/// A child silent for 20 s is killed (exit code -1).
ProcessResult RunProcess(const std::vector<std::string>& argv);

/// The tumble-server binary of this build.
std::string ServerBinary();

/// A fresh folder under the system's temporary folder, removed with its contents on
/// destruction.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// A path inside the folder.
    std::string File(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

/// A tumble-server child listening on a free loopback port. SIGTERM and reaped on destruction.
class ServerProcess {
  public:
    /// Starts the server with `--port 0` and `args`, and waits for its listening line. Its
    /// log (stderr) goes to the file `stderrPath` when given. Returns null, with `error` set,
    /// when it exits or prints no such line.
    static std::unique_ptr<ServerProcess> Start(const std::vector<std::string>& args,
                                                std::string& error,
                                                const std::string& stderrPath = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// The port it listens on.
    int Port() const { return port_; }

    /// Sends SIGTERM and waits. Returns the exit status (-1 when killed by a signal).
    int Stop();

  private:
    ServerProcess(pid_t pid, int stdoutFd, int port)
        : pid_(pid), stdoutFd_(stdoutFd), port_(port) {}

    pid_t pid_;
    int stdoutFd_;
    int port_;
};
