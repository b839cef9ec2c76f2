#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/front_ends.h"
#include "driver/script.h"
#include "engine/clock.h"
#include "render/screenshot.h"

namespace slime {

namespace {

// A fake clock that starts at the real now, so saves look ordinary and a
// script's "clock +S" can still make the device seem to sleep.
std::unique_ptr<FakeDateTime> ClockFromNow() {
    SystemDateTime system;
    DateTime utc = system.UtcNow();
    double offset = system.Now().SecondsSince(utc);
    return std::make_unique<FakeDateTime>(utc, static_cast<int64_t>(std::llround(offset)));
}

}  // namespace

int RunHeadless(const LaunchOptions& options, const std::string& assetsDir, const std::string& dataDir) {
    // Open the script before the game starts, so a wrong name changes nothing.
    std::ifstream file;
    std::istream* script = nullptr;
    if (options.script == "-") {
        script = &std::cin;
    } else if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::cerr << "slimemine: cannot read the script " << options.script << std::endl;
            return 2;
        }
        script = &file;
    }

    std::unique_ptr<Engine> engine = CreateGame(options, assetsDir, dataDir, ClockFromNow());
    Engine& game = *engine;
    ScriptRunner runner(game, options.fps,
                        [&game](const std::string& path, std::string& error) { return SaveScreenshot(game, path, error); });
    // Leaving while saves fail is said, and is not a success.
    auto finish = [&game](int code) {
        std::string message;
        if (FinishGame(game, message)) return code;
        std::cerr << "slimemine: " << message << std::endl;
        return code == 0 ? 1 : code;
    };
    if (script) {
        if (int code = runner.Run(*script, std::cout, std::cerr); code != 0) return finish(code);
    }

    // Then the seconds asked for, with the screenshot on the way (the run is
    // stretched to reach it if it comes later).
    auto frames = [&](double seconds) { return static_cast<long long>(std::llround(seconds * options.fps)); };
    long long total = frames(options.seconds.value_or(0));
    long long done = 0;
    // The screen changes size on the way, when asked (a turned phone, a resized window).
    auto run = [&](long long until) {
        if (options.resize && done < frames(options.resize->after) && until >= frames(options.resize->after)) {
            runner.Frames(frames(options.resize->after) - done);
            done = frames(options.resize->after);
            const auto& r = *options.resize;
            game.SetScreen(r.width, r.height, SafeAreaFromInsets(r.width, r.height, options.safeAreaInsets));
        }
        if (until > done) runner.Frames(until - done);
        done = std::max(done, until);
    };
    if (!options.screenshot.empty()) {
        long long at = frames(options.screenshotAfter);
        run(at);
        std::string error;
        if (!SaveScreenshot(game, options.screenshot, error)) {
            std::cerr << "slimemine: " << error << std::endl;
            return finish(1);
        }
    }
    run(total);
    // Without a script, say what became of the game (the state as `state` prints it).
    if (!script) std::cout << game.ReportState().dump() << std::endl;
    return finish(0);
}

}  // namespace slime
