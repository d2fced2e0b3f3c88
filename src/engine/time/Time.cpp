/*
 * Forwards static time queries to the current scene's FrameTime, falling back to default values
 * when there is no scene.
 */
#include "engine/time/Time.h"

#include "engine/scene/Scene.h"

namespace engine {

namespace {
FrameTime& Frame() {
    static FrameTime none;  // read when no scene exists (never written)
    Scene* s = Scene::Current();
    return s ? s->time() : none;
}
}  // namespace

float Time::deltaTime() {
    return Frame().deltaTime;
}
float Time::fixedDeltaTime() {
    return Frame().fixedDeltaTime;
}
double Time::time() {
    return Frame().time;
}
float Time::timeScale() {
    return Frame().timeScale;
}
void Time::setTimeScale(float s) {
    // Looks for the scene itself instead of going through Frame, so the shared fallback stays
    // unwritten. A scale of -0.5 is stored as 0.
    if (Scene* sc = Scene::Current()) sc->time().timeScale = s < 0.0f ? 0.0f : s;
}
double Time::realtimeSinceStartup() {
    return Frame().realtimeSinceStartup;
}
float Time::unscaledDeltaTime() {
    return Frame().unscaledDeltaTime;
}
std::uint64_t Time::frameCount() {
    return Frame().frameCount;
}

}  // namespace engine
