#pragma once

#include <map>
#include <string>

namespace engine {

/// The attribution (install-tracking) service: the game sends it in-app events by name.
class Attribution {
  public:
    virtual ~Attribution() = default;
    virtual void trackEvent(const std::string& name,
                            const std::map<std::string, std::string>& parameters) = 0;
};

/// The desktop's attribution: each event is one log line.
class LogAttribution final : public Attribution {
  public:
    void trackEvent(const std::string& name,
                    const std::map<std::string, std::string>& parameters) override;
};

}  // namespace engine
