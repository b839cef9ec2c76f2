#pragma once
// Easing curves: pure functions that remap a tween's progress t in [0, 1].
//
// A tween computes how far it is through its time (t), asks Evaluate() for the
// eased value and blends its start and end values by that. Every curve gives
// exactly 0 at t = 0 and exactly 1 at t = 1; some leave [0, 1] in between
// (OutBack overshoots). Input outside [0, 1] is clamped.

#include <cstdint>

namespace slime {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,  // the default of every tween: quick start, gentle stop
    InOutQuad,
    InBounce,
    OutBounce,
    OutBack,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

namespace ease_detail {
// Four parabolic hops, each lower than the last, landing at 1: hop k peaks at
// kHopHeight[k] above kHopMiddle[k]. The first one is centred on 0 at height
// 0, where t - 0 and x + 0 leave its value exactly n * t * t.
inline constexpr float kBounceN = 7.5625f, kBounceD = 2.75f;
inline constexpr float kHopMiddle[4] = {0, 1.5f / kBounceD, 2.25f / kBounceD, 2.625f / kBounceD};
inline constexpr float kHopHeight[4] = {0, 0.75f, 0.9375f, 0.984375f};

constexpr float OutBounce(float t) {
    // The hop is picked by comparisons that are summed, not branched on: a
    // tween's progress jumps between hops from one tween to the next.
    constexpr float d = kBounceD;
    int hop = int(t >= 1 / d) + int(t >= 2 / d) + int(t >= 2.5f / d);
    t -= kHopMiddle[hop];
    return kBounceN * t * t + kHopHeight[hop];
}
}  // namespace ease_detail

constexpr float Evaluate(Ease ease, float t) {
    // The ends are pinned so that a finished tween lands on its end value
    // whatever rounding the curve's arithmetic does near 1.
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InBounce: return 1 - ease_detail::OutBounce(1 - t);
        case Ease::OutBounce: return ease_detail::OutBounce(t);
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

}  // namespace slime
