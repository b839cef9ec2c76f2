#pragma once
// What a run leaves in the output folder:
//   LABEL.csv          the figures over time
//   LABEL.script       the bot's taps as a headless script
//   milestones.csv     game seconds to each milestone, one column per run
//   milestones.md      the same, as h:mm:ss
//   gold.png           gold and income rate, log scale, against time
//   farms.png          game time to each farm
//   game.log           the game's own diagnostic lines

#include <string>
#include <vector>

#include "sim/simulation.h"

namespace slime::sim {

bool WriteRunFiles(const std::string& dir, const RunResult& run, std::string& error);
bool WriteComparison(const std::string& dir, const std::vector<RunResult>& runs, std::string& error);

// "1:02:03" for 3723 s.
std::string Clock(double seconds);
// log10 of an amount (any size); minus infinity for 0 and below.
double Log10(const BigInteger& amount);
// Game seconds to the milestone, or a negative number when it was not reached.
double TimeTo(const RunResult& run, const std::string& milestone);

}  // namespace slime::sim
