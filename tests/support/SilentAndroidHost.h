#pragma once

#include <string>

#include "engine/host/AndroidHost.h"

namespace testsupport {

/// An Android host that never answers: the server manager of a game built for a test waits
/// for the device identifiers and sends nothing.
class SilentAndroidHost : public engine::AndroidHost {
  public:
    bool IsAndroid() const override { return true; }
    void Call(const std::string&) override {}
    void Call(const std::string&, const std::string&) override {}
};

/// Makes a SilentAndroidHost the process's host for the lifetime of the object.
class SilentHostScope {
  public:
    SilentHostScope() { engine::AndroidHost::SetCurrent(&host_); }
    ~SilentHostScope() { engine::AndroidHost::SetCurrent(nullptr); }
    SilentHostScope(const SilentHostScope&) = delete;
    SilentHostScope& operator=(const SilentHostScope&) = delete;

  private:
    SilentAndroidHost host_;
};

}  // namespace testsupport
