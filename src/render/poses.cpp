#include "render/poses.h"

#include <cmath>
#include <cstdint>

#include "engine/drawables.h"
#include "engine/game_object.h"

namespace slime {

namespace {

constexpr float kTau = 6.2831853f;

const Animator* FindAnimator(const GameObject& object) {
    if (auto* a = object.GetComponent<Animator>()) return a;
    if (const GameObject* parent = object.parent()) return parent->GetComponent<Animator>();
    return nullptr;
}

// A phase in [0, 1) of a cycle of `period` seconds, offset per object so that
// neighbours do not move in lockstep.
float Phase(double time, double period, const void* object) {
    auto bits = reinterpret_cast<uintptr_t>(object);
    double offset = double((bits >> 4) % 97) / 97.0;
    double p = time / period + offset;
    return float(p - std::floor(p));
}

const std::string kWorkerWalk = "farm/worker_walk";
const std::string kWorkerRaise = "farm/worker_raise";
const std::string kWorkerStrike = "farm/worker_strike";
const std::string kTransporterWalk = "storage/transporter_walk";

Pose Worker(const Animator& animator, const SpriteRenderer& s, double now) {
    Pose pose;
    if (animator.GetBool("StartAttack")) {
        // Wind up slowly, strike fast, hold the hit a moment.
        float p = Phase(now, 0.5, &s);
        pose.sprite = p < 0.55f ? &kWorkerRaise : &kWorkerStrike;
        // A small lunge toward the portal on the hit. No turning: a turned
        // sprite costs a software frame far more than a moved one.
        float toward = s.flipX ? -1.f : 1.f;
        pose.offset = p < 0.55f ? Vec2{-0.01f * toward, 0.01f} : Vec2{0.025f * toward, -0.005f};
    } else if (animator.GetBool("StartRun")) {
        float p = Phase(now, 0.4, &s);
        pose.sprite = p < 0.5f ? &kWorkerWalk : nullptr;
        pose.offset.y = 0.035f * std::fabs(std::sin(p * kTau));
    } else {
        float p = Phase(now, 1.8, &s);  // breathing while idle
        pose.scale.y = 1 + 0.02f * std::sin(p * kTau);
        pose.offset.y = s.size.y * (pose.scale.y - 1) * 0.5f;
    }
    return pose;
}

Pose Transporter(const Animator& animator, const SpriteRenderer& s, double now) {
    Pose pose;
    if (!animator.GetBool("Move")) return pose;
    float p = Phase(now, 0.36, &s);
    pose.sprite = p < 0.5f ? &kTransporterWalk : nullptr;
    pose.offset.y = 0.025f * std::fabs(std::sin(p * kTau));
    return pose;
}

Pose Operator(const Animator& animator, double now) {
    Pose pose;
    // The trigger is the operator's cue to pull the lever: half a second of shaking.
    double since = now - animator.changedAt;
    if (animator.lastChanged == "Loading" && since >= 0 && since < 0.6) {
        float fade = float(1 - since / 0.6);
        pose.offset.x = 0.025f * fade * std::sin(float(since) * 55.f);
        pose.degrees = 8.f * fade * std::sin(float(since) * 40.f);
    }
    return pose;
}

Pose House(const Animator& animator, const SpriteRenderer& s, double now) {
    Pose pose;
    if (!animator.GetBool("Unload")) return pose;
    // A squash and stretch on its foundations while the cargo comes in.
    float p = Phase(now, 0.35, &s);
    float squash = 0.04f * std::fabs(std::sin(p * kTau / 2));
    pose.scale = {1 + squash, 1 - squash};
    pose.offset.y = -s.size.y * squash * 0.5f;
    return pose;
}

// A seated manager breathes, and hops with a cheer when a worker of the area
// arrives ("WorkerCameUp").
Pose ManagerFigure(const Animator* animator, const SpriteRenderer& s, double now) {
    Pose pose;
    float p = Phase(now, 2.2, &s);
    pose.scale.y = 1 + 0.025f * std::sin(p * kTau);
    pose.offset.y = s.size.y * (pose.scale.y - 1) * 0.5f;
    double since = animator ? now - animator->changedAt : 1e9;
    if (animator && animator->lastChanged == "WorkerCameUp" && since >= 0 && since < 0.45) {
        float t = float(since / 0.45);
        pose.offset.y += 0.08f * std::sin(t * kTau / 2);
        pose.scale = {1 + 0.05f * std::sin(t * kTau / 2), pose.scale.y};
    }
    return pose;
}

// The boost glow pulses while the effect runs (no turning: a turned sprite
// costs the software frame far more than a scaled one).
Pose BoostGlow(const SpriteRenderer& s, double now) {
    Pose pose;
    float p = Phase(now, 1.2, &s);
    float pulse = 1 + 0.08f * std::sin(p * kTau);
    pose.scale = {pulse, pulse};
    return pose;
}

Pose Slime(const SpriteRenderer& s, double now) {
    Pose pose;
    float p = Phase(now, 1.1, &s);
    float wobble = 0.05f * std::sin(p * kTau);
    pose.scale = {1 + wobble, 1 - wobble};
    pose.offset.y = -s.size.y * wobble * 0.5f;  // feet stay on the ground
    return pose;
}

}  // namespace

Pose PoseFor(const SpriteRenderer& s, double now) {
    const std::string& key = s.sprite;
    if (key.starts_with("farm/slime_")) return Slime(s, now);
    if (key == "manager/boost_glow") return BoostGlow(s, now);
    const Animator* animator = FindAnimator(s.gameObject());
    if (key.starts_with("manager/figure_"))
        return ManagerFigure(animator && animator->IsActiveAndEnabled() ? animator : nullptr, s, now);
    if (!animator || !animator->IsActiveAndEnabled()) return {};
    if (key == "farm/worker") return Worker(*animator, s, now);
    if (key == "storage/transporter") return Transporter(*animator, s, now);
    if (key == "elevator/operator") return Operator(*animator, now);
    if (key == "elevator/house") return House(*animator, s, now);
    return {};
}

}  // namespace slime
