#pragma once
// The seated figure: the assigned manager's animated figure, made from its
// grade's template, or for an empty seat a greyed placeholder. The figure is
// made again only when the seat's manager or its grade changes, not at every
// commit, so it keeps its animation while the save is written each second.

#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/drawables.h"
#include "engine/handle.h"
#include "game/manager/manager_types.h"

namespace slime {

class ManagerConfig;

class ManagerVisualController : public Component {
public:
    // Scene values.
    Ref<SpriteRenderer> _spriteRenderer;  // the placeholder
    std::string _placeholderSprite = "manager/placeholder";  // what an empty seat shows
    Color _colorDisable{0.35f, 0.35f, 0.43f, 0.8f};
    int outlineSize = 0;                  // the placeholder's outline width (100 on an empty seat)
    Ref<GameObject> _meshRenderer;        // gives the figure its place, size and drawing order
    Vec2 _figureSize{0.5f, 0.62f};         // the seat's size, given by the builder

    template <class V>
    void EditorFields(V& v) {
        v("_placeholderSprite", _placeholderSprite);
        v("_colorDisable", _colorDisable);
    }

    void SetManagerConfig(std::shared_ptr<const ManagerConfig> config) { _managerConfig = std::move(config); }
    void EnableCalculateManager(ManagerKey key, const Manager& manager);
    void DisableManager();
    Animator* GetAnimatorCurrentManager() const;
    GameObject* Figure() const { return _figure.Get(); }
    int FiguresMade() const { return _figuresMade; }

private:
    void DestroyFigure();

    std::shared_ptr<const ManagerConfig> _managerConfig;
    Ref<GameObject> _figure;
    Ref<Animator> _figureAnimator;  // the figure's own
    std::optional<ManagerKey> _shownKey;
    TypeContainerManager _shownGrade = TypeContainerManager::Junior;
    int _figuresMade = 0;
};

}  // namespace slime
