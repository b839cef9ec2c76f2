#include "engine/tween.h"

namespace slime {
void Tweens::Update(float, float) { (void)engine_; }
}  // namespace slime
