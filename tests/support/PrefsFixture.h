#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"
#include "support/TempDir.h"

namespace testsupport {

/// A fresh scene (so fresh singletons) and a preference store in a temp folder, wired through
/// PlayerPrefs::SetStore for the test and unwired after it.
class PrefsFixture : public ::testing::Test {
  protected:
    /// `resourcesRoot`: the scenes' templates and pictures (the game's assets/Resources for a
    /// fixture that builds the game); empty: none.
    explicit PrefsFixture(std::string resourcesRoot = "")
        : resourcesRoot_(std::move(resourcesRoot)) {
        engine::PlayerPrefs::SetStore(store.get());
    }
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
        scene = std::make_unique<engine::Scene>(resourcesRoot_);
    }

    std::string resourcesRoot_;
    TempDir dir;
    std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::Open(dir.path() / "prefs.db");
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>(resourcesRoot_);
};

}  // namespace testsupport
