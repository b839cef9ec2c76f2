#pragma once
// A bare engine on a fake clock, for the engine's own tests.

#include <memory>

#include "engine/engine.h"

namespace slime::testing {

struct EngineFixture {
    static Engine::Options Options() {
        Engine::Options o;
        o.assetsDir = SLIMEMINE_SOURCE_DIR "/assets";
        o.dataDir = ".";
        o.dateTime = std::make_unique<FakeDateTime>();
        return o;
    }
    Engine engine{Options()};
    // Frames of 1/60 s until `seconds` of real time have passed.
    void RunFor(double seconds, float frame = 1.f / 60) {
        int frames = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i) engine.Step(frame);
    }
    void Frames(int n, float frame = 1.f / 60) {
        for (int i = 0; i < n; ++i) engine.Step(frame);
    }
};

}  // namespace slime::testing
