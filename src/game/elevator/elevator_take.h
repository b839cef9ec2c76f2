#pragma once
// How much the elevator car takes from a farm's stock, and how long the
// loading lasts.
//
// The car's free room is its full load minus its cargo. The loading time grows
// with the stock's size against that room (a full load takes
// `speedFillingElevator` seconds, a smaller one proportionally less, never
// less than the record's floor), and the amount is a rate per ten-thousandth
// of the stock times that time; with sane records it comes to
// min(stock, free room), now and then one less through the single-precision
// rounding below a stock of 1,000,000. A stock below one ten-thousandth of the
// free room is taken at once, with no loading phase.
//
// The figures are exact, rounding included: they are what players see.

#include "game/core/numbers/big_integer.h"

namespace slime {

struct ElevatorTake {
    BigInteger amount;       // what moves from the farm to the car
    bool immediate = false;  // taken at once: no loading phase, no progress bar
    float timeFilling = 0;   // seconds of loading at factor 1 (0 when immediate)
    float shareOfFree = 0;   // the part of the free room this take fills, 0 ... 1
};

// `load` the car's full load, `cargo` what it holds, `stock` the farm's stock
// (above 0), `speedFillingElevator` seconds for a full load, `minimumTime` the
// shortest loading.
ElevatorTake DecideElevatorTake(const BigInteger& load, const BigInteger& cargo, const BigInteger& stock,
                                float speedFillingElevator, float minimumTime);

}  // namespace slime
