/*
 * Passes a pointer press on a choice label to the selector as `_index`. The selector is looked up
 * at each press, so a press after it has gone does nothing.
 */
#include "game/ui/panel/click_select_count_upgrade.h"

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/ui/panel/select_count_upgrade.h"

namespace slime {

void ClickSelectCountUpgrade::OnCreate() {
    auto* events = gameObject().GetComponent<UIPointerEvents>();
    if (!events) events = &gameObject().AddComponent<UIPointerEvents>();
    down_ = events->onPointerDown.Connect([this] {
        if (SelectCountUpgrade* selector = _selectCountUpgrade.Get()) selector->SetPositionOnClick(_index);
    });
}

}  // namespace slime
