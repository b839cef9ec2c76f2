#pragma once
// Where the desktop analytics stand-ins write down their calls: one JSON line
// per SDK call, to analytics.log in the data folder and, when asked, to a
// second file. Lines wait in memory and go out in batches (when a batch is
// full, at Flush(): each few seconds, at pause and at exit), so a frame with
// many events writes no file for each. A file that cannot be written costs a
// line on the error stream once and nothing else.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace slime {

class AnalyticsCallLog {
public:
    struct Settings {
        std::vector<std::string> files;
        size_t batchLines = 64;
    };
    explicit AnalyticsCallLog(Settings settings);
    ~AnalyticsCallLog();
    AnalyticsCallLog(const AnalyticsCallLog&) = delete;
    AnalyticsCallLog& operator=(const AnalyticsCallLog&) = delete;

    void Write(const nlohmann::json& line);
    void Flush();

    size_t waiting() const { return lines_.size(); }
    size_t batchesWritten() const { return batches_; }

private:
    Settings settings_;
    std::vector<std::string> lines_;
    std::vector<bool> warned_;
    size_t batches_ = 0;
};

}  // namespace slime
