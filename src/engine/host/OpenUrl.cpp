/*
 * Checks URLs and passes accepted ones to xdg-open in a child process. A desktop opener first
 * translates store links into web addresses, then picks the web or mail check by scheme; the
 * headless opener does the same translation but only logs the result. Children are not waited for,
 * so each new launch first collects those that have finished.
 */
#include "engine/host/OpenUrl.h"

#include <spawn.h>
#include <spdlog/spdlog.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

extern char** environ;

namespace engine {

namespace {

/// Openers started and not yet reaped.
std::vector<pid_t> g_children;

// waitpid returns 0 for a child still running, which stays listed. ECHILD means there is no such
// child left to wait for, so the entry is dropped too.
void ReapFinished() {
    std::erase_if(g_children, [](pid_t pid) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        return r == pid || (r < 0 && errno == ECHILD);
    });
}

}  // namespace

bool IsOpenableUrl(const std::string& url) {
    std::string_view rest;
    const std::string_view view(url);
    if (view.starts_with("http://")) {
        rest = view.substr(7);
    } else if (view.starts_with("https://")) {
        rest = view.substr(8);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;
    for (unsigned char c : view)
        if (c <= 0x20 || c >= 0x7f) return false;
    return true;
}

bool IsMailUrl(const std::string& url) {
    const std::string_view view(url);
    // The size test comes first so that view[7] exists. An address starting with a dash, such as
    // "mailto:-a@b", is refused.
    if (!view.starts_with("mailto:") || view.size() <= 7 || view[7] == '-') return false;
    for (unsigned char c : view)
        if (c <= 0x20 || c >= 0x7f) return false;
    return view.find('@') != std::string_view::npos;
}

bool OpenUrl(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        spdlog::warn("open URL: refused, not a plain http(s) URL ({} bytes)", url.size());
        return false;
    }
    return SpawnOpener(url);
}

bool OpenMailUrl(const std::string& url) {
    if (!IsMailUrl(url)) {
        spdlog::warn("open URL: refused, not an escaped mailto: URL ({} bytes)", url.size());
        return false;
    }
    return SpawnOpener(url);
}

// True means only that the program was started, not that a page opened. No shell is involved, so
// characters such as & reach xdg-open unchanged.
bool SpawnOpener(const std::string& url) {
    ReapFinished();
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns its error code directly instead of setting errno.
    if (rc != 0) {
        spdlog::warn("open URL: cannot start xdg-open: {}", std::strerror(rc));
        return false;
    }
    g_children.push_back(pid);
    spdlog::info("open URL: {}", url);
    return true;
}

}  // namespace engine

namespace engine {

std::string DesktopUrlOpener::DesktopUrl(const std::string& url) const {
    constexpr std::string_view kStore = "market://details?id=";
    const std::string_view view(url);
    if (view.starts_with(kStore)) {
        const std::string_view id = view.substr(kStore.size());
        if (id.empty()) return {};
        for (char c : id) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '.' || c == '_';
            if (!ok) return {};
        }
        return storePage_ + std::string(id);
    }
    if (IsMailUrl(url) || IsOpenableUrl(url)) return url;
    return {};
}

bool DesktopUrlOpener::Open(const std::string& url) {
    const std::string target = DesktopUrl(url);
    if (target.empty()) {
        spdlog::warn("open URL: refused a URL the desktop cannot open ({} bytes)", url.size());
        return false;
    }
    // The target is checked once more by either function, which also covers an address built from
    // storePage_.
    return target.starts_with("mailto:") ? OpenMailUrl(target) : OpenUrl(target);
}

bool HeadlessUrlOpener::Open(const std::string& url) {
    const std::string target = desktop_.DesktopUrl(url);
    if (target.empty()) {
        spdlog::warn("open URL: refused a URL the desktop cannot open ({} bytes)", url.size());
        return false;
    }
    spdlog::info("open URL: {} (no window; not opened)", target);
    return true;
}

}  // namespace engine
