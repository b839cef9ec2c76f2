/*
 * Plays the arrow's drop-in and its endless pulse as tweens. SetShown acts only on a change, so
 * each Hide restores the place and scale saved by the Show before it.
 */
#include "game/tutor/tutorial_arrow.h"

#include "engine/engine.h"
#include "engine/game_object.h"

namespace slime {

void TutorialArrow::SetShown(bool shown) {
    if (shown == _shown) return;
    _shown = shown;
    if (shown)
        Show();
    else
        Hide();
}

void TutorialArrow::Show() {
    GameObject& arrow = gameObject();
    arrow.SetActive(true);
    Tweens& tweens = engine().tweens();
    // 1.
    _startScale = arrow.localScale;
    const Vec3 big = _startScale * _percentScale;
    arrow.localScale = big;
    // 2.
    if (!_isNotMovePosition) {
        _startPosition = arrow.localPosition;
        arrow.localPosition = _startPosition + Vec3{0, 1, 0};
        _tweenMove = tweens.LocalMove(arrow, _startPosition, _timeMove).Handle();
    }
    // 3.
    Sequence& pulse = tweens.NewSequence(&arrow);
    // With the default times one loop lasts a second: half shrinking to rest size, half growing
    // back.
    pulse.Append(tweens.Scale(arrow, _startScale, _timeScale)).Append(tweens.Scale(arrow, big, _timeScale)).SetLoops(-1);
    _tweenAnimation = pulse.Handle();
}

void TutorialArrow::Hide() {
    GameObject& arrow = gameObject();
    // The tweens stop first, or they could overwrite the restored place and scale.
    _tweenMove.Kill();
    _tweenAnimation.Kill();
    if (!_isNotMovePosition) arrow.localPosition = _startPosition;
    arrow.localScale = _startScale;
    arrow.SetActive(false);
}

}  // namespace slime
