#include "playfield/PlayfieldComponents.h"

#include "playfield/ParticleScript.h"

void RegisterPlayfieldComponents(engine::ComponentRegistry& registry) {
    registry.Register<ParticleScript>();
}
