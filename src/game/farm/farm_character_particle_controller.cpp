/*
 * Starts and stops the particles at a worker's pick, and does nothing when the reference no longer
 * leads to an emitter.
 */
#include "game/farm/farm_character_particle_controller.h"

#include "engine/drawables.h"

namespace slime {

void FarmCharacterParticleController::AttackCharacter() {
    if (ParticleEmitter* particles = _particleAttack.Get()) particles->Play();
}

void FarmCharacterParticleController::StopAttackCharacter() {
    if (ParticleEmitter* particles = _particleAttack.Get()) particles->Stop();
}

}  // namespace slime
