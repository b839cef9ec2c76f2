/*
 * Reads the system clock as ticks since year 1, in UTC or shifted to local time.
 */
#include "engine/clock.h"

#include <chrono>
#include <ctime>

namespace slime {

namespace {
int64_t UtcTicksNow() {
    using namespace std::chrono;
    auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return DateTime::kUnixEpochTicks + since / 100;
}
}  // namespace

DateTime SystemDateTime::UtcNow() const { return {UtcTicksNow(), DateTimeKind::Utc}; }

DateTime SystemDateTime::Now() const {
    // One reading serves both the result and the offset lookup, so they agree across a
    // daylight-saving change; two hours east of UTC adds 7200 s.
    int64_t utc = UtcTicksNow();
    std::time_t seconds = static_cast<std::time_t>((utc - DateTime::kUnixEpochTicks) / DateTime::kTicksPerSecond);
    std::tm local{};
    localtime_r(&seconds, &local);
    return {utc + static_cast<int64_t>(local.tm_gmtoff) * DateTime::kTicksPerSecond, DateTimeKind::Local};
}

}  // namespace slime
