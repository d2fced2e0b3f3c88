#pragma once

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

/// A value over time given by keys (time, value), straight lines between them and the end
/// values held beyond the first and last key. No keys reads 0.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<glm::vec2> keys);

    /// The constant curve: keys (0, value) and (1, value).
    static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}, {1, value}}); }
    /// Reads a list of [time, value] pairs; throws TemplateError naming `key` on bad data.
    static AnimationCurve FromJson(const nlohmann::json& j, const char* key,
                                   const AnimationCurve& def);

    float Evaluate(float time) const;
    const std::vector<glm::vec2>& keys() const { return keys_; }

  private:
    std::vector<glm::vec2> keys_;  ///< sorted by time
};

}  // namespace engine
