#pragma once
// The headless driver: runs the real game with no window, from a script.
//
// One command a line ('#' starts a comment):
//   wait S           run S game seconds, in whole frames
//   frames N         run N frames
//   tap PATH         press and release on the object at PATH (names from the
//                    scene root joined by '/'): at its control's centre if it
//                    is a screen control, else at its collider's centre
//   drag X1 Y1 X2 Y2 S   press at (X1, Y1), move to (X2, Y2) over S seconds,
//                    release; reference-resolution pixels (720 x 1280)
//   key NAME         a key goes down (R, Escape, Space)
//   pause / resume   the app goes to the background / comes back
//   clock +S         the local date and time jumps S seconds ahead
//   ad video on|off, ad interstitial on|off   the local ad stand-in's fill
//   ad close         the player closes the ad on the screen
//   store confirm|cancel   answers the local store's test-purchase question
//   store ask on|off whether the local store asks before a purchase
//   state            print one JSON line of the live game state
//   screenshot FILE  save the frame as PNG
//   backups / restore NAME / export FILE / import FILE
//                    the save's backups and its text (script_save.h)
//   quit             stop here
// A bad line stops the run with "line N: ..." and exit code 2.

#include <functional>
#include <iosfwd>
#include <string>

#include "engine/engine.h"

namespace slime {

class ScriptRunner {
public:
    using Screenshot = std::function<bool(const std::string& file, std::string& error)>;

    ScriptRunner(Engine& engine, int fps, Screenshot screenshot = {})
        : engine_(engine), frame_(1.f / fps), screenshot_(std::move(screenshot)) {}

    // Runs every line; returns the exit code (0, or 2 for a bad line).
    int Run(std::istream& script, std::ostream& out, std::ostream& err);
    // One line; false with `error` set when it is bad. Sets `quit` on "quit".
    bool RunLine(const std::string& line, std::ostream& out, std::string& error, bool& quit);

    void Frames(long long n);
    void GameSeconds(double seconds);

private:
    bool Tap(const std::string& path, std::string& error);
    Vec2 FromReference(float x, float y) const;

    Engine& engine_;
    float frame_;
    Screenshot screenshot_;
};

}  // namespace slime
