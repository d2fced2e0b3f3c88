/*
 * Keeps the process-wide host pointer and falls back to a static desktop host that only logs
 * calls.
 */
#include "engine/host/AndroidHost.h"

#include <spdlog/spdlog.h>

namespace engine {

namespace {
DesktopHost g_desktop;
AndroidHost* g_current = nullptr;
}  // namespace

AndroidHost& AndroidHost::Current() {
    return g_current ? *g_current : g_desktop;
}

// The host must stay alive until it is replaced or cleared with null.
void AndroidHost::SetCurrent(AndroidHost* host) {
    g_current = host;
}

void DesktopHost::Call(const std::string& method) {
    spdlog::debug("host: {} skipped, not on Android", method);
}

void DesktopHost::Call(const std::string& method, const std::string&) {
    spdlog::debug("host: {} skipped, not on Android", method);
}

}  // namespace engine
