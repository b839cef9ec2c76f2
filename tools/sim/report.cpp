/*
 * Writes the results of simulated runs to a folder: a table of samples and a replayable script for
 * each run, then tables and charts that set the runs side by side. Milestones are matched between
 * runs by name, so the names the tracker builds serve as row keys and are also parsed again for
 * the farm chart. Output streams are flushed before they are checked, and the first file that
 * fails ends the work with its path in the error. The folder must already exist, as nothing here
 * creates it.
 */
#include "sim/report.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>

#include "sim/plot.h"

namespace slime::sim {

namespace fs = std::filesystem;

std::string Clock(double seconds) {
    // Rounding before the split keeps the parts consistent: 59.6 s becomes 0:01:00, not 0:00:60.
    // Hours are not wrapped into days, so 90000 s gives 25:00:00.
    long long s = std::llround(seconds);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return buf;
}

double Log10(const BigInteger& amount) {
    if (amount.Sign() <= 0) return -std::numeric_limits<double>::infinity();
    double d = amount.ToDouble();
    if (std::isfinite(d)) return std::log10(d);
    std::string digits = amount.ToString();
    // For amounts whose double is not finite, the leading digits are read as a fraction and the
    // digit count is the exponent. A 400-digit number starting with 25 gives log10(0.25) + 400,
    // about 399.4. Seventeen digits are as many as a double can make use of.
    return std::log10(std::stod("0." + digits.substr(0, 17))) + double(digits.size());
}

double TimeTo(const RunResult& run, const std::string& milestone) {
    for (const Milestone& m : run.milestones)
        if (m.name == milestone) return m.time;
    return -1;
}

namespace {

std::string FileName(const RunResult& run) {
    return run.settings.file.empty() ? run.settings.label : run.settings.file;
}

// A label with a comma or a quote goes in quotes, its quotes doubled.
std::string CsvField(const std::string& text) {
    // A plain label passes through unchanged; a,"b" becomes "a,""b""".
    if (text.find_first_of(",\"") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char ch : text) quoted += ch == '"' ? std::string("\"\"") : std::string(1, ch);
    return quoted + "\"";
}

bool Fail(std::string& error, const fs::path& file) {
    error = "cannot write " + file.string();
    return false;
}

}  // namespace

bool WriteRunFiles(const std::string& dir, const RunResult& run, std::string& error) {
    fs::path csv = fs::path(dir) / (FileName(run) + ".csv");
    std::ofstream out(csv);
    out << "time_s,gold,income_per_s,farms,farm_levels,elevator_level,storage_level,managers,taps,purchases,wall_s\n";
    for (const Sample& s : run.samples) {
        char wall[32];
        std::snprintf(wall, sizeof wall, "%.3f", s.wallSeconds);
        out << std::llround(s.time) << ',' << s.gold << ',' << s.rate << ',' << s.farms << ',' << s.farmLevels << ','
            << s.elevatorLevel << ',' << s.storageLevel << ',' << s.managers << ',' << s.taps << ',' << s.purchases
            << ',' << wall << '\n';
    }
    // Small writes can sit in the buffer, so only the flush shows whether they reached the file;
    // it also fails when the file never opened.
    if (!out.flush()) return Fail(error, csv);
    fs::path script = fs::path(dir) / (FileName(run) + ".script");
    std::ofstream s(script);
    // The leading # keeps this line apart from the script's commands; run.script itself does not
    // contain it.
    s << "# " << run.settings.bot << " bot, seed " << run.settings.seed << ", " << run.settings.hours
      << " h; replay from the same start with slimemine --headless --seed " << run.settings.seed << " --script FILE\n";
    s << run.script;
    if (!s.flush()) return Fail(error, script);
    return true;
}

bool WriteComparison(const std::string& dir, const std::vector<RunResult>& runs, std::string& error) {
    // Milestones in the order they first come, run by run.
    std::vector<std::string> names;
    std::map<std::string, bool> seen;
    for (const RunResult& r : runs)
        for (const Milestone& m : r.milestones)
            if (!seen[m.name]) seen[m.name] = true, names.push_back(m.name);

    fs::path csv = fs::path(dir) / "milestones.csv", md = fs::path(dir) / "milestones.md";
    std::ofstream c(csv), m(md);
    c << "milestone";
    m << "| milestone |";
    for (const RunResult& r : runs) c << ',' << CsvField(r.settings.label), m << ' ' << r.settings.label << " |";
    c << '\n';
    m << "\n|---|";
    for (size_t i = 0; i < runs.size(); ++i) m << "---:|";
    m << '\n';
    for (const std::string& name : names) {
        c << name;
        m << "| " << name << " |";
        for (const RunResult& r : runs) {
            double t = TimeTo(r, name);
            c << ',';
            // A milestone the run did not reach leaves an empty cell, so the columns still line
            // up. The test includes 0 because a milestone may come at the very start.
            if (t >= 0) c << std::llround(t);
            m << ' ' << (t >= 0 ? Clock(t) : "—") << " |";
        }
        c << '\n';
        m << '\n';
    }
    if (!c.flush()) return Fail(error, csv);
    if (!m.flush()) return Fail(error, md);

    double span = 0;
    for (const RunResult& r : runs) span = std::max(span, r.settings.hours);
    // The longest run picks the unit for all charts: up to 3 hours the axes are in minutes, beyond
    // that in hours.
    bool minutes = span <= 3;
    double unit = minutes ? 60 : 3600;
    std::string timeLabel = minutes ? "game time (minutes)" : span >= 72 ? "game time (hours, ticks a day apart)" : "game time (hours)";

    Chart gold{"Gold", timeLabel, "gold (log scale)", true, {}};
    Chart rate{"Income rate", timeLabel, "gold per second (log scale)", true, {}};
    Chart farms{"Time to each farm", "farm", minutes ? "game time reached (minutes)" : "game time reached (hours)",
                false, {}};
    for (const RunResult& r : runs) {
        Series g{r.settings.label, {}}, i{r.settings.label, {}}, f{r.settings.label, {}, true};
        for (const Sample& s : r.samples) {
            // An amount of zero becomes minus infinity here, which the chart shows as a gap in the
            // line.
            g.points.push_back({s.time / unit, Log10(s.gold)});
            i.points.push_back({s.time / unit, Log10(s.rate)});
        }
        for (const Milestone& ms : r.milestones)
            if (ms.name.rfind("farm ", 0) == 0 && ms.name.find(" level ") == std::string::npos)
                f.points.push_back({std::stod(ms.name.substr(5)), ms.time / unit});
        gold.series.push_back(std::move(g));
        rate.series.push_back(std::move(i));
        farms.series.push_back(std::move(f));
    }
    // The axis runs to the longest run's planned length, so a two-hour comparison ends at 120
    // minutes whatever the last sample's time.
    gold.xMax = rate.xMax = span * 3600 / unit;
    if (span >= 72) gold.xStep = rate.xStep = 24;  // days
    farms.wholeX = true;
    for (const Series& s : farms.series)
        if (!s.points.empty()) farms.xMax = std::max(farms.xMax, s.points.back().first + 1);
    fs::path goldPng = fs::path(dir) / "gold.png", farmsPng = fs::path(dir) / "farms.png";
    if (!WriteChartsPng(goldPng.string(), {gold, rate})) return Fail(error, goldPng);
    if (!WriteChartsPng(farmsPng.string(), {farms})) return Fail(error, farmsPng);
    return true;
}

}  // namespace slime::sim
