#include "game/camera/camera_scroll.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "game/camera/detect_ui_element.h"
#include "game/camera/virtual_camera.h"
#include "game/ground/back_ground_controller.h"

namespace slime {

namespace {
// Below this speed (world units per second) a fling has stopped.
constexpr float kStillSpeed = 0.05f;
// How much of the newest frame's speed joins the smoothed one.
constexpr float kSpeedBlend = 0.5f;
}  // namespace

void CameraScroll::SetVirtualCamera(VirtualCamera& rig) { _virtualCamera = rig.Handle<VirtualCamera>(); }

float CameraScroll::MinYPosition() const { return _backGroundController->GetMinYPosition(); }

float CameraScroll::MaxYPosition() const { return std::min(0.f, _referenceSize - engine().camera().orthographicSize); }

float CameraScroll::RigY() const {
    VirtualCamera* rig = _virtualCamera.Get();
    return rig ? rig->gameObject().Position().y : engine().camera().position.y;
}

void CameraScroll::PlaceRig(float y) {
    VirtualCamera* rig = _virtualCamera.Get();
    if (!rig) return;
    y = std::min(std::max(y, MinYPosition()), MaxYPosition());
    Vec3 p = rig->gameObject().Position();
    if (y == MinYPosition()) p.x = 0, p.z = 0;  // the lower clamp puts the rig on the column's axis
    rig->gameObject().SetPosition({p.x, y, p.z});
    rig->ApplyToMainCamera();
}

void CameraScroll::GlideToShow(float low, float high, bool instant) {
    float half = engine().camera().orthographicSize;
    float y = RigY();
    // Already in view: leave the view be.
    if (low >= y - half && high <= y + half) return;
    // The band's top just under the view's top, or its bottom at the bottom.
    float target = high - half > y ? high - half : std::max(low + half, high - 2 * half);
    target = std::min(std::max(target, MinYPosition()), MaxYPosition());
    _velocity = 0;
    if (instant || _glideTime <= 0) {
        _glideLeft = 0;
        PlaceRig(target);
        return;
    }
    _glideFrom = y, _glideTo = target, _glideLeft = _glideTime;
}

void CameraScroll::OnCreate() {
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        state["camera"] = {{"y", RigY()}, {"minY", MinYPosition()}, {"maxY", MaxYPosition()}};
    });
    // A new screen shape changes how far the view may go (the fit has already
    // set the new lens: it was made first); the rig stays within it.
    _screenChanged = engine().onScreenChanged.Connect([this] {
        _backGroundController->CalculateLastPositionY();
        PlaceRig(RigY());
    });
    PlaceRig(RigY());
}

void CameraScroll::OnUpdate(float deltaTime) {
    VirtualCamera* rig = _virtualCamera.Get();
    if (!rig) return;
    const Input& input = engine().input();
    const bool pressing = input.pointerDownThisFrame() || input.pointerHeld();

    if (pressing) {
        Vec2 pointer = input.pointerPosition();
        if (input.pointerDownThisFrame()) {
            // A press stops a fling; it scrolls only when it starts in the world.
            _velocity = 0;
            _dragging = !DetectUIElement::IsPointerOverUIElement(engine());
            _startMousePosition = {pointer.x, pointer.y, 0};
        } else if (_dragging) {
            // Screen y grows downwards, world y upwards; a pixel of travel is a pixel of view.
            float ppu = engine().PixelsPerWorldUnit();
            _deltaMouse = Vec3{_startMousePosition.x - pointer.x, pointer.y - _startMousePosition.y, 0} * (1 / ppu);
            if (_deltaMouse.y != 0) _glideLeft = 0;  // the finger takes over from a glide
            float before = RigY();
            PlaceRig(before + _deltaMouse.y);
            if (deltaTime > 0) {
                float speed = (RigY() - before) / deltaTime;
                _velocity = _velocity + (speed - _velocity) * kSpeedBlend;
            }
            _startMousePosition = {pointer.x, pointer.y, 0};
        }
    } else {
        _dragging = false;
        if (_glideLeft <= 0 && _velocity != 0) {
            float y = RigY() + _velocity * deltaTime;
            _velocity *= std::exp(-deltaTime / std::max(_flingDecay, 1e-3f));
            if (std::fabs(_velocity) < kStillSpeed || y >= MaxYPosition() || y <= MinYPosition()) _velocity = 0;
            PlaceRig(y);
        }
    }
    if (_glideLeft > 0) {
        // A tap (on a buying spot, say) does not stop a glide; a drag does.
        _glideLeft = std::max(0.f, _glideLeft - deltaTime);
        float t = 1 - _glideLeft / _glideTime;
        float eased = 1 - (1 - t) * (1 - t) * (1 - t);  // out-cubic: quick start, soft stop
        PlaceRig(_glideFrom + (_glideTo - _glideFrom) * eased);
    }
}

}  // namespace slime
