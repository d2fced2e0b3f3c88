/*
 * Plays queued pointer events back by frame number. The public calls put events into one list
 * sorted by frame, and Poll hands over those that are due and removes them. Taps get their frames
 * from NextTapFrame, which keeps them after the last polled frame and after earlier taps. A tap on
 * an element stays a path until its press is played, so the element need not exist when the tap is
 * queued.
 */
#include "engine/input/ScriptedInput.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScriptedInput::Add(std::uint64_t frame, PointerAction action, glm::vec2 position, int id,
                        std::shared_ptr<Target> target) {
    Scripted s{frame, action, id, position, std::move(target)};
    // Keep the list ordered by frame, events of one frame in the order given.
    auto at = std::upper_bound(events_.begin(), events_.end(), frame,
                               [](std::uint64_t f, const Scripted& e) { return f < e.frame; });
    events_.insert(at, std::move(s));
}

void ScriptedInput::Press(std::uint64_t frame, glm::vec2 position, int id) {
    Add(frame, PointerAction::Down, position, id);
}
void ScriptedInput::Move(std::uint64_t frame, glm::vec2 position, int id) {
    Add(frame, PointerAction::Move, position, id);
}
void ScriptedInput::Release(std::uint64_t frame, glm::vec2 position, int id) {
    Add(frame, PointerAction::Up, position, id);
}
void ScriptedInput::Cancel(std::uint64_t frame, glm::vec2 position, int id) {
    Add(frame, PointerAction::Cancel, position, id);
}

// Reserves two frames, press and release. With frame 10 polled last and no earlier taps, the first
// tap takes 11 and 12, the next 13 and 14.
std::uint64_t ScriptedInput::NextTapFrame() {
    const std::uint64_t frame = std::max(lastPolled_ + 1, lastTapFrame_ + 1);
    lastTapFrame_ = frame + 1;
    return frame;
}

void ScriptedInput::Tap(glm::vec2 position) {
    const std::uint64_t frame = NextTapFrame();
    Add(frame, PointerAction::Down, position, 0);
    Add(frame + 1, PointerAction::Up, position, 0);
}

void ScriptedInput::TapElement(const std::string& path) {
    // Press and release share one target, so the release reuses the position found for the press,
    // even if the element has moved or gone, and both are dropped together.
    auto target = std::make_shared<Target>();
    target->path = path;
    const std::uint64_t frame = NextTapFrame();
    Add(frame, PointerAction::Down, glm::vec2(0.0f), 0, target);
    Add(frame + 1, PointerAction::Up, glm::vec2(0.0f), 0, target);
}

namespace {
bool LocateElement(const std::string& path, glm::vec2& out) {
    Scene* scene = Scene::Current();
    if (!scene) return false;
    GameObject* go = scene->FindPath(path);
    // The full path is tried first, then the text as a bare object name.
    if (!go) go = scene->Find(path);
    if (!go || !go->activeInHierarchy()) return false;
    const RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) return false;
    out = rt->screenRect().center();
    return true;
}
}  // namespace

void ScriptedInput::Poll(std::uint64_t frame, std::vector<PointerEvent>& out) {
    lastPolled_ = frame;
    std::size_t used = 0;
    // Takes overdue events too, so one added for a frame already past plays at the next poll.
    for (; used < events_.size() && events_[used].frame <= frame; ++used) {
        Scripted& s = events_[used];
        glm::vec2 position = s.position;
        if (s.target) {
            Target& t = *s.target;
            // This is the release of a tap whose press was dropped; it is skipped without a second
            // warning or count.
            if (t.dropped) continue;
            if (!t.resolved) {
                if (!LocateElement(t.path, t.position)) {
                    spdlog::warn("scripted tap: no active UI element at '{}'", t.path);
                    t.dropped = true;
                    ++dropped_;
                    continue;
                }
                t.resolved = true;
            }
            position = t.position;
        }
        // The kind is read on playing, so setKind also affects events already queued.
        out.push_back({kind_, s.action, s.id, position});
    }
    events_.erase(events_.begin(), events_.begin() + static_cast<long>(used));
}

}  // namespace engine
