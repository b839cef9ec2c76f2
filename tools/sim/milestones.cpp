/*
 * Turns successive looks at the save record into a list of timed milestones and a count of
 * purchases. The first look only stores a baseline; later ones compare the record with the stored
 * high-water marks and levels, then move those forward. Nothing is seen between looks, so an event
 * gets the time of the look that finds it, and several can share one time.
 */
#include "sim/milestones.h"

#include <algorithm>
#include <array>

namespace slime::sim {

namespace {
constexpr std::array<int, 5> kMilestoneLevels{10, 50, 100, 200, 400};
constexpr int kFarmsPerBarrier = 5;
}  // namespace

size_t HiredManagers(const SaveData& save) {
    return save.managerFarm.managers.size() + save.managerElevator.managers.size() +
           save.managerStorage.managers.size();
}

// Any change of level counts as one purchase, however many levels it spans, while each milestone
// level crossed gets its own entry: 1 to 12 adds "level 10" once, and 40 to 120 adds 50 and 100.
void MilestoneTracker::Levels(const std::string& area, int before, int now, double time) {
    if (now == before) return;
    ++purchases_;
    for (int level : kMilestoneLevels)
        if (before < level && now >= level) Add(area + " level " + std::to_string(level), time);
}

void MilestoneTracker::Check(const SaveData& save, double time) {
    // Barrier K stands after farm 5K: reached when that farm is bought, paid,
    // then open once its wait is over (or a further farm shows it was).
    int farms = static_cast<int>(save.farmSaveDatas.size());
    int k = farms / kFarmsPerBarrier;
    bool atBarrier = farms % kFarmsPerBarrier == 0;
    const Barrier& b = save.barrier;
    // With 5 farms k is 1, and barrier 1 counts as paid only once a flag is set; with 6 it counts
    // regardless of the flags. With no farms k - 1 would be -1, hence the floor at 0.
    int paid = std::max(0, atBarrier && !(b.isUnlocked || b.isComplete) ? k - 1 : k);
    int open = std::max(0, atBarrier && !b.isComplete ? k - 1 : k);
    size_t managers = HiredManagers(save);

    if (first_) {  // the record the run starts from is the baseline
        farms_ = farms;
        barrierReached_ = k, barrierPaid_ = paid, barrierOpen_ = open;
        managers_ = managers;
        for (const FarmSaveData& f : save.farmSaveDatas) farmLevels_.push_back(f.levelFarm);
        elevatorLevel_ = save.elevatorSaveDate.levelElevator;
        storageLevel_ = save.storage.levelStorage;
        first_ = false;
        return;
    }

    for (int i = farms_ + 1; i <= farms; ++i, ++purchases_) Add("farm " + std::to_string(i), time);
    farms_ = std::max(farms_, farms);
    for (int i = barrierReached_ + 1; i <= k; ++i) Add("barrier " + std::to_string(i) + " reached", time);
    barrierReached_ = std::max(barrierReached_, k);
    for (int i = barrierPaid_ + 1; i <= paid; ++i, ++purchases_) Add("barrier " + std::to_string(i) + " paid", time);
    barrierPaid_ = std::max(barrierPaid_, paid);
    for (int i = barrierOpen_ + 1; i <= open; ++i) Add("barrier " + std::to_string(i) + " open", time);
    barrierOpen_ = std::max(barrierOpen_, open);

    if (managers > 0 && managers_ == 0) Add("first manager", time);
    // The counts are unsigned, so the comparison must come first: a drop would wrap round to a
    // huge difference.
    if (managers > managers_) purchases_ += static_cast<long long>(managers - managers_);
    managers_ = std::max(managers_, managers);

    // New farms enter at level 1, so buying one is not also counted as an upgrade.
    farmLevels_.resize(save.farmSaveDatas.size(), 1);
    for (size_t i = 0; i < save.farmSaveDatas.size(); ++i) {
        int level = save.farmSaveDatas[i].levelFarm;
        Levels("farm " + std::to_string(i + 1), farmLevels_[i], level, time);
        farmLevels_[i] = level;
    }
    Levels("elevator", elevatorLevel_, save.elevatorSaveDate.levelElevator, time);
    Levels("storage", storageLevel_, save.storage.levelStorage, time);
    elevatorLevel_ = save.elevatorSaveDate.levelElevator;
    storageLevel_ = save.storage.levelStorage;
}

}  // namespace slime::sim
