#include "game/camera/camera_scroll.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/camera/detect_ui_element.h"
#include "game/camera/virtual_camera.h"
#include "game/ground/back_ground_controller.h"

namespace slime {

void CameraScroll::SetVirtualCamera(VirtualCamera& rig) { _virtualCamera = rig.Handle<VirtualCamera>(); }

float CameraScroll::MinYPosition() const { return _backGroundController->GetMinYPosition(); }

void CameraScroll::OnCreate() {
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        VirtualCamera* rig = _virtualCamera.Get();
        state["camera"] = {{"y", rig ? rig->gameObject().Position().y : engine().camera().position.y},
                           {"minY", MinYPosition()}};
    });
}

void CameraScroll::OnUpdate(float deltaTime) {
    VirtualCamera* rig = _virtualCamera.Get();
    if (!rig) return;
    const Input& input = engine().input();
    // Without a press there is nothing to do, and the control layer's raycast is skipped.
    if (!input.pointerDownThisFrame() && !input.pointerHeld()) return;
    if (DetectUIElement::IsPointerOverUIElement(engine())) return;
    Vec2 pointer = input.pointerPosition();
    if (input.pointerDownThisFrame()) {
        _startMousePosition = {pointer.x, pointer.y, 0};
        return;
    }
    if (!input.pointerHeld()) return;

    // Screen y grows downwards, world y upwards: the y travel changes sign.
    Vec3 travel{_startMousePosition.x - pointer.x, pointer.y - _startMousePosition.y, 0};
    _deltaMouse = travel * (deltaTime * _speedLerp);
    GameObject& transform = rig->gameObject();
    Vec3 position = transform.Position();
    float y = position.y + _deltaMouse.y;
    float lowest = MinYPosition();
    if (y > 0) {
        // The view never goes above the top of the column.
    } else if (y < lowest) {
        transform.SetPosition({0, lowest, 0});
    } else {
        transform.SetPosition({position.x, y, position.z});
    }
    rig->ApplyToMainCamera();
    _startMousePosition = {pointer.x, pointer.y, 0};
}

}  // namespace slime
