#pragma once
// Tweens (placeholder until the tween module lands).

namespace slime {

class Engine;

class Tweens {
public:
    explicit Tweens(Engine& engine) : engine_(engine) {}
    void Update(float gameDeltaTime, float realDeltaTime);

private:
    Engine& engine_;
};

}  // namespace slime
