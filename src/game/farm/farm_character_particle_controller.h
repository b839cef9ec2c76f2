#pragma once
// The burst of particles at a worker's pick while it strikes at the portal.

#include "engine/component.h"
#include "engine/handle.h"

namespace slime {

class ParticleEmitter;

class FarmCharacterParticleController : public Component {
public:
    Ref<ParticleEmitter> _particleAttack;  // on the worker's own tree

    void AttackCharacter();
    void StopAttackCharacter();
};

}  // namespace slime
