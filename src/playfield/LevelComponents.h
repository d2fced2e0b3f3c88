#pragma once

#include "engine/scene/ComponentRegistry.h"

/// Registers the level kinds with a scene's template registry, so level templates can name
/// them.
void RegisterLevelComponents(engine::ComponentRegistry& registry);
