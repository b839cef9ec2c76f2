#pragma once
// Poses: how a sprite looks this frame, worked out from its animator.
//
// The game only sets animator parameters ("StartRun" and "StartAttack" on a
// farm worker, "Move" on a transporter, the "Loading" trigger on the car's
// operator, "Unload" on the elevator house). The renderer asks PoseFor each
// frame and draws the sprite moved, turned, stretched and perhaps swapped for
// a pose frame ("farm/worker_walk", ...). Poses are pure functions of the
// parameters and the real clock, so they never change the game and cost no
// state; sprites with no animator get a small idle life of their own (the
// slimes wobble). The animator is looked for on the sprite's object and then
// on its parent (a figure drawn on a child of the actor).

#include <string>

#include "engine/math.h"

namespace slime {

class SpriteRenderer;

struct Pose {
    Vec2 offset;        // world units, added to the sprite's centre
    float degrees = 0;  // counter-clockwise, added to the object's turn
    Vec2 scale{1, 1};   // times the drawn size
    // A pose frame to draw instead of the renderer's sprite; empty for none.
    const std::string* sprite = nullptr;
};

Pose PoseFor(const SpriteRenderer& renderer, double realTime);

}  // namespace slime
