/*
 * Turns each JSON record into one line of text, holds the lines in memory and appends a whole
 * batch at once to each configured file, with a last flush on destruction.
 */
#include "services/analytics_call_log.h"

#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

namespace slime {

AnalyticsCallLog::AnalyticsCallLog(Settings settings)
    : settings_(std::move(settings)), warned_(settings_.files.size(), false) {
    if (settings_.batchLines == 0) settings_.batchLines = 1;
}

AnalyticsCallLog::~AnalyticsCallLog() { Flush(); }

void AnalyticsCallLog::Write(const nlohmann::json& line) {
    // Replace, never throw, on text that is not UTF-8: a log line must not stop the game.
    lines_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    if (lines_.size() >= settings_.batchLines) Flush();
}

void AnalyticsCallLog::Flush() {
    if (lines_.empty()) return;
    std::string batch;
    for (const std::string& line : lines_) batch.append(line).push_back('\n');
    // Emptied before the files are tried, so a batch that fails to write is dropped rather than
    // kept and grown.
    lines_.clear();
    for (size_t i = 0; i < settings_.files.size(); ++i) {
        std::ofstream out(settings_.files[i], std::ios::app | std::ios::binary);
        out << batch;
        out.flush();
        // One flag per file, so a failing file does not silence the warning for another.
        if (!out && !warned_[i]) {
            warned_[i] = true;
            std::cerr << "slimemine: cannot write the analytics log " << settings_.files[i] << std::endl;
        }
    }
    ++batches_;
}

}  // namespace slime
