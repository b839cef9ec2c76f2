/*
 * Loads the panel style, builds the dimmed root, the body and the optional close button, then puts
 * the UIPanelRoot on the root and links it to both objects. The caller adds its content to `body`
 * and opens the panel through `panel`.
 */
#include "game/ui/panel_frame.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/ui_panel_root.h"

namespace slime {

PanelFrame BuildPanelFrame(Engine& engine, GameObject& parent, const std::string& name, Vec2 bodySize,
                           const std::string& title, bool withClose) {
    PanelStyle style = PanelStyle::Load(engine);
    GameObject& root = parent.AddChild(name);
    root.AddComponent<UIRect>().SetStretch();
    root.AddComponent<UIImage>().color = style.dim;
    GameObject& body = AddPanelChild(root, "Body", {0.5f, 0.5f}, {0, 0}, bodySize);
    auto& card = body.AddComponent<UIImage>();
    card.color = style.card;
    card.cornerRadius = 28;
    AddPanelText(body, "Title", {0.5f, 1}, {0, -28}, {bodySize.x - 180, 64}, style.titleSize, UIText::Align::Center,
                 style.title)
        .text = title;
    PanelButton* close = nullptr;
    if (withClose)
        close = &AddPanelButton(body, "Close", "X", {1, 1}, {-20, -20}, {76, 76}, style.close, style.textSize);
    auto& panel = root.AddComponent<UIPanelRoot>();
    style.panelRoot.ApplyTo(panel);
    panel.SetParts(root, body);
    // UIPanelRoot takes this flag as its open state, so the first Open() counts as opening from
    // hidden.
    root.SetActive(false);
    // The references are valid only as long as the objects live. `close` is null unless
    // `withClose` was set.
    return {root, body, panel, close, style};
}

}  // namespace slime
