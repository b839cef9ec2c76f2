#pragma once
// The milestone bar of the upgrade panel: how far the area's level has come
// towards the next milestone (10, 50, 100, 200, 400), and where the chosen
// purchase would take it, with the caption "Next boost at level M". The span
// from the previous milestone M' is measured against M itself, so level 9
// fills 9/10 and level 60 fills 10/100. At or past the last milestone both
// bars are full and the caption is hidden.

#include "engine/component.h"
#include "engine/editor_fields.h"
#include "engine/handle.h"

namespace slime {

class PanelBar;
class UIText;

class LevelsUpgradeController : public Component {
public:
    float _maxWidht = 220;

    static constexpr FieldRule kWidth{[](double x) { return x > 0 && x <= 560; }, "expected a width from 1 to 560"};
    template <class V>
    void EditorFields(V& v) {
        v("_maxWidht", _maxWidht, kWidth);
    }
    Ref<PanelBar> _imageCurrentLevelFilling;
    Ref<PanelBar> _imagePredictionLevelFilling;
    Ref<UIText> _textNextBoost;

    void StartCalculateProgress(int currentLevel);
    // `currentLevel` is the area's level plus the chosen count.
    void UpdateCalculateProgress(int currentLevel);

    // The milestone the bar counts towards; 0 past the last one.
    int NextBoostLevel() const { return static_cast<int>(_lastLevelPredictionLevelFilling); }
    float CurrentWidth() const;
    float PredictionWidth() const;

private:
    void SetWidths(float current, float prediction);
    float _lastLevelPredictionLevelFilling = 0;
};

}  // namespace slime
