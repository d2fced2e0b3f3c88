/*
 * Sorts keys by time on construction, including those FromJson() has checked, so that Evaluate()
 * can find the pair around a time by binary search and interpolate between them.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <string>

#include "engine/scene/Resources.h"

namespace engine {

AnimationCurve::AnimationCurve(std::vector<glm::vec2> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order and form a jump: with (1, 2) then (1,
    // 5) between other keys, time 1 reads 5.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const glm::vec2& a, const glm::vec2& b) { return a.x < b.x; });
}

AnimationCurve AnimationCurve::FromJson(const nlohmann::json& j, const char* key,
                                        const AnimationCurve& def) {
    if (!j.contains(key)) return def;
    const auto& a = j[key];
    const std::string bad = std::string("field '") + key + "' is not a list of [time, value]";
    if (!a.is_array()) throw TemplateError(bad);
    std::vector<glm::vec2> keys;
    for (const auto& k : a) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_number())
            throw TemplateError(bad);
        keys.emplace_back(k[0].get<float>(), k[1].get<float>());
    }
    return AnimationCurve(std::move(keys));
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    if (time <= keys_.front().x) return keys_.front().y;
    if (time >= keys_.back().x) return keys_.back().y;
    // The returns above leave time strictly inside the range, so next is neither the first key nor
    // end().
    const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                       [](float t, const glm::vec2& k) { return t < k.x; });
    const glm::vec2 b = *next;
    const glm::vec2 a = *(next - 1);
    if (b.x <= a.x) return b.y;
    // Keys (0, 0) and (2, 10) at time 0.5 give 0 + 10 * 0.5 / 2 = 2.5.
    return a.y + (b.y - a.y) * (time - a.x) / (b.x - a.x);
}

}  // namespace engine
