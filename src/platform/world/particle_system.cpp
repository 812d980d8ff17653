/*
 * Advances a playing effect's clock and ends a non-looping one at its duration.
 */
#include "platform/world/particle_system.h"

#include "platform/engine.h"

namespace canopy {

void ParticleSystem::update() {
    if (!playing_) return;
    elapsed_ += engine().clock().deltaTime();
    if (!loop && elapsed_ >= duration) playing_ = false;
}

}  // namespace canopy
