#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/scene/Singleton.h"
#include "server/NetWorkGetObject.h"
#include "server/NetWorkPostObject.h"

/// The small HTTP queue of the game: GETs and form POSTs in flight, each independent, polled
/// once per frame (Update) on the main thread, callbacks on the main thread. Also lends its
/// HTTP client to the event-log reporter, which posts on its own outside the lists.
class NetWorkManager : public engine::MonoSingleton<NetWorkManager> {
  public:
    static constexpr const char* kTypeName = "NetWorkManager";

    NetWorkManager();

    /// Starts a GET of `url`; an empty URL writes a log line and does nothing else.
    void HttpGet(const std::string& url, NetWorkGetObject::Success success,
                 NetWorkGetObject::Fail fail);
    /// Starts a form POST to `url`; an empty URL writes a log line and does nothing else.
    void HttpPost(const std::string& url, WWWForm form, NetWorkPostObject::Success success,
                  NetWorkPostObject::Fail fail);

    /// GETs in flight.
    std::size_t GetNetWorkGetListCount() const { return NetWorkGetList.size(); }
    /// POSTs in flight.
    std::size_t GetNetWorkPostListCount() const { return NetWorkPostList.size(); }

    /// Whether a GET or POST of the queue is still waiting for its answer. The event-log
    /// reports are not counted: nothing the game does depends on their answer.
    bool AwaitsAnswer() const;

    /// The HTTP client behind the queue (owned here, shared with the event-log reporter).
    engine::HttpClient& Client() { return *client_; }

    /// Moves the transfers on and runs the callbacks of those that finished.
    void Update() override;

    /// Requests in flight, in the order they were started.
    std::list<std::shared_ptr<NetWorkGetObject>> NetWorkGetList;
    std::list<std::shared_ptr<NetWorkPostObject>> NetWorkPostList;

  private:
    std::shared_ptr<engine::HttpClient> client_;
};
