#pragma once
// A calendar date and time with .NET tick resolution: 100 ns steps since
// 0001-01-01 00:00:00, plus the kind that says what the ticks are relative to.
// The save file stores exactly this pair, so the game keeps it as it is.

#include <cstdint>

namespace slime {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    // Ticks from 0001-01-01 to 1970-01-01.
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    // 9999-12-31 23:59:59.9999999, the largest value .NET accepts.
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / kTicksPerSecond;
    }
    DateTime AddSeconds(double seconds) const {
        return {ticks + static_cast<int64_t>(seconds * kTicksPerSecond), kind};
    }
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace slime
