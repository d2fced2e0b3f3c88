#pragma once

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "support/TempDir.h"

namespace testsupport {

/// A fresh scene (so fresh singletons) and a preference store in a temp folder, wired through
/// PlayerPrefs::SetStore for the test and unwired after it.
class PrefsFixture : public ::testing::Test {
  protected:
    PrefsFixture() { engine::PlayerPrefs::SetStore(store.get()); }
    ~PrefsFixture() override {
        scene.reset();
        engine::PlayerPrefs::SetStore(nullptr);
    }

    /// Closes the store file and opens it again, as a new start of the app would.
    void ReopenStore() {
        engine::PlayerPrefs::SetStore(nullptr);
        store.reset();
        store = engine::PrefsStore::Open(dir.path() / "prefs.db");
        engine::PlayerPrefs::SetStore(store.get());
    }
    /// Replaces the scene, dropping every singleton and scene object.
    void NewScene() {
        scene.reset();
        scene = std::make_unique<engine::Scene>();
    }

    TempDir dir;
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::Open(dir.path() / "prefs.db");
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();
};

/// Collects the log lines written while it exists.
class LogCapture {
  public:
    LogCapture() : sink_(std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256)) {
        sink_->set_pattern("%v");
        spdlog::default_logger()->sinks().push_back(sink_);
    }
    ~LogCapture() {
        auto& sinks = spdlog::default_logger()->sinks();
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Whether some line contains `text`.
    bool Contains(const std::string& text) const {
        for (const auto& line : sink_->last_formatted())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

  private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

}  // namespace testsupport
