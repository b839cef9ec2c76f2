#pragma once
// The count selector: a knob over a row of choice labels. Dragging the knob
// moves it to the lowest label that lies further from the reference point
// than the finger has travelled (counted from where the knob stood at the
// press), and fires that choice every frame of the drag; a tap on a label
// (ClickSelectCountUpgrade) moves the knob there and fires once. The knob's
// caption is "x10" or "Max". While locked (a purchase is pending) it ignores
// input.
//
// Build it with AddCountSelector (below): it lays out the labels, the knob
// and the reference point, and names the labels by their captions, so
// `.../x10` is a tap path.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/ui/panel/index_to_count.h"

namespace slime {

class GameObject;
class UIText;

class SelectCountUpgrade : public Component {
public:
    Event<const IndexToCount&> onChanheCountUpgrade;
    std::vector<IndexToCount> _indexToCounts;
    Ref<GameObject> _startCalculatePosition;
    std::vector<Ref<GameObject>> _transformsTextCount;
    Ref<UIText> _textPosition;

    void SetPositionOnClick(int index);
    void SetDefaultPosition();
    void SetLocked(bool locked) {
        locked_ = locked;
        if (locked) _isDown = false;
    }
    bool locked() const { return locked_; }
    int GetIndexPosition() const { return _indexPosition; }
    // The choice at a position, or null.
    const IndexToCount* ChoiceAt(int index) const;

    // Pointer down and up on the knob.
    void PointerDown();
    void PointerUp() { _isDown = false; }

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;
    void OnDisable() override { _isDown = false; }

private:
    void MoveTo(int index);
    void Fire(int index);
    float ScreenX(const Ref<GameObject>& object) const;

    int _indexPosition = 0;
    bool _isDown = false;
    Vec3 _startPositionMouse;
    float knobOffsetAtPress_ = 0;
    bool locked_ = false;
    Subscription down_, up_;
};

struct CountSelectorLayout {
    Vec2 anchor{0.5f, 0.5f};
    Vec2 position;
    float spacing = 120;  // between label centres
    Vec2 labelSize{110, 64};
    float fontSize = 32;
    Color track = Color::Rgb(50, 34, 72);
    Color knob = Color::Rgb(255, 190, 60);
    Color label = Color::Rgb(200, 190, 220);
};
// A selector object `name` below `parent` with one label per choice; the
// selector component sits on its child "Knob".
SelectCountUpgrade& AddCountSelector(GameObject& parent, const std::string& name, std::vector<IndexToCount> choices,
                                     const CountSelectorLayout& layout);

}  // namespace slime
