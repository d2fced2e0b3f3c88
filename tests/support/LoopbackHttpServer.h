#pragma once

#include <httplib.h>

#include <string>
#include <thread>

namespace testsupport {

/// A real cpp-httplib server on 127.0.0.1 at a free port, listening on its own thread from
/// Start() until destruction. Add routes through server() before calling Start().
class LoopbackHttpServer {
  public:
    LoopbackHttpServer() = default;
    /// Stops the server and joins its thread.
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    /// Binds a free port and starts listening; false if binding failed.
    bool Start();
    int port() const { return port_; }
    /// "http://127.0.0.1:<port>" + path.
    std::string Url(const std::string& path) const;

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = -1;
};

/// A loopback port that nothing listens on: bound, then closed again, so a connection to it
/// is refused.
int ClosedLoopbackPort();

}  // namespace testsupport
