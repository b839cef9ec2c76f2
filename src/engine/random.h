#pragma once
// The one source of randomness, seedable so that runs repeat.

#include <cstdint>
#include <random>

namespace slime {

class Random {
public:
    explicit Random(uint64_t seed = 1) : engine_(seed) {}
    void Seed(uint64_t seed) { engine_.seed(seed); }
    // Uniform in [0, 1], both ends possible.
    float Value() { return static_cast<float>(static_cast<double>(engine_()) / 4294967295.0); }
    // Uniform in [min, max], both ends possible.
    float Range(float min, float max) { return min + (max - min) * Value(); }
    // Uniform integer in [min, max); min when the range is empty.
    int Range(int min, int max) {
        if (max <= min) return min;
        uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
        return static_cast<int>(min + static_cast<int64_t>(engine_() % span));
    }

private:
    std::mt19937 engine_;
};

}  // namespace slime
