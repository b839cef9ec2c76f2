// How long a label takes to get its amount text. Each label refreshes on every
// commit, so the goal is at most 1 us per amount anywhere in the suffix table.
// The step-by-step division loop runs in the same binary for comparison.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "game/core/numbers/math_vuruz_izad.h"
#include "game/core/numbers/number_format.h"

namespace {

using slime::BigInteger;
using slime::MathVuruzIzad;

BigInteger PowerOf10(int exponent) {
    BigInteger result(1);
    const BigInteger ten(10);
    for (int i = 0; i < exponent; ++i) result *= ten;
    return result;
}

// 400 amounts, one per suffix step from 10^0 to 10^1205, each with random leading digits.
const std::vector<BigInteger>& SpreadAmounts() {
    static const std::vector<BigInteger> amounts = [] {
        std::mt19937 random(77);
        std::vector<BigInteger> result;
        for (int i = 0; i < 400; ++i) {
            const int exponent = i * 1205 / 399;
            result.push_back(PowerOf10(exponent) * BigInteger(static_cast<int32_t>(1 + random() % 999)) / BigInteger(1000) +
                             BigInteger(static_cast<int32_t>(random() % 1000)));
        }
        return result;
    }();
    return amounts;
}

// One amount per iteration, cycling through the spread, so the time is per amount.
void BM_FormatSpread(benchmark::State& state) {
    const auto& amounts = SpreadAmounts();
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathVuruzIzad::ReturnProcessedNumber(amounts[next]));
        next = next + 1 == amounts.size() ? 0 : next + 1;
    }
}
BENCHMARK(BM_FormatSpread)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FormatAt1e1205(benchmark::State& state) {
    const BigInteger amount = PowerOf10(1205) + BigInteger(12345);
    for (auto _ : state) benchmark::DoNotOptimize(MathVuruzIzad::ReturnProcessedNumber(amount));
}
BENCHMARK(BM_FormatAt1e1205)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_DivisionLoopAt1e1205(benchmark::State& state) {
    const BigInteger amount = PowerOf10(1205) + BigInteger(12345);
    for (auto _ : state) {
        const slime::DisplayParts parts = slime::DisplayPartsByDivisionLoop(amount);
        benchmark::DoNotOptimize(parts.digits + MathVuruzIzad::Suffixes()[static_cast<size_t>(parts.suffixIndex)]);
    }
}
BENCHMARK(BM_DivisionLoopAt1e1205)->Repetitions(9)->ReportAggregatesOnly(true);

// Past the table the text comes from the leading bits: an amount of ten
// million digits costs what one of a thousand does.
void BM_FormatTenMillionDigits(benchmark::State& state) {
    std::vector<uint32_t> words(1'038'103, 0x9e3779b9u);  // about 10^10000000
    const BigInteger amount = BigInteger::FromSignAndWords(1, words);
    for (auto _ : state) benchmark::DoNotOptimize(MathVuruzIzad::ReturnProcessedNumber(amount));
}
BENCHMARK(BM_FormatTenMillionDigits)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_FormatFloat(benchmark::State& state) {
    const float values[] = {55.6f, 999.9f, 12345.678f, 3.5e9f, 1.7e30f};
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MathVuruzIzad::ReturnProcessedNumber(values[next]));
        next = next + 1 == std::size(values) ? 0 : next + 1;
    }
}
BENCHMARK(BM_FormatFloat)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
