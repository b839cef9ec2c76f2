/*
 * Switches one seat between a figure and its placeholder. Seating a manager hides the placeholder
 * and adds a child object whose sprite comes from the config by grade and whose place comes from
 * the reference object; emptying the seat destroys that child and brings the placeholder back. The
 * last shown key and grade, together with the figure's handle, decide whether a call has work to
 * do.
 */
#include "game/manager/manager_visual_controller.h"

#include "engine/engine.h"
#include "game/manager/manager_config.h"

namespace slime {

void ManagerVisualController::EnableCalculateManager(ManagerKey key, const Manager& manager) {
    // The figure is tested as well: when an earlier call ended without one, for lack of a config
    // or a reference, the same manager is tried again.
    if (_shownKey == key && _shownGrade == manager.typeContainerManager && _figure) return;
    DestroyFigure();
    _shownKey = key;
    _shownGrade = manager.typeContainerManager;
    const TypeManagerToVisual* visual =
        _managerConfig ? _managerConfig->GetTypeManagerToVisual(manager.typeContainerManager) : nullptr;
    if (auto* placeholder = _spriteRenderer.Get()) {
        placeholder->SetEnabled(false);
        outlineSize = 0;
        placeholder->color = Color::White();
        if (visual) placeholder->sprite = visual->_spritetManager;
    }
    GameObject* reference = _meshRenderer.Get();
    if (!reference || !visual) return;
    // The figure: its grade's sprite with an animator, where the reference stands.
    GameObject& figure = gameObject().AddChild("Figure " + std::string(GradeName(manager.typeContainerManager)));
    figure.localPosition = reference->localPosition;
    figure.localScale = reference->localScale;
    auto& sprite = figure.AddComponent<SpriteRenderer>();
    sprite.sprite = visual->_skeletonDataAsset;
    sprite.size = _figureSize;
    auto* order = reference->GetComponent<SpriteRenderer>();
    // 6 is the order used when the reference has no sprite renderer to copy from.
    sprite.sortingOrder = order ? order->sortingOrder : 6;
    _figureAnimator = figure.AddComponent<Animator>().Handle<Animator>();
    _figure = figure.Handle();
    ++_figuresMade;
}

void ManagerVisualController::DisableManager() {
    DestroyFigure();
    _shownKey.reset();
    if (auto* placeholder = _spriteRenderer.Get()) {
        placeholder->SetEnabled(true);
        if (!_placeholderSprite.empty()) placeholder->sprite = _placeholderSprite;
        outlineSize = 100;
        placeholder->color = _colorDisable;
    }
}

void ManagerVisualController::DestroyFigure() {
    if (GameObject* figure = _figure.Get()) engine().Destroy(*figure);
    // Both handles are cleared together, so GetAnimatorCurrentManager answers null until a new
    // figure is made.
    _figure = {};
    _figureAnimator = {};
}

Animator* ManagerVisualController::GetAnimatorCurrentManager() const {
    // The seat asks at every commit: the animator is the one the figure was made with.
    return _figure.Get() ? _figureAnimator.Get() : nullptr;
}

}  // namespace slime
