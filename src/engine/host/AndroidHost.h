#pragma once

#include <string>

namespace engine {

/// The app's own Android side (its main activity), which the game calls by method name. The
/// methods the game uses are "getGaid" and "getAid" (answered later through the game's
/// identifier callbacks), "showMyToast" (one text) and "openWebView". Calls are made only when
/// IsAndroid() holds; on the desktop none is made.
class AndroidHost {
  public:
    virtual ~AndroidHost() = default;

    /// Whether the game runs on Android, so that host calls are made at all.
    virtual bool IsAndroid() const = 0;
    /// Calls an activity method without arguments or result ("getGaid", "getAid",
    /// "openWebView"). Nothing is awaited.
    virtual void Call(const std::string& method) = 0;
    /// Calls an activity method with one text argument and no result ("showMyToast").
    virtual void Call(const std::string& method, const std::string& text) = 0;

    /// The host of this process: the one set by SetCurrent, else the desktop host.
    static AndroidHost& Current();
    /// Replaces the host (not owned; tests pass a recording one). Null restores the desktop
    /// host.
    static void SetCurrent(AndroidHost* host);
};

/// The desktop: not Android, so the game skips its host calls. A call that arrives anyway is
/// logged and dropped.
class DesktopHost final : public AndroidHost {
  public:
    bool IsAndroid() const override { return false; }
    void Call(const std::string& method) override;
    void Call(const std::string& method, const std::string& text) override;
};

}  // namespace engine
