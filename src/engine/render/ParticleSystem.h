#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

/// One billboard particle of a burst, in world space.
struct Particle {
    glm::vec3 position{0.0f};
    glm::vec3 velocity{0.0f};
    float age = 0.0f;       ///< seconds since it was emitted
    float lifetime = 1.0f;  ///< seconds it lives
    float size = 0.1f;      ///< billboard edge length in metres
};

/// A burst of billboard particles: Play emits `burstCount` particles at the object's
/// position that fly outwards, fall with gravity and fade over their lifetime. The system
/// plays for `duration` seconds and until its last particle has died. Headless runs keep
/// the particles as plain data; the renderer draws them as camera-facing quads.
class ParticleSystem : public ComponentT<ParticleSystem> {
  public:
    static constexpr const char* kTypeName = "ParticleSystem";

    float duration = 1.0f;         ///< seconds the system counts as playing at least
    int burstCount = 20;           ///< particles emitted by one Play
    glm::vec4 color{1.0f};         ///< start colour (alpha fades to 0 over a lifetime)
    float size = 0.15f;            ///< particle edge length, metres
    float startSpeed = 3.0f;       ///< metres per second, random direction
    float lifetime = 0.8f;         ///< seconds each particle lives
    float gravityModifier = 0.5f;  ///< multiple of gravity (9.81 m/s² down)
    bool playOnAwake = true;       ///< plays whenever the object is enabled

    void Deserialize(const nlohmann::json& j) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    /// Starts (or restarts) the burst at the object's current position.
    void Play();
    /// Stops emitting and drops the living particles.
    void Stop();
    /// True from Play until `duration` has passed and every particle has died.
    bool isPlaying() const { return playing_; }
    /// Seconds since the last Play.
    float time() const { return elapsed_; }
    /// The living particles, for drawing.
    const std::vector<Particle>& particles() const { return particles_; }
    /// Colour of a particle now (its alpha fades with age).
    glm::vec4 ColorOf(const Particle& p) const;
    /// Advances the simulation by `dt` seconds (Update calls it with the frame time).
    void Simulate(float dt);

  private:
    float NextUnit();  // uniform in [0, 1), from the system's own generator

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    std::uint32_t seed_ = 0x9E3779B9u;  // own generator: effects never shift the game's draws
};

}  // namespace engine
