#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "audio/MusicType.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Singleton.h"

/// Finds the clip of a sound by its enumeration value. Keeps no cache of its own: every play
/// asks the scene's resource loader by path.
class MusicResourcesMgr : public engine::Singleton<MusicResourcesMgr> {
  public:
    /// "Audio/UIMusic/<name>" or "Audio/SceneMusic/<name>"; empty for any other enumeration.
    static std::string PathOf(MusicType::UIMusic enumName);
    static std::string PathOf(MusicType::SceneMusic enumName);
    template <class E>
    static std::string PathOf(E) {
        return "";
    }

    /// The clip of `enumName`, or null when it has none (None, a missing file, another
    /// enumeration).
    template <class T, class E>
    std::shared_ptr<T> Load(E enumName) {
        static_assert(std::is_same_v<T, engine::AudioClip>, "sounds load as engine::AudioClip");
        // None means silence, not a file named None: asking the loader would log a missing file.
        if (static_cast<int>(enumName) == 0) return nullptr;
        return LoadClip(PathOf(enumName));
    }

  private:
    std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path);
};
