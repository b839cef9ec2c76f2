// Pricing the Max choice of the upgrade panel, which runs on every frame in
// which the dragged knob reaches Max. The goal is at most 2 ms (an eighth of
// a frame) at the 10,000-term cap, exactly: P = 20, 20 percent, 10^1205 gold.
// The term-by-term loop with exact powers runs in the same binary for the ratio.

#include <benchmark/benchmark.h>

#include "game/ui/upgrade/upgrade_math.h"

namespace {

using slime::BigInteger;

const BigInteger& Gold() {
    static const BigInteger gold = [] {
        BigInteger v = 1;
        for (int i = 0; i < 1205; ++i) v *= 10;
        return v;
    }();
    return gold;
}

void BM_MaxPriceFast(benchmark::State& state) {
    for (auto _ : state) {
        auto price = slime::PriceMaxLevels(20, 20, Gold());
        benchmark::DoNotOptimize(price);
        if (price.count != slime::kMaxUpgradeTerms) state.SkipWithError("the cap was not reached");
    }
}
BENCHMARK(BM_MaxPriceFast)->Unit(benchmark::kMillisecond);

void BM_MaxPriceNaive(benchmark::State& state) {
    for (auto _ : state) {
        auto price = slime::PriceMaxLevelsNaive(20, 20, Gold());
        benchmark::DoNotOptimize(price);
    }
}
BENCHMARK(BM_MaxPriceNaive)->Unit(benchmark::kMillisecond);

// A Max that stops early (the usual case): a few hundred levels.
void BM_MaxPriceFastShort(benchmark::State& state) {
    BigInteger gold = 1;
    for (int i = 0; i < 60; ++i) gold *= 10;
    for (auto _ : state) benchmark::DoNotOptimize(slime::PriceMaxLevels(1250, 13, gold));
}
BENCHMARK(BM_MaxPriceFastShort)->Unit(benchmark::kMicrosecond);

}  // namespace
