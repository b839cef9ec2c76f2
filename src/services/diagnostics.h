#pragma once
// Diagnostic lines of the outside-service wrappers ("ads: no rewarded video
// available"), on the error stream. Tests catch them with ScopedDiagnostics.

#include <string>
#include <string_view>
#include <vector>

namespace slime {

void WriteDiagnostic(std::string_view line);

// Collects the lines written while it lives instead of printing them.
class ScopedDiagnostics {
public:
    ScopedDiagnostics();
    ~ScopedDiagnostics();
    ScopedDiagnostics(const ScopedDiagnostics&) = delete;
    ScopedDiagnostics& operator=(const ScopedDiagnostics&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(std::string_view part) const;

private:
    friend void WriteDiagnostic(std::string_view line);
    std::vector<std::string> lines_;
    ScopedDiagnostics* previous_;
};

}  // namespace slime
