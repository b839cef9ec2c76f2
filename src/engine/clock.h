#pragma once
// The three clocks.
//
// Game time and real time advance only when the front end steps the Engine
// with the real seconds that passed; game time runs at `timeScale` of real
// time. The local date and time comes from a DateTimeSource: the system's on a
// device, a fake one in tests and in headless runs, where a "clock +S" jump
// makes the device seem to have slept.

#include <algorithm>
#include <cstdint>

#include "engine/date_time.h"

namespace slime {

struct GameClock {
    double time = 0;              // game seconds since start, scaled
    double realTime = 0;          // real seconds since start
    float deltaTime = 0;          // game seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float timeScale = 1;
    uint64_t frame = 0;
};

class DateTimeSource {
public:
    virtual ~DateTimeSource() = default;
    virtual DateTime Now() const = 0;     // local time, kind Local
    virtual DateTime UtcNow() const = 0;  // kind Utc
    // Called every frame with the real seconds that passed.
    virtual void Advance(double /*realSeconds*/) {}
};

class SystemDateTime : public DateTimeSource {
public:
    DateTime Now() const override;
    DateTime UtcNow() const override;
};

// Starts at a fixed moment and moves with the frames, or by jumps.
class FakeDateTime : public DateTimeSource {
public:
    explicit FakeDateTime(DateTime utcStart = {DateTime::kUnixEpochTicks + 1'767'225'600LL * DateTime::kTicksPerSecond,
                                               DateTimeKind::Utc},
                          int64_t utcOffsetSeconds = 0)
        : utc_(utcStart.ticks), offset_(utcOffsetSeconds * DateTime::kTicksPerSecond) {}
    DateTime Now() const override { return {utc_ + offset_, DateTimeKind::Local}; }
    DateTime UtcNow() const override { return {utc_, DateTimeKind::Utc}; }
    void Advance(double realSeconds) override { Jump(realSeconds); }
    // Never past the last moment a save file can hold (9999-12-31), local or
    // UTC, whatever the jumps add up to; a jump back stops at 0001-01-01.
    void Jump(double seconds) {
        const double ticks = seconds * DateTime::kTicksPerSecond;
        if (ticks != ticks) return;  // NaN
        const int64_t hi = DateTime::kMaxTicks - std::max<int64_t>(offset_, 0);
        const int64_t lo = std::max<int64_t>(-offset_, 0);
        if (!(ticks < static_cast<double>(hi - utc_))) {
            utc_ = hi;
        } else if (!(ticks > static_cast<double>(lo - utc_))) {
            utc_ = lo;
        } else {
            utc_ += static_cast<int64_t>(ticks);
        }
    }

private:
    int64_t utc_;
    int64_t offset_;
};

}  // namespace slime
