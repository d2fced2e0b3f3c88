#pragma once

#include <string>

namespace engine {

/// Opens an http or https URL in the desktop's browser: runs `xdg-open` (found on PATH) with
/// the URL as its one argument, never through a shell, and does not wait for it. A URL with
/// another scheme, no host, or control characters or spaces is refused with a log line.
/// Returns whether the opener was started. Children that have ended are reaped on later calls.
bool OpenUrl(const std::string& url);

/// Whether OpenUrl would accept `url`: "http://" or "https://", a host, and only printable
/// ASCII without spaces.
bool IsOpenableUrl(const std::string& url);

}  // namespace engine
