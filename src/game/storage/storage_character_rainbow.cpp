/*
 * Shapes the stream from a progress value supplied by the caller and keeps no clock of its own;
 * StartAnimation has to come first, as it shows the object and records the start of the first
 * half.
 */
#include "game/storage/storage_character_rainbow.h"

#include <algorithm>

#include "engine/game_object.h"

namespace slime {

void StorageCharacterRainbow::StartAnimation() {
    GameObject& stream = gameObject();
    stream.SetActive(true);
    stream.localPosition.y = _fillingMaxYPosition;
    stream.localScale.y = _fillingMaxYScale;
    _tempStartYPosition = stream.localPosition;
    _tempStartYScale = stream.localScale;
}

// With the default values, 0.5 puts y at 0.675 and the scale at 0.75.
void StorageCharacterRainbow::SetNormalizeNormalAnimation(float normalize) {
    float k = std::clamp(normalize, 0.f, 1.f);
    GameObject& stream = gameObject();
    stream.localPosition.y = _tempStartYPosition.y + (_fillingCentrYPosition - _tempStartYPosition.y) * k;
    stream.localScale.y = _tempStartYScale.y + (_fillingCentrYScale - _tempStartYScale.y) * k;
}

// Starts from the middle values, exactly where the first half ends at 1, so the two join without a
// jump.
void StorageCharacterRainbow::SetNormalizeMinAnimation(float normalize) {
    float k = std::clamp(normalize, 0.f, 1.f);
    GameObject& stream = gameObject();
    stream.localPosition.y = _fillingCentrYPosition + (_fillingMinYPosition - _fillingCentrYPosition) * k;
    stream.localScale.y = _fillingCentrYScale + (_fillingMinYScale - _fillingCentrYScale) * k;
}

void StorageCharacterRainbow::StopAnimation() { gameObject().SetActive(false); }

}  // namespace slime
