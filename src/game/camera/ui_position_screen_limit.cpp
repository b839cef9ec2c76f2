/*
 * Keeps both markers as handles, which the getters resolve at each call.
 */
#include "game/camera/ui_position_screen_limit.h"

#include "engine/game_object.h"

namespace slime {

void UIPositionScreenLimit::SetPoints(GameObject& left, GameObject& right) {
    _pointLeft = left.Handle();
    _pointRight = right.Handle();
}

}  // namespace slime
