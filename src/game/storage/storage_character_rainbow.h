#pragma once
// The stream of cargo that pours onto a transporter while it loads: it starts
// full, shrinks to its middle look over the first half of the loading and to
// its empty look over the second half, then hides.

#include "engine/component.h"
#include "engine/math.h"

namespace slime {

class StorageCharacterRainbow : public Component {
public:
    // Scene values: local y position and y scale at the start, middle and end of a loading.
    float _fillingMaxYPosition = 0.75f, _fillingMaxYScale = 1;
    float _fillingCentrYPosition = 0.6f, _fillingCentrYScale = 0.5f;
    float _fillingMinYPosition = 0.45f, _fillingMinYScale = 0;

    template <class V>
    void EditorFields(V& v) {
        v("_fillingMaxYPosition", _fillingMaxYPosition);
        v("_fillingMaxYScale", _fillingMaxYScale);
        v("_fillingCentrYPosition", _fillingCentrYPosition);
        v("_fillingCentrYScale", _fillingCentrYScale);
        v("_fillingMinYPosition", _fillingMinYPosition);
        v("_fillingMinYScale", _fillingMinYScale);
    }

    void StartAnimation();
    void SetNormalizeNormalAnimation(float normalize);
    void SetNormalizeMinAnimation(float normalize);
    void StopAnimation();

private:
    Vec3 _tempStartYPosition;
    Vec3 _tempStartYScale;
};

}  // namespace slime
