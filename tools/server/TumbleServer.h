#pragma once

#include <httplib.h>

#include <string>

#include "ServerStore.h"

/// The HTTP side of tumble-server: login ids, the configuration document and the event log,
/// each request logged in one line. The store is borrowed and must outlive the server.
class TumbleServer {
  public:
    /// `rootDataBody` is the configuration response served as it is.
    TumbleServer(ServerStore& store, std::string rootDataBody);

    /// Binds `host`:`port`; port 0 picks a free one. Returns the bound port, or -1.
    int Bind(const std::string& host, int port);

    /// Serves on the bound socket until Stop. Returns false when serving could not start.
    bool Listen();

    /// Makes Listen return; safe from any thread, a no-op before Listen has started.
    void Stop();

    /// Whether Listen is serving.
    bool IsRunning() const;

  private:
    void HandleGetId(const httplib::Request& req, httplib::Response& res);
    void HandleConfig(const httplib::Request& req, httplib::Response& res);
    void HandleLog(const httplib::Request& req, httplib::Response& res,
                   const httplib::ContentReader& reader);

    /// httplib's server with a listening queue long enough for a burst of connections (its
    /// own queue of 5 drops connection attempts, which then wait a second to try again).
    class HttpServer : public httplib::Server {
      public:
        /// Lengthens the queue of the bound socket to `length` connections.
        bool SetListenQueue(int length);
    };

    ServerStore& store_;
    std::string rootDataBody_;
    HttpServer http_;
};
