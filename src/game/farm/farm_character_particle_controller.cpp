#include "game/farm/farm_character_particle_controller.h"

#include "engine/drawables.h"

namespace slime {

void FarmCharacterParticleController::AttackCharacter() {
    if (_particleAttack) _particleAttack->Play();
}

void FarmCharacterParticleController::StopAttackCharacter() {
    if (_particleAttack) _particleAttack->Stop();
}

}  // namespace slime
