/*
 * Turns an area level into widths for two bars and a caption. StartCalculateProgress picks the
 * target milestone, sets both bars and stores that target in _lastLevelPredictionLevelFilling.
 * UpdateCalculateProgress then measures against the stored target, so Start has to run first
 * whenever the real level changes.
 */
#include "game/ui/upgrade/levels_upgrade_controller.h"

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/ui/panel/panel_bar.h"
#include "game/ui/upgrade/upgrade_math.h"

namespace slime {

namespace {
// The milestone before `m` in the list, or 0 for the first.
float PreviousMilestone(float m) {
    // Relies on the milestones being in ascending order: the loop stops at the first one not below
    // m. For 100 it passes 10 and 50 and returns 50.
    float previous = 0;
    for (int32_t level : UpgradeMilestones()) {
        if (static_cast<float>(level) >= m) break;
        previous = static_cast<float>(level);
    }
    return previous;
}
}  // namespace

void LevelsUpgradeController::SetWidths(float current, float prediction) {
    if (PanelBar* bar = _imageCurrentLevelFilling.Get()) bar->SetWidth(current);
    if (PanelBar* bar = _imagePredictionLevelFilling.Get()) bar->SetWidth(prediction);
}

void LevelsUpgradeController::StartCalculateProgress(int currentLevel) {
    const auto& levels = UpgradeMilestones();
    // Strictly greater, so an area standing exactly on 10 already counts towards 50.
    auto next = std::find_if(levels.begin(), levels.end(), [&](int32_t m) { return m > currentLevel; });
    UIText* caption = _textNextBoost.Get();
    if (next == levels.end()) {
        // Past the last milestone there is nothing more to reach.
        _lastLevelPredictionLevelFilling = 0;
        SetWidths(_maxWidht, _maxWidht);
        if (caption) caption->gameObject().SetActive(false);
        return;
    }
    float m = static_cast<float>(*next), before = PreviousMilestone(m);
    _lastLevelPredictionLevelFilling = m;
    float level = static_cast<float>(currentLevel);
    // The prediction starts one level ahead, matching the one-level choice of a fresh panel. At
    // level 60 with width 220 the bars get 22 and 24.2.
    SetWidths(_maxWidht * (level - before) / m, _maxWidht * (level - before + 1) / m);
    if (caption) {
        caption->gameObject().SetActive(true);
        caption->text = "Next boost at level " + std::to_string(*next);
    }
}

void LevelsUpgradeController::UpdateCalculateProgress(int currentLevel) {
    float m = _lastLevelPredictionLevelFilling;
    if (m <= 0) {
        SetWidths(_maxWidht, _maxWidht);
        return;
    }
    float before = PreviousMilestone(m);
    // The target stays put even when the choice passes it, so the ratio is capped: level 60 plus
    // 100 gives 110/100, drawn as a full bar.
    float prediction = _maxWidht * std::min(1.f, (static_cast<float>(currentLevel) - before) / m);
    if (PanelBar* bar = _imagePredictionLevelFilling.Get()) bar->SetWidth(prediction);
}

float LevelsUpgradeController::CurrentWidth() const {
    PanelBar* bar = _imageCurrentLevelFilling.Get();
    return bar ? bar->width() : 0;
}

float LevelsUpgradeController::PredictionWidth() const {
    PanelBar* bar = _imagePredictionLevelFilling.Get();
    return bar ? bar->width() : 0;
}

}  // namespace slime
