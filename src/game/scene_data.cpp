#include "game/scene_data.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/camera/ui_save_area.h"
#include "game/manager/manager_panel_scene.h"
#include "game/save/ui_save_status.h"
#include "game/ui/wallet_scene.h"

namespace slime {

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
    GameObject& canvas = AddCanvas(engine, root, "LoadingUI");
    GameObject& background = canvas.AddChild("Background");
    background.AddComponent<UIRect>().SetStretch();
    auto& image = background.AddComponent<UIImage>();
    image.color = Color::Rgb(58, 40, 84);
    GameObject& title = canvas.AddChild("Title");
    auto& rect = title.AddComponent<UIRect>();
    rect.sizeDelta = {640, 140};
    rect.anchoredPosition = {0, 80};
    auto& text = title.AddComponent<UIText>();
    text.text = "Slime Mine";
    text.fontSize = 96;
    text.color = Color::Rgb(140, 240, 120);
}

}  // namespace slime
