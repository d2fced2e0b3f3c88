/*
 * Queues GETs and form POSTs and runs their callbacks. Each request object is shared by its list
 * and its completion lambda, so it lives until both let go. Transfers move only when Update polls
 * the client.
 */
#include "server/NetWorkManager.h"

#include <spdlog/spdlog.h>

#include "engine/net/UrlEncode.h"

NetWorkManager::NetWorkManager() : client_(std::make_shared<engine::HttpClient>()) {}

void NetWorkManager::HttpGet(const std::string& url, NetWorkGetObject::Success success,
                             NetWorkGetObject::Fail fail) {
    if (url.empty()) {
        spdlog::warn("HttpGet请求URL地址不能为空");
        return;
    }
    auto request = std::make_shared<NetWorkGetObject>(url, std::move(success), std::move(fail));
    NetWorkGetList.push_back(request);
    // The lambda holds a Ref, not a bare pointer, and tests it before touching the list. With the
    // manager gone, the caller's callback still runs.
    engine::Ref<NetWorkManager> self(this);
    request->Id = client_->Get(url, [self, request](const engine::HttpResponse& response) {
        // Removal compares pointers, so two GETs of one URL stay distinct. It comes before the
        // callbacks, which therefore no longer see this GET in the list.
        if (NetWorkManager* mgr = self.get()) mgr->NetWorkGetList.remove(request);
        if (!response.ok) {
            spdlog::warn("请求{}失败，错误：{}", engine::WithoutQuery(request->Url),
                         response.error);
            if (request->GetFail) request->GetFail(response);
            return;
        }
        if (request->GetSuccess) request->GetSuccess(response);
    });
}

void NetWorkManager::HttpPost(const std::string& url, WWWForm form,
                              NetWorkPostObject::Success success, NetWorkPostObject::Fail fail) {
    if (url.empty()) {
        spdlog::warn("HttpPost请求URL地址不能为空");
        return;
    }
    auto request = std::make_shared<NetWorkPostObject>(url, std::move(form), std::move(success),
                                                       std::move(fail));
    NetWorkPostList.push_back(request);
    engine::Ref<NetWorkManager> self(this);
    request->Id = client_->PostForm(
        url, request->Form, [self, request](const engine::HttpResponse& response) {
            if (!response.ok) {
                spdlog::warn("Post请求{}失败，错误：{}", engine::WithoutQuery(request->URL),
                             response.error);
                if (request->PostFail) request->PostFail();
            } else if (request->PostSuccess) {
                request->PostSuccess(response);
            }
            // Unlike a GET, a POST leaves its list after its callback, which still finds it
            // counted there.
            if (NetWorkManager* mgr = self.get()) mgr->NetWorkPostList.remove(request);
        });
}

bool NetWorkManager::AwaitsAnswer() const {
    // Being listed is not enough: the client is asked about each Id.
    for (const auto& request : NetWorkGetList)
        if (client_->OnTheWire(request->Id)) return true;
    for (const auto& request : NetWorkPostList)
        if (client_->OnTheWire(request->Id)) return true;
    return false;
}

void NetWorkManager::Update() {
    client_->Poll();
}
