#pragma once
// A panel's root: `_mainObject` is shown and hidden, `_objectPanel` (the
// body) scales in from 0.85 to 1 over `_timeScaleOpen` seconds whenever the
// panel opens from hidden. Opening an open panel (a rebuild) does not scale
// again. The root usually carries a full-screen dim image, so taps on the
// world behind an open panel meet a screen control and are ignored.

#include "engine/component.h"
#include "engine/editor_fields.h"
#include "engine/handle.h"
#include "engine/tween.h"

namespace slime {

class GameObject;

class UIPanelRoot : public Component {
public:
    static constexpr float kScaleFrom = 0.85f;

    Ref<GameObject> _mainObject;
    Ref<GameObject> _objectPanel;
    float _timeScaleOpen = 0.25f;

    static constexpr FieldRule kOpenSeconds{[](double x) { return x >= 0 && x <= 10; }, "expected seconds from 0 to 10"};
    template <class V>
    void EditorFields(V& v) {
        v("_timeScaleOpen", _timeScaleOpen, kOpenSeconds);
    }

    void SetParts(GameObject& mainObject, GameObject& objectPanel);
    // Shows the panel; true when it was hidden (and scales in now).
    bool Open();
    void Close();
    bool IsOpen() const;

private:
    TweenHandle scale_;
};

}  // namespace slime
