#pragma once

#include <memory>
#include <string>

namespace engine {

/// A sound loaded from a WAV file: its names, format and length. The samples themselves are
/// read by the backend that plays it (the SDL mixer decodes the file into its own format);
/// the null backend needs only the length. Shared by every source that plays it.
class AudioClip {
  public:
    /// Reads the WAV file `file`; null with a log line when it is missing or not a WAV.
    /// `resourcePath` is the name it was asked for ("Audio/SceneMusic/ObHit").
    static std::shared_ptr<AudioClip> LoadWav(const std::string& file,
                                              const std::string& resourcePath);

    /// The file's base name without extension ("ObHit"), as the game compares clips.
    const std::string& name() const { return name_; }
    /// The resource path it was loaded by, without extension.
    const std::string& path() const { return path_; }
    /// The WAV file on disk.
    const std::string& file() const { return file_; }
    /// Duration in seconds.
    float length() const { return length_; }
    /// Sample frames per second.
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    /// Sample frames (one per channel group).
    int samples() const { return samples_; }

  private:
    std::string name_;
    std::string path_;
    std::string file_;
    float length_ = 0.0f;
    int frequency_ = 0;
    int channels_ = 0;
    int samples_ = 0;
};

}  // namespace engine
