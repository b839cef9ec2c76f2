// The fourteen upgrade kinds on a save tree and a bare row, without the panel.

#include <gtest/gtest.h>

#include "../../engine/engine_fixture.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/ui/upgrade/base_type_upgrade_to_container.h"
#include "game/ui/upgrade/upgrade_container.h"

namespace slime {
namespace {

// Holds what an upgrade kind needs to run: a save with one default farm and a row of widgets with
// no panel around it. Tests start a kind on both, then read its texts from the row and its effect
// from the save.
struct UpgradeKinds : ::testing::Test, testing::EngineFixture {
    SaveData save = GetSaveData::ResetToDefault();
    UpgradeContainer* row = nullptr;

    UpgradeKinds() {
        save.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
        GameObject& object = engine.CreateObject("Row");
        auto text = [&](const char* name) { return object.AddChild(name).AddComponent<UIText>().Handle<UIText>(); };
        // The widgets are wired by hand here. Each handle the kinds write through must be set
        // before the first Start.
        auto& r = object.AddComponent<UpgradeContainer>();
        r._textDescription = text("Label");
        r._textCurrentProgressUpgrade = text("Current");
        r._textFutureProgressUpgrade = text("Increase");
        r._iconEffectBoost = object.AddChild("Icon").AddComponent<UIImage>().Handle<UIImage>();
        r._icon = object.AddChild("PerSecond").AddComponent<UIImage>().Handle<UIImage>();
        row = &r;
    }
    void Start(BaseTypeUpgradeToContainer& kind) {
        // Farm kinds also need to know which farm they raise, here the one at index 0. The others
        // take only the save, so the kind's real type decides which overload is called.
        if (auto* farm = dynamic_cast<BaseFarmUpdateToContainer*>(&kind))
            farm->StartUpgradeContainer(save, 0, *row);
        else
            kind.StartUpgradeContainer(save, *row);
    }
};

TEST_F(UpgradeKinds, NoLevelsChangeNothingAndPreviewNoIncrease) {
    for (TypeUpgrade area : {TypeUpgrade::Elevator, TypeUpgrade::Farm, TypeUpgrade::Storage}) {
        // Taken once for each area and compared after all its kinds have run, so a change to any
        // saved field shows up, not just the one a kind is meant to raise.
        std::vector<uint8_t> before = WriteSaveData(save);
        for (auto& kind : MakeUpgradeKinds(area)) {
            Start(*kind);
            kind->UpgradeContainerToCount(0);
            std::string shown = row->FutureText();
            // Both forms are accepted because some kinds show their increase per second and others
            // do not.
            EXPECT_TRUE(shown == "+0" || shown == "+0/s") << row->Description() << ": " << shown;
            kind->UpdateSave(0);
        }
        EXPECT_EQ(WriteSaveData(save), before) << TypeUpgradeName(area);
    }
}

TEST_F(UpgradeKinds, LabelsTextsAndTheEmptyIcon) {
    // The icon table of this test has no entries: every icon stays empty.
    BaseTypeUpgradeToContainer::SetUpgradeConfig(UpgradeConfig{});
    // The index is the kind's place in the list made for its area, so reordering that list breaks
    // these rows.
    struct Case {
        TypeUpgrade area;
        size_t index;
        const char* label;
        const char* current;
        const char* increase;
        bool perSecond;
    } cases[] = {
        {TypeUpgrade::Elevator, 1, "Load", "600/s", "+66/s", true},
        {TypeUpgrade::Elevator, 2, "Movement Speed", "8.0", "+0.02/s", true},
        {TypeUpgrade::Farm, 0, "Total Extraction", "3", "+0.28", false},
        {TypeUpgrade::Farm, 1, "Miners", "1", "+0", false},
        {TypeUpgrade::Farm, 2, "Walking Speed", "2.0", "+0", false},
        {TypeUpgrade::Storage, 0, "Total Extraction", "55.6", "+16.5", false},
        {TypeUpgrade::Storage, 4, "Walking Speed", "2.0/s", "+0.03/s", true},  // 0.0399999 cut, not rounded
    };
    for (const Case& c : cases) {
        auto kinds = MakeUpgradeKinds(c.area);
        // A new list for each case, while the row is shared: every Start has to overwrite all that
        // the kind before it left there.
        Start(*kinds.at(c.index));
        EXPECT_EQ(row->Description(), c.label);
        EXPECT_EQ(row->CurrentText(), c.current) << c.label;
        EXPECT_EQ(row->FutureText(), c.increase) << c.label;
        EXPECT_EQ(row->PerSecondShown(), c.perSecond) << c.label;
        EXPECT_EQ(row->IconSprite(), "") << c.label;
    }
}

TEST_F(UpgradeKinds, MilestonesFromLevelFortyFiveAndFromLevelOne) {
    struct Case {
        // The last figure is the number of miners added. A milestone counts when it lies above the
        // old level and not above the new one: 9 + 1 reaches 10 and adds one, while 10 + 1 starts
        // on it and adds none. 45 + 10 passes 50 and adds one.
        int level, n, miners;
    } cases[] = {{45, 10, 1}, {1, 400, 5}, {9, 1, 1}, {10, 1, 0}};
    for (auto c : cases) {
        FarmSaveData& farm = save.farmSaveDatas[0];
        farm.levelFarm = c.level;
        // Put back to one miner for each case, because all cases use the same farm record.
        farm.countFarmCharacter = 1;
        auto kinds = MakeUpgradeKinds(TypeUpgrade::Farm);
        // Kinds are started at the old level; UpdateSave then finds the raised level in the record
        // and gets the number of levels gained.
        for (auto& kind : kinds) Start(*kind);
        farm.levelFarm += c.n;  // the panel raises the level first
        for (auto& kind : kinds) kind->UpdateSave(c.n);
        EXPECT_EQ(farm.countFarmCharacter, 1 + c.miners) << c.level << "+" << c.n;
    }
}

TEST_F(UpgradeKinds, AFarmKindWhoseFarmHasGoneChangesNothing) {
    auto kinds = MakeUpgradeKinds(TypeUpgrade::Farm);
    // Started while the farm still exists, so each kind holds an index that points at nothing once
    // the list is cleared.
    for (auto& kind : kinds) Start(*kind);
    save.farmSaveDatas.clear();  // the reset key
    for (auto& kind : kinds) {
        kind->UpgradeContainerToCount(5);
        kind->UpdateSave(5);
    }
    // A kind must look its farm up again on each call and leave when it is not there; it must not
    // add a record in its place.
    EXPECT_TRUE(save.farmSaveDatas.empty());
}

}  // namespace
}  // namespace slime
