#include "game/camera/camera_constant_width.h"

#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "game/camera/virtual_camera.h"

namespace slime {

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180;
constexpr float kRadToDeg = 180 / std::numbers::pi_v<float>;
}  // namespace

void CameraConstantWidth::SetVirtualCamera(VirtualCamera& rig) { _virtualCamera = rig.Handle<VirtualCamera>(); }

float CameraConstantWidth::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    float hFovInRads = hFovInDeg * kDegToRad;
    return 2 * std::atan(std::tan(hFovInRads / 2) / aspectRatio) * kRadToDeg;
}

float CameraConstantWidth::FitOrthographicSize(float size, int screenWidth, int screenHeight) {
    float targetAspect = float(_defaultResolution[0]) / float(_defaultResolution[1]);
    if (screenWidth <= 0 || screenHeight <= 0) return size;
    return size * targetAspect * (float(screenHeight) / float(screenWidth));
}

void CameraConstantWidth::OnCreate() {
    VirtualCamera* rig = _virtualCamera.Get();
    if (!rig) return;
    _targetAspect = float(_defaultResolution[0]) / float(_defaultResolution[1]);
    _initialFov = rig->lens.fieldOfView;
    _horizontalFov = 2 * std::atan(std::tan(_initialFov * kDegToRad / 2) * _targetAspect) * kRadToDeg;
    const Screen& screen = engine().screen();
    if (rig->lens.orthographic) {
        rig->lens.orthographicSize = FitOrthographicSize(rig->lens.orthographicSize, screen.width, screen.height);
    } else if (screen.width > 0 && screen.height > 0) {
        rig->lens.fieldOfView = CalcVerticalFov(_horizontalFov, float(screen.width) / float(screen.height));
    }
    rig->ApplyToMainCamera();
}

}  // namespace slime
