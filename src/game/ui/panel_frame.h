#pragma once
// The frame every reward and shop panel shares, made of the panel pieces: a
// hidden full-screen root with the dim image (taps behind an open panel are
// ignored), a centred body card with a title, and a close button "Close" in
// the body's top-right corner when asked for.

#include <string>

#include "engine/math.h"
#include "game/ui/panel/panel_kit.h"

namespace slime {

class Engine;
class GameObject;
class PanelButton;
class UIPanelRoot;

struct PanelFrame {
    GameObject& root;
    GameObject& body;
    UIPanelRoot& panel;
    PanelButton* close;
    PanelStyle style;
};

PanelFrame BuildPanelFrame(Engine& engine, GameObject& parent, const std::string& name, Vec2 bodySize,
                           const std::string& title, bool withClose);

}  // namespace slime
