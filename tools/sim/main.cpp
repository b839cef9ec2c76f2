// slimemine-sim: the real game played by a bot for hours of game time, as
// fast as the machine goes; writes the figures, the milestones and plots.
//
//   slimemine-sim [--bot NAME[,NAME...]] [--hours H] [--seed N] [--out DIR]
//                 [--set FILE.KEY=VALUE]... [--compare FILE.KEY=VALUE]...
//                 [--save FILE] [--sample S] [--watch-ads] [--quiet]
//
// Each bot plays once with the --set values; with --compare, once more with
// the --compare values on top, and the plots show both side by side.

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources.h"
#include "sim/bots.h"
#include "sim/report.h"
#include "sim/simulation.h"

namespace {

using namespace slime::sim;

constexpr const char* kUsage =
    "usage: slimemine-sim [--bot NAME[,NAME...]] [--hours H] [--seed N] [--out DIR]\n"
    "                     [--set FILE.KEY=VALUE]... [--compare FILE.KEY=VALUE]...\n"
    "                     [--save FILE] [--sample S] [--watch-ads] [--quiet]\n"
    "  bots: tapper, greedy, payback, idle (default tapper)\n"
    "  FILE is a data file of the assets folder (farm for farm.json) or save, the new game's save record\n";

// The default code 2 covers bad arguments and an output folder that cannot be made; failures while
// simulating or writing results pass 1 instead.
int Fail(const std::string& message, int code = 2) {
    std::cerr << "slimemine-sim: " << message << std::endl;
    return code;
}

// The second test makes the number fill the whole text: for "12x" from_chars stops at the x, so
// end falls short and the text is refused. A leading space or plus sign is refused too.
template <class T>
bool Number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// Keeps empty parts: "tapper,idle" gives two names, "tapper," gives "tapper" and an empty one, and
// an empty text gives one empty part. With no comma left, the count passed to substr is huge and
// is cut at the end of the text.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    for (size_t start = 0;;) {
        size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string::npos) return parts;
        start = comma + 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> bots;
    RunSettings base;
    std::vector<Override> compare;
    std::string out = ".";
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Moves i on to the value, so it may run only once per option. When nothing follows, i
        // stays put and the result is false.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--quiet") {
            quiet = true;
        } else if (a == "--watch-ads") {
            // The flags without a value have to be matched above this call, or they would swallow
            // the argument after them. An unknown argument in last place also ends up here, hence
            // the choice between two messages.
            base.watchAds = true;
        } else if (!value(v)) {
            return Fail(a == "--bot" || a == "--hours" || a == "--seed" || a == "--out" || a == "--set" ||
                                a == "--compare" || a == "--save" || a == "--sample"
                            ? a + ": a value must follow"
                            : "unknown argument \"" + a + "\"\n" + kUsage);
        } else if (a == "--bot") {
            for (const std::string& b : Split(v)) {
                // The bot made here is dropped at once; it only proves the name, so a misspelt one
                // stops the program before a run starts.
                if (!MakeBot(b)) return Fail("--bot: unknown bot \"" + b + "\" (tapper, greedy, payback, idle)");
                bots.push_back(b);
            }
        } else if (a == "--hours") {
            // Written as !(hours > 0) so that NaN, which from_chars accepts, is refused as well.
            // The upper limit is 8760 hours, a year.
            if (!Number(v, base.hours) || !(base.hours > 0) || base.hours > 24 * 365)
                return Fail("--hours: expected a number of hours above 0");
        } else if (a == "--seed") {
            if (!Number(v, base.seed)) return Fail("--seed: expected a whole number");
        } else if (a == "--out") {
            out = v;
        } else if (a == "--set" || a == "--compare") {
            std::string error;
            auto o = ParseOverride(v, error);
            // Cuts five characters, the length of "--set", off the front of the message and puts
            // "--compare" there. This relies on ParseOverride starting its errors with that option
            // name.
            if (!o) return Fail(a == "--set" ? error : "--compare" + error.substr(5));
            (a == "--set" ? base.overrides : compare).push_back(std::move(*o));
        } else if (a == "--save") {
            base.saveFile = v;
        } else if (a == "--sample") {
            if (!Number(v, base.sampleEvery) || !(base.sampleEvery > 0)) return Fail("--sample: expected seconds above 0");
        } else {
            return Fail("unknown argument \"" + a + "\"\n" + kUsage);
        }
    }
    if (bots.empty()) bots.push_back("tapper");
    std::error_code ec;
    // The result is judged by the next line rather than by ec, so a folder that already exists is
    // fine.
    std::filesystem::create_directories(out, ec);
    if (!std::filesystem::is_directory(out)) return Fail("--out: cannot make the folder " + out);

    // The game's diagnostic lines (ads asked for, the store's answers) go to a
    // file beside the results rather than over the progress lines.
    std::ofstream gameLog(std::filesystem::path(out) / "game.log");
    std::streambuf* clog = std::clog.rdbuf();
    // If the log file cannot be opened, std::clog keeps its old buffer and the runs go ahead.
    if (gameLog) std::clog.rdbuf(gameLog.rdbuf());
    // Declared after gameLog, so it is destroyed first on every return from here on: std::clog
    // gets its own buffer back before the file's buffer is gone.
    struct Restore {
        std::streambuf* buf;
        ~Restore() { std::clog.rdbuf(buf); }
    } restore{clog};

    std::string assets = slime::FindAssetsDirectory(argv[0]);
    std::vector<RunSettings> plan;
    for (const std::string& bot : bots) {
        RunSettings a = base;
        a.bot = a.label = a.file = bot;
        plan.push_back(a);
        // The compare run follows its base run directly: two bots with --compare give four runs,
        // such as tapper, tapper-compare, idle, idle-compare. The separate file name keeps the two
        // sets of results apart, and the label lists the added overrides.
        if (!compare.empty()) {
            RunSettings b = a;
            b.file = bot + "-compare";
            for (const Override& o : compare) {
                b.overrides.push_back(o);
                b.label += ", " + o.text;
            }
            plan.push_back(b);
        }
    }

    std::vector<RunResult> runs;
    for (const RunSettings& settings : plan) {
        RunResult result;
        std::string error;
        // Reads the last entry of wallPerHour, so it must be called only once an hour has been
        // recorded. It prints to stderr, leaving stdout to the results.
        auto progress = [&](const RunResult& r) {
            if (quiet) return;
            std::fprintf(stderr, "%s: hour %zu in %.2f s wall\n", settings.label.c_str(), r.wallPerHour.size(),
                         r.wallPerHour.back());
        };
        if (!Simulate(settings, assets, result, error, progress)) return Fail(error, 1);
        // Written after each run, so a later failure leaves the files of the finished runs in
        // place, though without the comparison.
        if (!WriteRunFiles(out, result, error)) return Fail(error, 1);
        std::printf("%s: %.1f h of game time in %.2f s (%lld frames, %lld taps, %zu farms)\n", settings.label.c_str(),
                    settings.hours, result.wallSeconds, result.frames, result.taps,
                    result.samples.empty() ? size_t(0) : size_t(result.samples.back().farms));
        std::printf("  reading the state: %.2f s over %lld looks\n", result.lookSeconds, result.looks);
        if (result.missedTaps > 0)
            std::printf("  %lld taps found nothing to tap; the first: %s\n", result.missedTaps, result.firstMiss.c_str());
        for (const char* m : {"farm 5", "barrier 1 reached", "farm 10"}) {
            // A negative time means the milestone was not reached.
            double t = TimeTo(result, m);
            std::printf("  %-18s %s\n", m, t >= 0 ? Clock(t).c_str() : "not reached");
        }
        runs.push_back(std::move(result));
    }
    std::string error;
    if (!WriteComparison(out, runs, error)) return Fail(error, 1);
    return 0;
}
