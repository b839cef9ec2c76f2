/*
 * Turns the command line into LaunchOptions, and those into an engine with the game installed.
 * ParseLaunchOptions walks the words once and passes numbers and sizes through small converters
 * that accept a text only when all of it is used up. CreateGame sizes the screen and installs the
 * game; FinishGame ends the run by waiting for the last save. The frame rate and safe area
 * functions keep no state, so the window can call them again after each change.
 */
#include "driver/launch.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/game.h"
#include "game/save/save_director.h"

namespace slime {

namespace {

// from_chars stops at the first character it can't use, so comparing `end` with the text's end
// turns down "10s". It also reads "inf" and "nan"; a NaN would pass range checks such as s < 0 ||
// s > 1e7, hence isfinite.
bool ToDouble(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// With an unsigned Int a minus sign is refused, so a seed of -1 is an error and does not wrap
// around.
template <class Int>
bool ToInt(std::string_view text, Int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: 450x800 gives 450 and 800, while 450x800x2 leaves 800x2 for the height
// and fails. `w` and `h` may be written even on failure, so use them only after true.
bool ToSize(std::string_view v, int& w, int& h) {
    size_t x = v.find('x');
    return x != std::string_view::npos && ToInt(v.substr(0, x), w) && ToInt(v.substr(x + 1), h) && w >= 64 &&
           h >= 64 && w <= 8192 && h <= 8192;
}

}  // namespace

std::string LaunchUsage() {
    return "usage: slimemine [--headless] [--data-dir DIR] [--seed N] [--fps N] [--seconds S] "
           "[--script FILE|-] [--screenshot FILE [--after S]] [--size WxH] [--resize WxH@S] [--safe-area L,T,R,B] "
           "[--analytics-log FILE] [--battery-saver] [--unfocused]";
}

int WindowFrameRate(int gameFrameRate, bool batterySaver, bool focused, bool minimised) {
    // The limits below only ever lower this: 60 becomes 30 with the saver and 10 in the
    // background, but a game rate of 5 stays 5. The result is at least 1, as the window loop
    // divides by it.
    int fps = std::clamp(gameFrameRate > 0 ? gameFrameRate : 60, 1, 1000);
    if (batterySaver) fps = std::min(fps, kBatterySaverFrameRate);
    if (!focused || minimised) fps = std::min(fps, kBackgroundFrameRate);
    return fps;
}

std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string_view>& args, std::string& error) {
    LaunchOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        auto value = [&](std::string_view& v) {
            if (i + 1 >= args.size()) {
                error = std::string(a) + ": a value must follow";
                return false;
            }
            v = args[++i];
            return true;
        };
        auto fail = [&](std::string_view what) {
            error = std::string(a) + ": " + std::string(what);
            return std::nullopt;
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return fail("expected a folder");
            o.dataDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!ToInt(v, o.seed)) return fail("expected a whole number");
            // Tells --seed 0 from no --seed, as both leave `seed` at 0.
            o.seedGiven = true;
        } else if (a == "--fps") {
            if (!value(v)) return std::nullopt;
            if (!ToInt(v, o.fps) || o.fps < 1 || o.fps > 1000) return fail("expected a whole number from 1 to 1000");
        } else if (a == "--seconds" || a == "--after") {
            double s;
            if (!value(v)) return std::nullopt;
            if (!ToDouble(v, s) || s < 0 || s > 1e7) return fail("expected seconds (a number from 0)");
            if (a == "--seconds") o.seconds = s; else o.screenshotAfter = s;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return fail("expected a file");
            o.screenshot = v;
        } else if (a == "--battery-saver") {
            o.batterySaver = true;
        } else if (a == "--unfocused") {
            o.unfocused = true;
        } else if (a == "--analytics-log") {
            if (!value(v)) return std::nullopt;
            if (v.empty()) return fail("expected a file");
            o.analyticsLog = v;
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            if (!ToSize(v, o.width, o.height)) return fail("expected WIDTHxHEIGHT in pixels, 64 to 8192 each");
        } else if (a == "--resize") {
            if (!value(v)) return std::nullopt;
            size_t at = v.find('@');
            LaunchOptions::Resize r;
            if (at == std::string_view::npos || !ToSize(v.substr(0, at), r.width, r.height) ||
                !ToDouble(v.substr(at + 1), r.after) || r.after < 0 || r.after > 1e7)
                return fail("expected WIDTHxHEIGHT@SECONDS, 64 to 8192 pixels each");
            o.resize = r;
        } else if (a == "--safe-area") {
            if (!value(v)) return std::nullopt;
            float n[4];
            size_t start = 0;
            for (int k = 0; k < 4; ++k) {
                size_t comma = k < 3 ? v.find(',', start) : v.size();
                double d;
                if (comma == std::string_view::npos || !ToDouble(v.substr(start, comma - start), d) || d < 0 || d > 8192)
                    return fail("expected L,T,R,B insets in pixels");
                n[k] = static_cast<float>(d);
                start = comma + 1;
            }
            if (start <= v.size()) return fail("expected L,T,R,B insets in pixels");
            o.safeAreaInsets = Rect{n[0], n[1], n[2], n[3]};
        } else {
            error = "unknown argument \"" + std::string(a) + "\"";
            return std::nullopt;
        }
    }
    return o;
}

Rect SafeAreaFromInsets(int width, int height, const std::optional<Rect>& insets) {
    if (!insets) return {0, 0, float(width), float(height)};
    // The rect's w and h hold the right and bottom insets. On 720x1280, insets 0,40,0,20 leave
    // 720x1220 at (0, 40); 400 on both left and right would leave -80, so the width becomes 1 at x
    // 400.
    float l = insets->x, t = insets->y, r = insets->w, b = insets->h;
    float w = std::max(1.f, width - l - r), h = std::max(1.f, height - t - b);
    return {std::min(l, width - 1.f), std::min(t, height - 1.f), w, h};
}

std::unique_ptr<Engine> CreateGame(const LaunchOptions& options, std::string assetsDir, std::string dataDir,
                                   std::unique_ptr<DateTimeSource> dateTime) {
    Engine::Options engineOptions;
    engineOptions.assetsDir = std::move(assetsDir);
    engineOptions.dataDir = std::move(dataDir);
    engineOptions.seed = options.seed;
    engineOptions.dateTime = std::move(dateTime);
    auto engine = std::make_unique<Engine>(std::move(engineOptions));
    int w = options.width ? options.width : 720, h = options.height ? options.height : 1280;
    // Comes before InstallGame, so the first scene is loaded with the screen's size already set.
    engine->SetScreen(w, h, SafeAreaFromInsets(w, h, options.safeAreaInsets));
    // `dataDir` was moved from above, so the path is asked of the engine.
    InstallGame(*engine, OutsideServicesOptions{options.headless, engine->persistentDataPath(), options.analyticsLog});
    return engine;
}

bool FinishGame(Engine& engine, std::string& message) {
    auto* director = engine.FindComponent<SaveDirector>();
    // Without a SaveDirector there is nothing to wait for: true, with `message` untouched.
    return !director || director->FinishSaving(message);
}

}  // namespace slime
