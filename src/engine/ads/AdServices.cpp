/*
 * Keeps the network and attribution objects alive and drives the network on unscaled time, which
 * runs on while timeScale is 0.
 */
#include "engine/ads/AdServices.h"

#include "engine/scene/Scene.h"

namespace engine {

AdServices::AdServices(Scene& scene, std::unique_ptr<AdNetwork> network,
                       std::unique_ptr<Attribution> attribution)
    : scene_(scene), network_(std::move(network)), attribution_(std::move(attribution)) {}

void AdServices::BeginFrame(float) {
    network_->update(scene_.time().unscaledDeltaTime);
}

}  // namespace engine
