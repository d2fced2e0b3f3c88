/*
 * Simulates a one-shot burst of particles on the CPU. Play creates the whole burst at once, Update
 * advances it by the frame time through Simulate, and playing ends by itself once the duration has
 * passed and the last particle has died. Disabling the component discards the burst, and enabling
 * it starts a new one if playOnAwake is set.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/time/Time.h"

namespace engine {

void ParticleSystem::Deserialize(const nlohmann::json& j) {
    duration = fields::Float(j, "duration", duration);
    // A negative count would become a huge size when Play reserves room.
    burstCount = std::max(0, fields::Int(j, "burstCount", burstCount));
    color = fields::Color(j, "color", color);
    size = fields::Float(j, "size", size);
    startSpeed = fields::Float(j, "startSpeed", startSpeed);
    lifetime = fields::Float(j, "lifetime", lifetime);
    gravityModifier = fields::Float(j, "gravityModifier", gravityModifier);
    playOnAwake = fields::Bool(j, "playOnAwake", playOnAwake);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
}

void ParticleSystem::Update() {
    if (playing_) Simulate(Time::deltaTime());
}

float ParticleSystem::NextUnit() {
    // xorshift32: cheap, deterministic, independent of the scene's random source.
    seed_ ^= seed_ << 13;
    seed_ ^= seed_ >> 17;
    seed_ ^= seed_ << 5;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1. The seed
    // must not be zero, or xorshift would return zero forever.
    return static_cast<float>(seed_ >> 8) / 16777216.0f;
}

// Restarts from scratch, dropping particles still alive. The origin is read once here, so Simulate
// does not drag the burst along with a moving object.
void ParticleSystem::Play() {
    particles_.clear();
    particles_.reserve(static_cast<std::size_t>(burstCount));
    const glm::vec3 origin = gameObject() ? transform().position() : glm::vec3(0.0f);
    for (int i = 0; i < burstCount; ++i) {
        // A direction spread over the upper sphere, so bursts fountain up and out.
        const float yaw = NextUnit() * 6.2831853f;
        const float up = 0.2f + 0.8f * NextUnit();
        // Keeps the direction at unit length: up = 0.6 gives flat = 0.8. The lower bound of 0.2 on
        // up rules out level or downward starts.
        const float flat = std::sqrt(std::max(0.0f, 1.0f - up * up));
        const glm::vec3 d(flat * std::cos(yaw), up, flat * std::sin(yaw));
        Particle p;
        p.position = origin;
        // Speeds vary from half to full startSpeed, and lifetimes from 70% to 100%, so the burst
        // neither spreads as a shell nor vanishes at once.
        p.velocity = d * startSpeed * (0.5f + 0.5f * NextUnit());
        p.lifetime = lifetime * (0.7f + 0.3f * NextUnit());
        p.size = size;
        particles_.push_back(p);
    }
    elapsed_ = 0.0f;
    playing_ = true;
}

void ParticleSystem::Stop() {
    particles_.clear();
    playing_ = false;
}

void ParticleSystem::Simulate(float dt) {
    if (!playing_ || dt <= 0.0f) return;
    elapsed_ += dt;
    const glm::vec3 g(0.0f, -9.81f * gravityModifier, 0.0f);
    for (Particle& p : particles_) {
        // Velocity changes before position, so gravity already acts within the same step: from
        // rest with dt 0.1 and modifier 1, a particle drops 0.0981.
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    // Both conditions are needed, as particles may outlive the duration or die well before it.
    if (elapsed_ >= duration && particles_.empty()) playing_ = false;
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
    // Alpha fades linearly with age: age 0.5 of lifetime 2 leaves 75%. A zero lifetime gives full
    // transparency instead of a division by zero.
    const float left = p.lifetime > 0.0f ? std::clamp(1.0f - p.age / p.lifetime, 0.0f, 1.0f) : 0.0f;
    return {color.r, color.g, color.b, color.a * left};
}

}  // namespace engine
