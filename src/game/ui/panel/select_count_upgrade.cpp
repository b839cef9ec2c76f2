/*
 * Turns a drag of the knob or a tap on a label into a position, moves the knob there and fires the
 * matching choice. PointerDown records where the finger and the knob stand, and OnUpdate compares
 * the travel with the label distances until the pointer is released. Drags and taps share
 * `_indexPosition`, and both end in MoveTo followed by Fire. AddCountSelector creates the objects
 * and links them, and sets the default position once the links are in place.
 */
#include "game/ui/panel/select_count_upgrade.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/ui/panel/click_select_count_upgrade.h"
#include "game/ui/panel/panel_kit.h"

namespace slime {

void SelectCountUpgrade::OnCreate() {
    auto* events = gameObject().GetComponent<UIPointerEvents>();
    if (!events) events = &gameObject().AddComponent<UIPointerEvents>();
    down_ = events->onPointerDown.Connect([this] { PointerDown(); });
    up_ = events->onPointerUp.Connect([this] { PointerUp(); });
}

// Matches the `_index` field, not the place in the list, so the choices may be stored in any
// order. Positions are label numbers from 0, so `_index` has to use the same numbering.
const IndexToCount* SelectCountUpgrade::ChoiceAt(int index) const {
    for (const auto& choice : _indexToCounts)
        if (choice._index == index) return &choice;
    return nullptr;
}

float SelectCountUpgrade::ScreenX(const Ref<GameObject>& object) const {
    GameObject* o = object.Get();
    auto* rect = o ? o->GetComponent<UIRect>() : nullptr;
    if (!rect) return 0;
    Rect r = rect->ScreenRect();
    return r.x + r.w / 2;
}

void SelectCountUpgrade::PointerDown() {
    if (locked_) return;
    _isDown = true;
    Vec2 p = engine().input().pointerPosition();
    _startPositionMouse = {p.x, p.y, 0};
    // The finger's travel counts from where the knob stands, so a press on a
    // knob already at x10 does not send it back to x1.
    float knob = ScreenX(gameObject().Handle());
    float first = _transformsTextCount.empty() ? knob : ScreenX(_transformsTextCount.front());
    // With labels 120 apart at screen scale 1, a knob on the third label gives 240; without labels
    // the offset is 0.
    knobOffsetAtPress_ = knob - first;
}

void SelectCountUpgrade::OnUpdate(float /*deltaTime*/) {
    if (!_isDown) return;
    // Polling the pointer ends the drag even when no pointer-up event arrives at the knob.
    if (locked_ || !engine().input().pointerHeld()) {
        _isDown = false;
        return;
    }
    float d = engine().input().pointerPosition().x - _startPositionMouse.x + knobOffsetAtPress_;
    float reference = ScreenX(_startCalculatePosition);
    // Walks from the last label down, so the lowest match is the one that stays. With distances
    // 60, 180 and 300, a travel of 170 matches the labels at 300 and 180 and ends on index 1.
    for (int i = int(_transformsTextCount.size()) - 1; i >= 0; --i)
        if (ScreenX(_transformsTextCount[size_t(i)]) - reference > d) _indexPosition = i;
    MoveTo(_indexPosition);
    Fire(_indexPosition);
}

void SelectCountUpgrade::SetPositionOnClick(int index) {
    if (locked_ || index < 0 || index >= int(_transformsTextCount.size())) return;
    _indexPosition = index;
    MoveTo(index);
    Fire(index);
}

// Resets the knob and its caption without invoking the event, so listeners must take up the
// default choice themselves. It also works while locked.
void SelectCountUpgrade::SetDefaultPosition() {
    _indexPosition = 0;
    _isDown = false;
    MoveTo(0);
    if (const IndexToCount* choice = ChoiceAt(0))
        if (UIText* text = _textPosition.Get()) text->text = choice->Caption();
}

void SelectCountUpgrade::MoveTo(int index) {
    if (index < 0 || index >= int(_transformsTextCount.size())) return;
    GameObject* label = _transformsTextCount[size_t(index)].Get();
    auto* from = label ? label->GetComponent<UIRect>() : nullptr;
    auto* knob = gameObject().GetComponent<UIRect>();
    // Copying the position lines the two up only because the knob and the labels share a parent,
    // an anchor, a pivot and a size.
    if (from && knob) knob->anchoredPosition = from->anchoredPosition;
}

void SelectCountUpgrade::Fire(int index) {
    const IndexToCount* choice = ChoiceAt(index);
    if (!choice) return;
    if (UIText* text = _textPosition.Get()) text->text = choice->Caption();
    IndexToCount copy = *choice;  // a handler may change the list
    onChanheCountUpgrade.Invoke(copy);
}

SelectCountUpgrade& AddCountSelector(GameObject& parent, const std::string& name, std::vector<IndexToCount> choices,
                                     const CountSelectorLayout& layout) {
    int n = int(choices.size());
    // Five choices with the default layout give 120 * 4 + 110 = 590. The max() keeps an empty list
    // at one label's width.
    float width = layout.spacing * float(std::max(n - 1, 0)) + layout.labelSize.x;
    GameObject& root = AddPanelChild(parent, name, layout.anchor, layout.position, {width, layout.labelSize.y});
    auto& track = root.AddComponent<UIImage>();
    track.color = layout.track;
    track.cornerRadius = layout.labelSize.y / 2;
    track.raycastTarget = true;
    // The reference point sits half a step left of the first label: the knob
    // follows the finger to the label nearest to it.
    float x0 = layout.labelSize.x / 2;
    // By default this is 55 - 60 = -5, so the first label's centre is 60 away and the second's
    // 180. A travel from 60 up to just under 180 therefore selects the second.
    GameObject& reference = AddPanelChild(root, "Reference", {0, 0.5f}, {x0 - layout.spacing / 2, 0}, {0, 0});
    std::vector<Ref<GameObject>> labels;
    std::vector<GameObject*> labelObjects;
    for (int i = 0; i < n; ++i) {
        const IndexToCount* choice = nullptr;
        for (const auto& c : choices)
            if (c._index == i) choice = &c;
        std::string caption = choice ? choice->Caption() : std::to_string(i);
        UIText& text = AddPanelText(root, caption, {0, 0.5f}, {layout.spacing * float(i), 0}, layout.labelSize,
                                    layout.fontSize, UIText::Align::Center, layout.label);
        text.text = caption;
        text.raycastTarget = true;
        text.gameObject().AddComponent<UIPointerEvents>();
        labels.push_back(text.gameObject().Handle());
        labelObjects.push_back(&text.gameObject());
    }
    // Added after the labels, so the knob draws over the one it stands on.
    GameObject& knob = AddPanelChild(root, "Knob", {0, 0.5f}, {0, 0}, layout.labelSize);
    auto& image = knob.AddComponent<UIImage>();
    image.color = layout.knob;
    image.cornerRadius = layout.labelSize.y / 2;
    knob.AddComponent<UIPointerEvents>();
    UIText& caption = AddPanelText(knob, "Caption", {0.5f, 0.5f}, {0, 0}, layout.labelSize, layout.fontSize,
                                   UIText::Align::Center, Color::White());
    auto& selector = knob.AddComponent<SelectCountUpgrade>();
    selector._indexToCounts = std::move(choices);
    selector._startCalculatePosition = reference.Handle();
    selector._transformsTextCount = std::move(labels);
    selector._textPosition = caption.Handle<UIText>();
    // Needs a second pass because the labels exist before the selector. `labels` has been moved
    // from by now, so the loop uses `labelObjects`.
    for (int i = 0; i < n; ++i) {
        auto& click = labelObjects[size_t(i)]->AddComponent<ClickSelectCountUpgrade>();
        click._selectCountUpgrade = selector.Handle<SelectCountUpgrade>();
        click._index = i;
    }
    selector.SetDefaultPosition();
    return selector;
}

}  // namespace slime
