#include "driver/script.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/drawables.h"
#include "engine/ui.h"
#include "services/local_ad_mediation.h"
#include "services/local_store.h"
#include "services/outside_services.h"
#include "driver/script_save.h"

namespace slime {

namespace {

bool ParseNumber(const std::string& text, double& value) {
    if (text.empty()) return false;
    std::istringstream in(text);
    in >> value;
    // The read must have worked and used the whole text, so "5s" fails. `in` is tested before peek
    // because peeking at a spent stream sets its fail bit.
    return in && in.peek() == EOF && std::isfinite(value);
}

// Every text the player can read: the labels of active objects, world and
// screen alike, in scene order, then those of the kept objects.
void CollectTexts(const GameObject& object, nlohmann::json& out) {
    // An inactive object ends the walk here, since its children are not active in the hierarchy
    // either; a disabled component below hides only its own text.
    if (!object.activeInHierarchy()) return;
    for (auto& c : object.components()) {
        if (!c->enabled()) continue;
        if (auto* t = dynamic_cast<const UIText*>(c.get()))
            out.push_back({{"path", object.Path()}, {"text", t->text}});
        else if (auto* l = dynamic_cast<const TextLabel*>(c.get()))
            out.push_back({{"path", object.Path()}, {"text", l->text}});
    }
    for (auto& child : object.children()) CollectTexts(*child, out);
}

std::vector<std::string> Words(const std::string& line) {
    // Splitting on whitespace also drops the \r of a script with Windows line ends.
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

}  // namespace

void ScriptRunner::Frames(long long n) {
    for (long long i = 0; i < n; ++i) engine_.Step(frame_);
}

void ScriptRunner::GameSeconds(double seconds) {
    double end = engine_.clock().time + seconds;
    // Whole frames until the game clock reaches the end; a stopped clock runs
    // the frames that the seconds would take at full speed.
    long long cap = static_cast<long long>(std::ceil(seconds / frame_ - 1e-6));
    // At a `frame_` of 1/60, 1 second gives a `cap` of 60; the 1e-6 taken off above keeps a
    // quotient like 60.0000001 from becoming 61.
    if (engine_.clock().timeScale <= 0) return Frames(cap);
    while (engine_.clock().time < end - 1e-6) engine_.Step(frame_);
}

Vec2 ScriptRunner::FromReference(float x, float y) const {
    // Script points are given on a 720x1280 screen: (360, 640) becomes (720, 1280) on 1440x2560.
    // Each axis has its own scale, so the corners still meet the corners at another aspect ratio.
    const Screen& s = engine_.screen();
    return {x * s.width / 720.f, y * s.height / 1280.f};
}

// Aims at the middle of the object and sends a press there. True means the press was sent, not
// that the object took it.
bool ScriptRunner::Tap(const std::string& path, std::string& error) {
    GameObject* object = engine_.Find(path);
    if (!object) {
        error = "no object at " + path;
        return false;
    }
    if (!object->activeInHierarchy()) {
        error = path + " is not active";
        return false;
    }
    // Comes before the position is read, as the point is worked out from the rect or bounds this
    // call leaves.
    engine_.Settle();
    Vec2 point;
    // A UIRect is tried first and is already in screen pixels; a collider's bounds are in the
    // world and need WorldToScreen.
    if (auto* rect = object->GetComponent<UIRect>()) {
        Rect r = rect->ScreenRect();
        point = {r.x + r.w / 2, r.y + r.h / 2};
    } else if (auto* collider = object->GetComponent<Collider>()) {
        Rect r = collider->WorldBounds();
        point = engine_.WorldToScreen({r.x + r.w / 2, r.y + r.h / 2});
    } else {
        error = path + " has no collider and is no screen control";
        return false;
    }
    // Down and Up are both queued before the one frame, so the whole tap falls into a single step.
    engine_.input().PushPointer(Input::Kind::Down, point);
    engine_.input().PushPointer(Input::Kind::Up, point);
    Frames(1);
    return true;
}

bool ScriptRunner::RunLine(const std::string& rawLine, std::ostream& out, std::string& error, bool& quit) {
    // The first # starts a comment, even inside a path; with none, find gives npos and the whole
    // line is kept. A line left without words succeeds and steps no frame.
    std::string line = rawLine.substr(0, rawLine.find('#'));
    auto words = Words(line);
    if (words.empty()) return true;
    const std::string& cmd = words[0];
    auto want = [&](size_t n, const char* usage) {
        if (words.size() == n + 1) return true;
        error = std::string("expected: ") + usage;
        return false;
    };
    // `words[i]` is read without a bounds check, so `want` must have confirmed the count first.
    auto number = [&](size_t i, double& v, const char* what) {
        if (ParseNumber(words[i], v)) return true;
        error = std::string(what) + ": expected a number, got \"" + words[i] + "\"";
        return false;
    };

    if (cmd == "wait") {
        double s;
        if (!want(1, "wait SECONDS") || !number(1, s, "wait")) return false;
        if (s < 0 || s > 1e7) return error = "wait: seconds out of range", false;
        GameSeconds(s);
    } else if (cmd == "frames") {
        double n;
        if (!want(1, "frames N") || !number(1, n, "frames")) return false;
        // The count is parsed as a double, so 1e3 is a valid 1000, while the floor test refuses
        // 2.5.
        if (n < 0 || n > 1e8 || n != std::floor(n)) return error = "frames: expected a whole number", false;
        Frames(static_cast<long long>(n));
    } else if (cmd == "tap") {
        if (words.size() < 2) return error = "expected: tap PATH", false;
        // Object names may hold spaces ("Mine Shaft 1"): the path is the rest of the line.
        size_t at = line.find("tap") + 3;
        // Two words are certain by now, so something other than blanks follows "tap". "tap Mine
        // Shaft 1  # first" gives "Mine Shaft 1", trimmed at both ends.
        std::string path = line.substr(line.find_first_not_of(" \t", at));
        path.erase(path.find_last_not_of(" \t\r") + 1);
        return Tap(path, error);
    } else if (cmd == "drag") {
        double v[5];
        if (!want(5, "drag X1 Y1 X2 Y2 SECONDS")) return false;
        for (int i = 0; i < 5; ++i)
            if (!number(i + 1, v[i], "drag")) return false;
        if (v[4] < 0 || v[4] > 1e4) return error = "drag: seconds out of range", false;
        Vec2 from = FromReference(float(v[0]), float(v[1])), to = FromReference(float(v[2]), float(v[3]));
        // With `frame_` at 1/60, 0.5 seconds makes 30 moves, or 32 frames with the press and the
        // release. At least one move is kept, so a drag of 0 seconds still reaches `to`.
        long long steps = std::max(1LL, static_cast<long long>(std::llround(v[4] / frame_)));
        engine_.input().PushPointer(Input::Kind::Down, from);
        Frames(1);
        for (long long i = 1; i <= steps; ++i) {
            float t = float(i) / float(steps);
            engine_.input().PushPointer(Input::Kind::Move, from + (to - from) * t);
            Frames(1);
        }
        engine_.input().PushPointer(Input::Kind::Up, to);
        Frames(1);
    } else if (cmd == "key") {
        if (!want(1, "key NAME")) return false;
        Key key = words[1] == "R" || words[1] == "r" ? Key::R
                  : words[1] == "Escape"             ? Key::Escape
                  : words[1] == "Space"              ? Key::Space
                                                     : Key::Unknown;
        if (key == Key::Unknown) return error = "key: unknown key \"" + words[1] + "\" (R, Escape, Space)", false;
        engine_.input().PushKey(key);
        Frames(1);
    } else if (cmd == "pause" || cmd == "resume") {
        if (!want(0, cmd.c_str())) return false;
        engine_.SetAppPaused(cmd == "pause");
        Frames(1);
    } else if (cmd == "clock") {
        double s;
        if (!want(1, "clock +SECONDS") || words[1][0] != '+') return error = "expected: clock +SECONDS", false;
        if (!ParseNumber(words[1].substr(1), s) || s < 0 || s > 1e10) return error = "clock: expected +SECONDS", false;
        auto* fake = dynamic_cast<FakeDateTime*>(&engine_.dateTime());
        if (!fake) return error = "clock: the date and time are the system's here", false;
        // No frame follows, so the game meets the new date and time at the next command that
        // steps.
        fake->Jump(s);
    } else if (cmd == "state") {
        if (!want(0, "state")) return false;
        out << engine_.ReportState().dump() << std::endl;
    } else if (cmd == "texts") {
        if (!want(0, "texts")) return false;
        // Starts as an array, so a scene without texts prints [] and not null.
        nlohmann::json texts = nlohmann::json::array();
        for (auto& child : engine_.sceneRoot().children()) CollectTexts(*child, texts);
        for (auto& child : engine_.keptRoot().children()) CollectTexts(*child, texts);
        out << texts.dump() << std::endl;
    } else if (cmd == "screenshot") {
        if (!want(1, "screenshot FILE")) return false;
        if (!screenshot_) return error = "screenshot: this build has no renderer", false;
        return screenshot_(words[1], error);
    } else if (cmd == "ad") {
        // The local ad stand-in's switches, and the player closing a shown ad.
        LocalAdMediation* ads = OutsideServices::Of(engine_).localAds;
        if (!ads) return error = "ad: the ads here are not the local stand-in", false;
        // Closing steps a frame; the on and off switches below do not.
        if (words.size() == 2 && words[1] == "close") {
            ads->Close();
            Frames(1);
            return true;
        }
        if (words.size() != 3 || (words[1] != "video" && words[1] != "interstitial") ||
            (words[2] != "on" && words[2] != "off"))
            return error = "expected: ad video on|off, ad interstitial on|off or ad close", false;
        bool on = words[2] == "on";
        if (words[1] == "video")
            ads->SetRewardedVideoAvailable(on);
        else
            ads->SetInterstitialReady(on);
    } else if (cmd == "store") {
        LocalStore* store = OutsideServices::Of(engine_).localStore;
        if (!store) return error = "store: the store here is not the local stand-in", false;
        if (words.size() == 3 && words[1] == "ask" && (words[2] == "on" || words[2] == "off")) {
            store->SetAskConfirmation(words[2] == "on");
            return true;
        }
        if (words.size() != 2 || (words[1] != "confirm" && words[1] != "cancel"))
            return error = "expected: store confirm, store cancel or store ask on|off", false;
        if (words[1] == "confirm") store->Confirm(); else store->Cancel();
        Frames(1);
    } else if (IsSaveCommand(cmd)) {
        if (!RunSaveCommand(engine_, words, line, out, error)) return false;
        // backups is the one save command after which no frame is stepped here.
        if (cmd != "backups") Frames(1);
    } else if (cmd == "quit") {
        quit = true;
    } else {
        error = "unknown command \"" + cmd + "\"";
        return false;
    }
    return true;
}

int ScriptRunner::Run(std::istream& script, std::ostream& out, std::ostream& err) {
    std::string line;
    // Blank and comment lines count too, so the number in an error matches the line in the script.
    // What earlier lines did stays done when a later one fails.
    for (int number = 1; std::getline(script, line); ++number) {
        std::string error;
        bool quit = false;
        if (!RunLine(line, out, error, quit)) {
            err << "line " << number << ": " << error << std::endl;
            return 2;
        }
        if (quit) break;
    }
    return 0;
}

}  // namespace slime
