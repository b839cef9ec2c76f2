/*
 * Shows and hides the root object and scales the body with a tween held in `scale_`. SetParts must
 * come first: without a live root, Open() and IsOpen() return false.
 */
#include "game/ui/panel/ui_panel_root.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/sound/game_sounds.h"

namespace slime {

void UIPanelRoot::SetParts(GameObject& mainObject, GameObject& objectPanel) {
    _mainObject = mainObject.Handle();
    _objectPanel = objectPanel.Handle();
}

bool UIPanelRoot::IsOpen() const {
    GameObject* root = _mainObject.Get();
    return root && root->activeSelf();
}

bool UIPanelRoot::Open() {
    GameObject* root = _mainObject.Get();
    if (!root || root->activeSelf()) return false;
    root->SetActive(true);
    GameSounds::Play(engine(), TypeSound::PanelOpen);
    if (GameObject* body = _objectPanel.Get()) {
        // A tween left over from an earlier opening would go on writing the scale that is set
        // below.
        scale_.Kill();
        // Set at once, so the body does not appear at full size before the tween's first step; a
        // duration of 0 goes straight to full size.
        body->localScale = {kScaleFrom, kScaleFrom, kScaleFrom};
        if (_timeScaleOpen > 0)
            scale_ = engine().tweens().Scale(*body, {1, 1, 1}, _timeScaleOpen).From({kScaleFrom, kScaleFrom, kScaleFrom}).Handle();
        else
            body->localScale = {1, 1, 1};
    }
    return true;
}

void UIPanelRoot::Close() {
    // Only the sound depends on the panel being visible; closing a hidden panel is silent and just
    // repeats the reset.
    if (GameObject* root = _mainObject.Get(); root && root->activeSelf()) GameSounds::Play(engine(), TypeSound::PanelClose);
    scale_.Kill();
    if (GameObject* body = _objectPanel.Get()) body->localScale = {1, 1, 1};
    if (GameObject* root = _mainObject.Get()) root->SetActive(false);
}

}  // namespace slime
