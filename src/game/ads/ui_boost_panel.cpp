/*
 * Passes open, close and the open check on to the panel root given to SetPanel; before that, or
 * once the root is gone, it does nothing and reads as closed.
 */
#include "game/ads/ui_boost_panel.h"

#include "game/ui/panel/ui_panel_root.h"

namespace slime {

void UIBoostPanel::SetPanel(UIPanelRoot& panel) {
    panel_ = panel.Handle<UIPanelRoot>();
    if (GameObject* root = panel._mainObject.Get()) SetMainObject(*root);
}

void UIBoostPanel::OpenBoostPanel() {
    if (auto* panel = panel_.Get()) panel->Open();
}

void UIBoostPanel::ClosedBoostPanel() {
    if (auto* panel = panel_.Get()) panel->Close();
}

bool UIBoostPanel::IsOpen() const {
    auto* panel = panel_.Get();
    return panel && panel->IsOpen();
}

}  // namespace slime
