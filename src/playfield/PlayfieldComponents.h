#pragma once

#include "engine/scene/ComponentRegistry.h"

/// Registers every playfield component (cannon, balls, obstacles, skills, effects) with a
/// scene's template registry, so templates can name them.
void RegisterPlayfieldComponents(engine::ComponentRegistry& registry);
