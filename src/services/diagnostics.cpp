/*
 * Sends each line to the innermost living capture, or to std::clog when there is none.
 */
#include "services/diagnostics.h"

#include <iostream>

namespace slime {

namespace {
ScopedDiagnostics* g_capture = nullptr;
}

void WriteDiagnostic(std::string_view line) {
    if (g_capture) {
        g_capture->lines_.emplace_back(line);
        return;
    }
    std::clog << line << '\n';
}

// Captures nest: each remembers the one before and puts it back, so they must end in reverse
// order.
ScopedDiagnostics::ScopedDiagnostics() : previous_(g_capture) { g_capture = this; }
ScopedDiagnostics::~ScopedDiagnostics() { g_capture = previous_; }

bool ScopedDiagnostics::Contains(std::string_view part) const {
    for (const std::string& line : lines_)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

}  // namespace slime
