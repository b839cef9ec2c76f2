/*
 * Raises values that lie below their floor in a loaded save tree, and separately counts the bytes
 * its big amounts take. MendSaveData hands its list of lines to a Mender, which returns at once
 * for a value in range and otherwise adds a line and overwrites the value in place. AmountBytes
 * only reads the tree. Both functions name their fields by hand, so a field added to the records
 * is neither mended nor counted until it is listed here.
 */
#include "game/save/mend_save_data.h"

#include <cmath>

#include "game/core/numbers/math_vuruz_izad.h"

namespace slime {

namespace {

// Holds a reference to the caller's list, which must outlive it. Each `where` text brings its own
// trailing space, because the field name is appended directly: "elevator " and "levelElevator"
// with value 0 give "elevator levelElevator 0 reads as 1".
class Mender {
public:
    explicit Mender(std::vector<std::string>& lines) : lines_(lines) {}

    void NotNegative(const std::string& where, const char* name, BigInteger& value) {
        if (value.Sign() >= 0) return;
        // Whole when it is short; a huge amount by its leading digits alone.
        std::string shown = value.FitsInt64() ? value.ToString() : MathVuruzIzad::ReturnProcessedNumber(value);
        lines_.push_back(where + name + " " + shown + " reads as 0");
        value = 0;
    }
    void NotNegative(const std::string& where, const char* name, float& value) {
        if (!(value < 0)) return;
        // The line is built before the value is overwritten, since it has to show the old number.
        lines_.push_back(where + name + " " + std::to_string(value) + " reads as 0");
        value = 0;
    }
    // A lower bound only: -3 becomes 1 with a floor of 1 and 0 with a floor of 0, while large
    // values pass unchanged.
    void AtLeast(const std::string& where, const char* name, int32_t& value, int32_t least) {
        if (value >= least) return;
        lines_.push_back(where + name + " " + std::to_string(value) + " reads as " + std::to_string(least));
        value = least;
    }

private:
    std::vector<std::string>& lines_;
};

// A template, so that it accepts whichever manager area has these two prices, whatever else that
// area holds.
template <class Area>
void MendManagerPrices(Mender& m, const std::string& where, Area& area) {
    m.NotNegative(where, "priceManager", area.priceManager);
    m.NotNegative(where, "priceManagerLast", area.priceManagerLast);
}

}  // namespace

// An empty result means that nothing was changed. Lines come in the order of the checks below, and
// a second run on the same tree adds none, because each mended value then equals its floor.
std::vector<std::string> MendSaveData(SaveData& d) {
    std::vector<std::string> lines;
    Mender m(lines);
    m.NotNegative("", "allGold", d.allGold);
    m.NotNegative("", "superCash", d.superCash);
    for (size_t i = 0; i < d.farmSaveDatas.size(); ++i) {
        FarmSaveData& f = d.farmSaveDatas[i];
        // Farms are counted from 1 in the lines, so index 0 is reported as "farm 1".
        const std::string where = "farm " + std::to_string(i + 1) + " ";
        m.AtLeast(where, "levelFarm", f.levelFarm, 1);
        m.AtLeast(where, "countFarmCharacter", f.countFarmCharacter, 0);
        m.NotNegative(where, "miningSpeed", f.miningSpeed);
        m.NotNegative(where, "workerCapacity", f.workerCapacity);
        m.NotNegative(where, "priceUpgradeFarm", f.priceUpgradeFarm);
        m.NotNegative(where, "farmGoldSecond", f.farmGoldSecond);
    }
    ElevatorSaveDate& e = d.elevatorSaveDate;
    m.AtLeast("elevator ", "levelElevator", e.levelElevator, 1);
    m.NotNegative("elevator ", "totalTransportation", e.totalTransportation);
    m.NotNegative("elevator ", "load", e.load);
    m.NotNegative("elevator ", "unloadingSpeedElevator", e.unloadingSpeedElevator);
    m.NotNegative("elevator ", "priceUpgradeElevator", e.priceUpgradeElevator);
    Storage& s = d.storage;
    m.AtLeast("storage ", "levelStorage", s.levelStorage, 1);
    m.AtLeast("storage ", "countTrolleys", s.countTrolleys, 0);
    m.NotNegative("storage ", "trolleyCargo", s.trolleyCargo);
    m.NotNegative("storage ", "speedLoading", s.speedLoading);
    m.NotNegative("storage ", "priceUpgradeStorage", s.priceUpgradeStorage);
    // This field is a float and picks the float overload; the elevator's field of the same name
    // picks the BigInteger one.
    m.NotNegative("storage ", "totalTransportation", s.totalTransportation);
    MendManagerPrices(m, "farm managers ", d.managerFarm);
    MendManagerPrices(m, "elevator managers ", d.managerElevator);
    MendManagerPrices(m, "storage managers ", d.managerStorage);
    m.NotNegative("barrier ", "priceBarrier", d.barrier.priceBarrier);
    m.NotNegative("barrier ", "defaulrPriceBarrier", d.barrier.defaulrPriceBarrier);
    BuyFarm& b = d.buyFarm;
    m.AtLeast("farm buying ", "countBuyFarm", b.countBuyFarm, 0);
    m.NotNegative("farm buying ", "priceGold", b.priceGold);
    m.NotNegative("farm buying ", "priceGoldLast", b.priceGoldLast);
    // The multipliers of the farm price: below 0 they make a price below 0.
    m.AtLeast("farm buying ", "minimalPriceGold", b.minimalPriceGold, 0);
    m.AtLeast("farm buying ", "maximalPriceGold", b.maximalPriceGold, 0);
    m.AtLeast("farm buying ", "percentSuperCash", b.percentSuperCash, 0);
    m.AtLeast("tutorial ", "stepTutor", d.tutorData.stepTutor, 0);
    return lines;
}

// Adds up the magnitude words of each amount and turns them into bytes once, at the end: amounts
// of 1, 1 and 2 words give 4 words, or 16 bytes.
size_t AmountBytes(const SaveData& d) {
    size_t words = 0;
    auto add = [&words](const BigInteger& v) { words += v.MagnitudeWordCount(); };
    add(d.allGold);
    add(d.superCash);
    for (const FarmSaveData& f : d.farmSaveDatas) {
        // The list holds pointers, so no amount is copied. All entries must be BigInteger members:
        // the address of a float or int field among them would not compile, because the list needs
        // one common type.
        for (const BigInteger* v : {&f.miningSpeed, &f.percentMiningSpeed, &f.workerCapacity, &f.percentWorkerCapacity,
                                    &f.priceUpgradeFarm, &f.farmGoldSecond})
            add(*v);
    }
    const ElevatorSaveDate& e = d.elevatorSaveDate;
    for (const BigInteger* v : {&e.totalTransportation, &e.load, &e.unloadingSpeedElevator,
                                &e.percentUnloadingSpeedElevator, &e.priceUpgradeElevator})
        add(*v);
    const Storage& s = d.storage;
    for (const BigInteger* v : {&s.trolleyCargo, &s.percentTrolleyCargo, &s.speedLoading, &s.percentSpeedLoading,
                                &s.priceUpgradeStorage})
        add(*v);
    // The remaining amounts sit in several small records and are gathered in one list. The
    // managers' nextCost fields and the price multipliers are not part of the sum.
    for (const BigInteger* v : {&d.managerFarm.priceManager, &d.managerFarm.priceManagerLast,
                                &d.managerElevator.priceManager, &d.managerElevator.priceManagerLast,
                                &d.managerStorage.priceManager, &d.managerStorage.priceManagerLast,
                                &d.barrier.priceBarrier, &d.barrier.defaulrPriceBarrier, &d.buyFarm.priceGold,
                                &d.buyFarm.priceGoldLast})
        add(*v);
    return words * 4;
}

}  // namespace slime
