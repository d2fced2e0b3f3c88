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

/// Opens an escaped "mailto:" URL (an address, printable ASCII, no spaces) in the desktop's
/// mail program, as OpenUrl does.
bool OpenMailUrl(const std::string& url);
bool IsMailUrl(const std::string& url);

/// Runs xdg-open with `url` as its one argument (no checks; callers check first).
bool SpawnOpener(const std::string& url);

/// The platform's open-URL operation as the game calls it: web pages, the mail app for
/// "mailto:", the app store for "market://details?id=...".
class UrlOpener {
  public:
    virtual ~UrlOpener() = default;
    /// Returns whether the URL was handed to something that opens it.
    virtual bool Open(const std::string& url) = 0;
};

/// The desktop: http(s) and mailto: go to xdg-open; the store link "market://details?id=ID"
/// opens the store's web page, `storePageUrl` followed by ID (letters, digits, "." and "_").
class DesktopUrlOpener final : public UrlOpener {
  public:
    explicit DesktopUrlOpener(std::string storePageUrl) : storePage_(std::move(storePageUrl)) {}
    bool Open(const std::string& url) override;
    /// The URL the desktop opens for `url` (the store page for a store link); empty when it
    /// refuses it.
    std::string DesktopUrl(const std::string& url) const;

  private:
    std::string storePage_;
};

/// A run without a window (tests, autoplay, the simulator) opens nothing on the desktop: a URL
/// the desktop would open is logged and counted as handed over, one it would refuse is refused.
class HeadlessUrlOpener final : public UrlOpener {
  public:
    explicit HeadlessUrlOpener(std::string storePageUrl) : desktop_(std::move(storePageUrl)) {}
    bool Open(const std::string& url) override;

  private:
    DesktopUrlOpener desktop_;
};

}  // namespace engine
