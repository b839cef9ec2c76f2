#pragma once
// What a designer times: each farm, each barrier (reached, paid, open), the
// first manager and each milestone level of every area, read off the save
// record. The same tracker watches the simulator and a replayed script, so
// the two can be compared line by line.

#include <string>
#include <vector>

#include "game/save/save_records.h"

namespace slime::sim {

struct Milestone {
    std::string name;  // "farm 5", "barrier 1 reached", "elevator level 10", ...
    double time = 0;   // seconds since the game was first opened
};

class MilestoneTracker {
public:
    // Looks at the record; adds what was reached since the last look.
    void Check(const SaveData& save, double time);

    const std::vector<Milestone>& milestones() const { return milestones_; }
    // Farms, barrier payments, upgrade purchases and hires seen so far.
    long long purchases() const { return purchases_; }

private:
    void Add(std::string name, double time) { milestones_.push_back({std::move(name), time}); }
    void Levels(const std::string& area, int before, int now, double time);

    bool first_ = true;
    int farms_ = 0;
    int barrierReached_ = 0, barrierPaid_ = 0, barrierOpen_ = 0;
    size_t managers_ = 0;
    std::vector<int> farmLevels_;
    int elevatorLevel_ = 0, storageLevel_ = 0;
    long long purchases_ = 0;
    std::vector<Milestone> milestones_;
};

size_t HiredManagers(const SaveData& save);

}  // namespace slime::sim
