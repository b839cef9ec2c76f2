#pragma once
// The coin-boost panel: it offers the boost for a video. Its watch button is
// UIButtonBoost; UIButtonBoostPanel is the screen button that opens it.

#include "engine/handle.h"
#include "game/core/base/setup_change_game_state.h"

namespace slime {

class UIPanelRoot;

class UIBoostPanel : public UIAbstractBase {
public:
    void SetPanel(UIPanelRoot& panel);
    void OpenBoostPanel();
    void ClosedBoostPanel();
    bool IsOpen() const;

private:
    Ref<UIPanelRoot> panel_;
};

// The button that opens the boost panel; no behaviour of its own.
class UIButtonBoostPanel : public UIAbstractBase {};

}  // namespace slime
