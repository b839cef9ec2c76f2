#include "game/elevator/elevator_take.h"

#include <algorithm>
#include <cmath>

namespace slime {

namespace {
const BigInteger kTenThousand = 10000;
const BigInteger kFloatPrecisionLimit = 1'000'000;
}  // namespace

ElevatorTake DecideElevatorTake(const BigInteger& load, const BigInteger& cargo, const BigInteger& stock,
                                float speedFillingElevator, float minimumTime) {
    ElevatorTake take;
    BigInteger free = load - cargo;
    // A car that is already full (a record whose load was lowered) takes nothing
    // rather than dividing by an empty room.
    if (free.Sign() <= 0 || stock.Sign() <= 0) {
        take.immediate = true;
        return take;
    }

    BigInteger share = free * kTenThousand / stock;
    if (share > kTenThousand) share = kTenThousand;
    BigInteger ratio = stock * kTenThousand / free;

    if (ratio.Sign() == 0) {
        take.amount = stock;
        take.immediate = true;
        take.shareOfFree = (stock * 100 / free).ToFloat() / 100;
        return take;
    }
    if (ratio > kTenThousand) ratio = kTenThousand;

    float timeFilling = speedFillingElevator * ratio.ToFloat() / 10000.f;
    if (timeFilling < minimumTime) timeFilling = minimumTime;

    // B is the loading time in ten-thousandths of a second, truncated.
    BigInteger timeUnits = BigInteger::FromFloat(timeFilling * 10000.f);
    BigInteger rate = free * kTenThousand / timeUnits;
    if (share > rate) rate = share;

    BigInteger amount;
    if (stock < kFloatPrecisionLimit) {
        // Single precision on purpose, rounded half to even: the figures the game has always shown.
        float perTenThousand = stock.ToFloat() / 10000.f;
        float product = std::min(perTenThousand, timeFilling) * rate.ToFloat();
        amount = BigInteger::FromFloat(std::nearbyint(product));
    } else {
        // Large stocks stay on whole numbers so that their digits survive.
        BigInteger perTenThousand = stock / kTenThousand;
        if (perTenThousand.ToFloat() < timeFilling)
            amount = perTenThousand * rate;
        else
            amount = rate * timeUnits / kTenThousand;
    }
    if (amount > stock) amount = stock;
    if (amount.Sign() < 0) amount = 0;

    take.amount = amount;
    take.timeFilling = timeFilling;
    take.shareOfFree = (amount * 100 / free).ToFloat() / 100;
    return take;
}

}  // namespace slime
