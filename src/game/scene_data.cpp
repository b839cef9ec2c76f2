/*
 * Sets the camera from data and builds two screen canvases in code, the main one and the loading
 * screen. Both start from AddCanvas, so they share one reference size and scaling rule. The main
 * canvas puts its header, save status and manager panel under one stretched safe-area object,
 * while the loading screen places its pictures and texts directly on the canvas.
 */
#include "game/scene_data.h"

#include <string>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/camera/ui_save_area.h"
#include "game/manager/manager_panel_scene.h"
#include "game/save/ui_save_status.h"
#include "game/ui/wallet_scene.h"

namespace slime {

// Only x and y of the position are used; a missing position gives the origin and a missing size
// gives 5.
void ApplyCamera(Engine& engine, const DataNode& camera) {
    Vec3 position = camera.Vector("position", {0, 0, 0});
    engine.camera().position = position.xy();
    engine.camera().orthographicSize = camera.Float("orthographicSize", 5);
}

namespace {
GameObject& AddCanvas(Engine& engine, GameObject& root, const char* name) {
    GameObject& object = engine.CreateObject(name, &root);
    auto& canvas = object.AddComponent<Canvas>();
    canvas.referenceResolution = {720, 1280};
    canvas.match = 0;
    canvas.expand = true;  // natural height on a wide screen, natural width on a tall one
    return object;
}
}  // namespace

GameObject& BuildMainCanvas(Engine& engine, GameObject& root) {
    GameObject& canvas = AddCanvas(engine, root, "UI");
    GameObject& safeArea = canvas.AddChild("SafeArea");
    auto& safeRect = safeArea.AddComponent<UIRect>();
    safeRect.SetStretch();
    safeArea.AddComponent<UISaveArea>().SetRectTransform(safeRect);
    BuildWalletHeader(engine, safeArea);
    BuildSaveStatus(engine, safeArea);
    BuildManagerPanel(engine, safeArea);
    return canvas;
}

void BuildLoadingScreen(Engine& engine, GameObject& root) {
    // The mine's own look: sky, the surface with its grass, rock below, a row
    // of slimes and the title over it.
    GameObject& canvas = AddCanvas(engine, root, "LoadingUI");
    GameObject& background = canvas.AddChild("Background");
    background.AddComponent<UIRect>().SetStretch();
    auto& sky = background.AddComponent<UIImage>();
    sky.color = Color::Rgb(110, 196, 248);

    // bottom and top are fractions of the canvas height. With a zero sizeDelta the rect is exactly
    // the area between its anchors, so a band keeps its share on any screen shape.
    auto band = [&](const char* name, const char* sprite, float bottom, float top) {
        GameObject& o = canvas.AddChild(name);
        auto& r = o.AddComponent<UIRect>();
        r.anchorMin = {0, bottom};
        r.anchorMax = {1, top};
        r.sizeDelta = {0, 0};
        auto& image = o.AddComponent<UIImage>();
        image.sprite = sprite;
        image.raycastTarget = false;
    };
    band("Surface", "ground/top", 0.30f, 0.52f);
    // Reaches up to 0.31 while the surface starts at 0.30, so the two overlap by a hundredth and
    // leave no gap.
    band("Rock", "ground/bottom", 0.0f, 0.31f);

    for (int i = 0; i < 5; ++i) {
        GameObject& slime = canvas.AddChild("Slime " + std::to_string(i + 1));
        auto& r = slime.AddComponent<UIRect>();
        // The anchors run 0.18, 0.34, 0.50, 0.66, 0.82, even about the middle, at a height inside
        // the surface band.
        r.anchorMin = r.anchorMax = {0.18f + 0.16f * float(i), 0.43f};
        r.sizeDelta = {84, 74};
        auto& image = slime.AddComponent<UIImage>();
        // i from 0 to 4 gives sprites 1, 3, 5, 7 and 9; a sixth slime would wrap round to 2.
        image.sprite = "farm/slime_" + std::to_string(1 + (i * 2) % 9);
        image.preserveAspect = true;
        image.raycastTarget = false;
    }

    GameObject& title = canvas.AddChild("Title");
    auto& rect = title.AddComponent<UIRect>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.68f};
    // With both anchors at one point, sizeDelta is the full size of the box.
    rect.sizeDelta = {680, 160};
    auto& text = title.AddComponent<UIText>();
    text.text = "Slime Mine";
    text.fontSize = 104;
    text.color = Color::Rgb(150, 240, 120);
    text.outline = Color::Rgb(40, 28, 60);
    text.shrinkToFit = true;

    GameObject& loading = canvas.AddChild("Loading");
    auto& lr = loading.AddComponent<UIRect>();
    lr.anchorMin = lr.anchorMax = {0.5f, 0.15f};
    lr.sizeDelta = {600, 60};
    auto& lt = loading.AddComponent<UIText>();
    lt.text = "Digging in\u2026";
    lt.fontSize = 40;
    lt.color = Color::White();
}

}  // namespace slime
