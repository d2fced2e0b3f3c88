#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/GameSeams.h"

namespace testsupport {

/// A form seam that records every show request. Closing and the pop-up check go to the real
/// seam it replaced; show requests reach it too once `showReal` is set.
class RecordingForms : public FormService {
  public:
    /// Puts the recorder in place of `seams.forms`, keeping the real one behind it.
    void Replace(GameSeams& seams) {
        real = &seams.forms.get();
        seams.forms.Use(this);
    }

    engine::Component* ShowUIForms(const std::string& name) override {
        shown.push_back(name);
        return showReal && real ? real->ShowUIForms(name) : nullptr;
    }
    void CloseUIForms(const std::string& name) override {
        if (real) real->CloseUIForms(name);
    }
    bool IsAnyPopUpFormOpen() const override {
        if (popUpOpen) return *popUpOpen;
        return real && real->IsAnyPopUpFormOpen();
    }

    /// How often `name` was asked for.
    int Requests(const std::string& name) const {
        return static_cast<int>(std::count(shown.begin(), shown.end(), name));
    }

    FormService* real = nullptr;
    bool showReal = false;
    /// When set, the pop-up check answers this instead of the real stack.
    std::optional<bool> popUpOpen;
    std::vector<std::string> shown;
};

/// An event-log seam that records each report as "id" or "id:params1" (and forwards nothing).
class RecordingEventLog : public GameEventLog {
  public:
    void PostEvent(const std::string& id, const std::vector<std::string>& params) override {
        events.push_back(params.empty() ? id : id + ":" + params.front());
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    std::vector<std::string> events;
};

/// The overlay as the game flow uses it, recorded: tips and random-reward icon flights.
class RecordingEffects : public GameEffects {
  public:
    void TipEffect(const std::string& des) override { tips.push_back(des); }
    void RandomRewardIconFly(int type) override { iconFlights.push_back(type); }
    std::vector<std::string> tips;
    std::vector<int> iconFlights;
};

/// The profile's background report, watched: `onReport` runs, then the real reporter.
class WatchingReporter : public ProfileReporter {
  public:
    void Replace(GameSeams& seams) {
        real = &seams.profileReporter.get();
        seams.profileReporter.Use(this);
    }
    void ReportBackgroundCounters() override {
        ++reports;
        if (onReport) onReport();
        if (real) real->ReportBackgroundCounters();
    }
    ProfileReporter* real = nullptr;
    std::function<void()> onReport;
    int reports = 0;
};

}  // namespace testsupport
