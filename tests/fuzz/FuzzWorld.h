#pragma once

// What every fuzz target needs once per process: a scene (for the singletons and the random
// source) and a preference store in a fresh temporary folder.

#include <spdlog/spdlog.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/store/PrefsStore.h"

namespace fuzz {

/// Silences the log: the targets feed it broken input by the million.
inline void Quiet() {
    static const bool quiet = [] {
        spdlog::set_level(spdlog::level::off);
        return true;
    }();
    (void)quiet;
}

class FuzzWorld {
  public:
    FuzzWorld() {
        Quiet();
        std::string pattern = (std::filesystem::temp_directory_path() / "tumble-fuzz-XXXXXX");
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        store_ = engine::PrefsStore::Open(folder_ / "prefs.db");
        engine::PlayerPrefs::SetStore(store_.get());
        scene_ = std::make_unique<engine::Scene>();
        scene_->random().Seed(1);
    }
    ~FuzzWorld() {
        scene_.reset();
        engine::PlayerPrefs::SetStore(nullptr);
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    FuzzWorld(const FuzzWorld&) = delete;
    FuzzWorld& operator=(const FuzzWorld&) = delete;

  private:
    std::filesystem::path folder_;
    std::unique_ptr<engine::PrefsStore> store_;
    std::unique_ptr<engine::Scene> scene_;
};

/// The one world of this process, made on first use.
inline FuzzWorld& World() {
    static FuzzWorld world;
    return world;
}

}  // namespace fuzz
