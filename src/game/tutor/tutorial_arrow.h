#pragma once
// The arrow over the thing to tap. Shown, it drops in from one unit higher
// and pulses between its size and _percentScale times it; hidden, it goes
// back to its place and size. Showing a shown arrow changes nothing, so the
// pulsed size is never taken for its rest size.

#include "engine/component.h"
#include "engine/editor_fields.h"
#include "engine/math.h"
#include "engine/tween.h"

namespace slime {

class TutorialArrow : public Component {
public:
    float _percentScale = 1.25f;
    float _timeMove = 0.5f;
    float _timeScale = 0.5f;

    template <class V>
    void EditorFields(V& v) {
        v("_percentScale", _percentScale, kAboveZero);
        v("_timeMove", _timeMove, kAboveZero);
        v("_timeScale", _timeScale, kAboveZero);
    }
    bool _isNotMovePosition = false;

    void SetShown(bool shown);
    bool IsShown() const { return _shown; }

private:
    void Show();
    void Hide();

    Vec3 _startScale{1, 1, 1};
    Vec3 _startPosition;
    TweenHandle _tweenAnimation;
    TweenHandle _tweenMove;
    bool _shown = false;
};

}  // namespace slime
