/*
 * Puts the lens, the width fit, the drag scroll and the purchase follower on one rig object and
 * wires them together: the director, the fit and the scroll get the rig, the follower gets the
 * scroll. The rig first takes its x, y and lens size from the engine's camera, because the
 * scroll's reference size is then read from that lens. A bad lens size or an absent UI/SafeArea
 * ends the build with a StartError.
 */
#include "game/camera/camera_scene.h"

#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "game/camera/camera_constant_width.h"
#include "game/camera/camera_director.h"
#include "game/camera/camera_follow_purchase.h"
#include "game/camera/camera_scroll.h"
#include "game/camera/ui_position_screen_limit.h"
#include "game/camera/virtual_camera.h"

namespace slime {

namespace {

// Equal anchors and a zero size make the marker a point at half the parent's height: anchorX 0 is
// the left edge, 1 the right.
GameObject& AddEdgeMarker(GameObject& parent, const char* name, float anchorX) {
    GameObject& marker = parent.AddChild(name);
    auto& rect = marker.AddComponent<UIRect>();
    rect.anchorMin = rect.anchorMax = {anchorX, 0.5f};
    rect.pivot = {anchorX, 0.5f};
    rect.sizeDelta = {0, 0};
    return marker;
}

}  // namespace

void BuildCameraScene(Engine& engine, GameObject& root) {
    DataNode data = engine.resources().Load("camera");

    GameObject& holder = engine.CreateObject("Camera", &root);
    auto& director = holder.AddComponent<CameraDirector>();

    GameObject& rigObject = holder.AddChild("Rig");
    rigObject.SetPosition({engine.camera().position.x, engine.camera().position.y, 0});
    auto& rig = rigObject.AddComponent<VirtualCamera>();
    rig.lens.orthographicSize = engine.camera().orthographicSize;
    // Written as a negated comparison so that NaN is refused along with zero and negative sizes.
    if (!(rig.lens.orthographicSize > 0)) throw StartError("assets/scene.json: /camera/orthographicSize: expected a positive number");
    director.SetVirtualCamera(rig);

    auto& fit = rigObject.AddComponent<CameraConstantWidth>();
    fit.SetVirtualCamera(rig);

    auto& scroll = rigObject.AddComponent<CameraScroll>();
    scroll._referenceSize = rig.lens.orthographicSize;
    // The data can set only the fields EditorFields names, so _referenceSize keeps the value given
    // above.
    ReadEditorFields(scroll, data);
    scroll.SetVirtualCamera(rig);
    rigObject.AddComponent<CameraFollowPurchase>().SetCameraScroll(scroll);

    GameObject* safeArea = root.Find("UI/SafeArea");
    if (!safeArea) throw StartError("The camera needs the main canvas UI/SafeArea");
    GameObject& limits = safeArea->AddChild("ScreenLimit");
    limits.AddComponent<UIRect>().SetStretch();
    auto& markers = limits.AddComponent<UIPositionScreenLimit>();
    markers.SetPoints(AddEdgeMarker(limits, "Left", 0), AddEdgeMarker(limits, "Right", 1));
}

}  // namespace slime
