// The car's take at one farm, figure by figure.

#include <gtest/gtest.h>

#include "game/elevator/elevator_take.h"

namespace slime {
namespace {

BigInteger Big(const char* digits) { return *BigInteger::Parse(digits); }

struct TakeCase {
    const char* name;
    const char* load;
    const char* cargo;
    const char* stock;
    float speedFilling;
    float minimumTime;
    const char* amount;
    bool immediate;
    float timeFilling;
    float shareOfFree;
};

class ElevatorTakeTable : public ::testing::TestWithParam<TakeCase> {};

TEST_P(ElevatorTakeTable, TakesTheExactAmount) {
    const TakeCase& c = GetParam();
    ElevatorTake take = DecideElevatorTake(Big(c.load), Big(c.cargo), Big(c.stock), c.speedFilling, c.minimumTime);
    EXPECT_EQ(take.amount, Big(c.amount));
    EXPECT_EQ(take.immediate, c.immediate);
    EXPECT_FLOAT_EQ(take.timeFilling, c.timeFilling);
    EXPECT_FLOAT_EQ(take.shareOfFree, c.shareOfFree);
}

INSTANTIATE_TEST_SUITE_P(
    Figures, ElevatorTakeTable,
    ::testing::Values(
        // Default record: load 600, a full load in 1 s, never under 0.5 s.
        TakeCase{"HalfTheRoom", "600", "0", "300", 1, 0.5f, "300", false, 0.5f, 0.5f},
        TakeCase{"MoreThanTheRoom", "600", "0", "1000", 1, 0.5f, "600", false, 1, 1},
        TakeCase{"JustBelowAMillion", "600", "0", "999999", 1, 0.5f, "600", false, 1, 1},
        TakeCase{"AMillionOnWholeNumbers", "600", "0", "1000000", 1, 0.5f, "600", false, 1, 1},
        TakeCase{"FiveUnitsAtTheFloorTime", "600", "0", "5", 1, 0.5f, "5", false, 0.5f, 0},
        TakeCase{"OneUnitAtOnce", "20000", "0", "1", 1, 0.5f, "1", true, 0, 0},
        // 0.6001 x 999 = 599.4999 in single precision: one short of the room.
        TakeCase{"OneShortThroughRounding", "600", "0", "6001", 1, 0.5f, "599", false, 1, 0.99f},
        TakeCase{"HalfFullCarTopsUp", "600", "300", "300", 1, 0.5f, "300", false, 1, 1},
        TakeCase{"SlowFillingScalesTheTime", "600", "0", "300", 4, 0.5f, "300", false, 2, 0.5f},
        // Large amounts keep every digit.
        TakeCase{"HugeStockHugeRoom", "1000000000000000000000000000000", "0", "10000000000000000000000000000000", 1,
                 0.5f, "1000000000000000000000000000000", false, 1, 1},
        TakeCase{"WholeNumbersNeverAboveTheStock", "1000000000", "0", "1000000", 500, 0.5f, "1000000", false, 0.5f,
                 0},
        // A car with no room left (its load lowered under the cargo) takes nothing.
        TakeCase{"NoRoomTakesNothing", "600", "600", "300", 1, 0.5f, "0", true, 0, 0},
        TakeCase{"CargoAboveLoadTakesNothing", "600", "700", "300", 1, 0.5f, "0", true, 0, 0}),
    [](const ::testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.name); });

// With the default record the take is min(stock, room), now and then one less.
TEST(ElevatorTake, DefaultRecordTakesTheSmallerOfStockAndRoomOrOneLess) {
    BigInteger load = 600;
    for (int stock = 1; stock <= 20000; stock += 7) {
        ElevatorTake take = DecideElevatorTake(load, 0, stock, 1, 0.5f);
        BigInteger expected = stock < 600 ? BigInteger(stock) : load;
        EXPECT_TRUE(take.amount == expected || take.amount == expected - 1) << "stock " << stock << ": " << take.amount;
        EXPECT_GE(take.timeFilling, 0.5f);
        EXPECT_LE(take.timeFilling, 1.f);
    }
}

}  // namespace
}  // namespace slime
