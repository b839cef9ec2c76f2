/*
 * Keeps the lens values found at creation and computes every fit from them, so repeated screen
 * changes do not add up. The rig must be set before OnCreate, which otherwise returns without
 * subscribing to screen changes.
 */
#include "game/camera/camera_constant_width.h"

#include <algorithm>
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

// With size 5, a 720 x 1600 screen gives 5 * 0.5625 * 2.222 = 6.25; at 1280 x 720 the factor would
// be 0.316, so the floor of 1 keeps 5.
float CameraConstantWidth::FitOrthographicSize(float size, int screenWidth, int screenHeight) {
    float targetAspect = float(_defaultResolution[0]) / float(_defaultResolution[1]);
    if (screenWidth <= 0 || screenHeight <= 0) return size;
    // Wider than the reference, the height stays: the column is centred and
    // the ground goes on at its sides.
    return size * std::max(1.f, targetAspect * (float(screenHeight) / float(screenWidth)));
}

void CameraConstantWidth::OnCreate() {
    VirtualCamera* rig = _virtualCamera.Get();
    if (!rig) return;
    _initialLens = rig->lens;
    _targetAspect = float(_defaultResolution[0]) / float(_defaultResolution[1]);
    _initialFov = rig->lens.fieldOfView;
    // The inverse of CalcVerticalFov at the reference shape: 60 degrees vertical becomes about 36
    // horizontal.
    _horizontalFov = 2 * std::atan(std::tan(_initialFov * kDegToRad / 2) * _targetAspect) * kRadToDeg;
    Fit();
    _screenChanged = engine().onScreenChanged.Connect([this] { Fit(); });
}

void CameraConstantWidth::Fit() {
    VirtualCamera* rig = _virtualCamera.Get();
    if (!rig) return;
    const Screen& screen = engine().screen();
    if (rig->lens.orthographic) {
        rig->lens.orthographicSize = FitOrthographicSize(_initialLens.orthographicSize, screen.width, screen.height);
    } else if (screen.width > 0 && screen.height > 0) {
        // Capping the aspect keeps the initial vertical angle on wider screens. A narrower one
        // raises it: at 0.45, those 60 degrees become about 71.6.
        float aspect = std::min(float(screen.width) / float(screen.height), _targetAspect);
        rig->lens.fieldOfView = CalcVerticalFov(_horizontalFov, aspect);
    }
    rig->ApplyToMainCamera();
}

}  // namespace slime
