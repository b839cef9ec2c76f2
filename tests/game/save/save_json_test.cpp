// The JSON form of the save tree that the save tool reads and writes.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "game/save/get_save_data.h"
#include "game/save/save_json.h"
#include "game/save/save_trees.h"

namespace slime {
namespace {

// Checks that a save tree survives the way to JSON and back, both as a JSON value (SaveDataToJson,
// SaveDataFromJson) and as text (SaveDataToJsonText, SaveDataFromJsonText). The tests take the
// default tree or one of the shared test trees, turn it into JSON, in some cases edit that JSON,
// and read it back. The readers return an empty optional on a fault and put one message into the
// error string. Many expected values are the ones RichTree sets, so a change there has to be
// matched here.
TEST(SaveJsonTest, TreesReadBackFromTheirJson) {
    for (const SaveData& tree : {GetSaveData::ResetToDefault(), test::RichTree(), test::LateGameTree()}) {
        std::string text = SaveDataToJsonText(tree);
        std::string error;
        auto back = SaveDataFromJsonText(text, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(SaveDataToJsonText(*back), text);
    }
}

// Iteration compares the order as well as the set of keys, so adding, renaming or moving a
// top-level field needs the same change in this list. Spellings such as elevatorSaveDate are part
// of the format.
TEST(SaveJsonTest, KeysAreTheFieldNamesInDeclarationOrder) {
    auto j = SaveDataToJson(GetSaveData::ResetToDefault());
    std::vector<std::string> keys;
    for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"notADS", "version", "allGold", "superCash", "elevatorSaveDate",
                                              "managerElevator", "farmSaveDatas", "managerFarm", "storage",
                                              "managerStorage", "barrier", "buyFarm", "dateTimeDisableApllication",
                                              "tutorData"}));
}

TEST(SaveJsonTest, ValuesHaveTheirShapes) {
    SaveData d = test::RichTree();
    auto j = SaveDataToJson(d);
    // Amounts are strings because no JSON number type holds 10^1205 exactly; Pow10(1205) is a 1
    // followed by 1205 zeros.
    EXPECT_EQ(j["allGold"], "1" + std::string(1205, '0'));
    EXPECT_EQ(j["superCash"], "-1" + std::string(40, '0'));
    // dump() compares the printed digits, not the value. The same float widened to a double would
    // print as 3.4028234663852886e+38, so this pins the shortest form that still gives the float
    // back.
    EXPECT_EQ(j["storage"]["totalTransportation"].dump(), "3.4028235e+38");
    EXPECT_EQ(j["storage"]["percentTotalTransportation"].dump(), "0.298");
    EXPECT_EQ(j["elevatorSaveDate"]["percentTimeMoveElevator"].dump(), "1e-45");
    // Compared as text because -0.0 == 0.0 holds for numbers and would hide a lost sign.
    EXPECT_EQ(j["elevatorSaveDate"]["speedMoveElevator"].dump(), "-0.0");
    // JSON has no number for infinity, so it is written as a string.
    EXPECT_EQ(j["elevatorSaveDate"]["speedFillingElevator"], "Infinity");
    EXPECT_EQ(j["elevatorSaveDate"]["defaultSpedMoveElevator"].dump(), "15");
    EXPECT_EQ(j["farmSaveDatas"][2]["typeFarm"], "Portal_5");
    // RichTree gives farm 4 the type 42, which has no member and so no name: the bare number is
    // written. Farm 2 has type 2 * 2 = 4, which does have a name.
    EXPECT_EQ(j["farmSaveDatas"][4]["typeFarm"], 42);
    EXPECT_EQ(j["managerFarm"]["managers"][2]["typeContainerManager"], "Executive");
    EXPECT_EQ(j["managerFarm"]["managers"][3]["nameFactorEffect"], nullptr);
    EXPECT_EQ(j["managerFarm"]["managers"][1]["dateTimeStartActivateEffect"].dump(),
              R"({"ticks":637000000000000001,"kind":"Utc"})");
    EXPECT_EQ(j["dateTimeDisableApllication"]["kind"], "Local");
    EXPECT_EQ(j["managerStorage"]["managers"].dump(), "[]");
}

TEST(SaveJsonTest, FloatsReadBackToTheSameSinglePrecisionBits) {
    // The edge values include the smallest subnormal, the largest finite float, the smallest
    // normal one, and 2^24 + 1, which a float cannot hold and the compiler has already rounded to
    // 16777216.
    for (float f : {55.6f, 0.0037f, 1.0e-45f, 3.4028235e38f, -0.0f, 0.1f, 16777217.0f, 1.17549435e-38f}) {
        SaveData d = GetSaveData::ResetToDefault();
        d.storage.totalTransportation = f;
        auto back = SaveDataFromJsonText(SaveDataToJsonText(d));
        ASSERT_TRUE(back);
        uint32_t a, b;
        // The bits are compared since == takes -0 and 0 as equal; memcpy reads them without
        // breaking the aliasing rules.
        std::memcpy(&a, &f, 4);
        std::memcpy(&b, &back->storage.totalTransportation, 4);
        EXPECT_EQ(a, b) << f;
    }
}

TEST(SaveJsonTest, AFaultNamesItsJsonPath) {
    struct Case {
        const char* pointer;
        nlohmann::ordered_json value;
        const char* message;
    };
    // Neighbouring cases tell similar faults apart: 1.5 is no integer at all, while 2147483648 is
    // one but lies one past the int32 maximum. In the same way "fast" is no number, while 1e39 is
    // one above the largest float, about 3.4e38.
    const Case cases[] = {
        {"/farmSaveDatas/2/levelFarm", 1.5, "/farmSaveDatas/2/levelFarm: expected an integer"},
        {"/farmSaveDatas/2/levelFarm", 2147483648LL, "/farmSaveDatas/2/levelFarm: expected an integer in the int32 range"},
        {"/version", "4", "/version: expected an integer"},
        {"/notADS", 0, "/notADS: expected true or false"},
        {"/allGold", 110, "/allGold: expected an amount as a string of decimal digits"},
        {"/allGold", "1e5", "/allGold: expected an amount as a string of decimal digits"},
        {"/storage/speedMoveTrolley", "fast", "/storage/speedMoveTrolley: expected a number"},
        {"/storage/speedMoveTrolley", 1e39, "/storage/speedMoveTrolley: expected a number in the single-precision range"},
        {"/managerFarm/managers/0/nameManager", 5, "/managerFarm/managers/0/nameManager: expected a string or null"},
        {"/managerFarm/managers/0/typeContainerManager", "Boss",
         "/managerFarm/managers/0/typeContainerManager: expected one of Junior, Senior, Executive, Super or an integer"},
        {"/dateTimeDisableApllication/kind", "Mars",
         "/dateTimeDisableApllication/kind: expected \"Unspecified\", \"Utc\" or \"Local\""},
        {"/dateTimeDisableApllication/ticks", -1,
         "/dateTimeDisableApllication/ticks: expected an integer from 0 to 2^62 - 1"},
        {"/managerStorage/managers", nullptr, "/managerStorage/managers: expected an array"},
        {"/tutorData/extra", 1, "/tutorData/extra: unknown field"},
        {"/barrier", nlohmann::ordered_json::array(), "/barrier: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pointer);
        // A fresh tree for each case keeps one fault from showing up in the next. RichTree is used
        // because the pointers need a farm 2 and a farm manager 0.
        auto j = SaveDataToJson(test::RichTree());
        // Assigning through a pointer replaces a value that is there and adds a key that is not,
        // which is how /tutorData/extra becomes an unknown field.
        j[nlohmann::ordered_json::json_pointer(c.pointer)] = c.value;
        std::string error;
        EXPECT_FALSE(SaveDataFromJson(j, &error));
        EXPECT_EQ(error, c.message);
    }
    auto j = SaveDataToJson(GetSaveData::ResetToDefault());
    // A missing field stands apart from the table because assignment cannot remove a key.
    j.erase("buyFarm");
    std::string error;
    EXPECT_FALSE(SaveDataFromJson(j, &error));
    EXPECT_EQ(error, "/buyFarm: missing field");
}

// Other JSON writers print a float's -0 as the integer -0: it keeps its sign,
// an integer field reads it as 0, and text that only looks like it stays.
TEST(SaveJsonTest, AnIntegerMinusZeroKeepsTheSignOfAFloat) {
    SaveData d = test::RichTree();
    d.managerFarm.managers[0].nameManager = "-0";
    auto j = SaveDataToJson(d);
    // The tokens go into the text as written here. "1E-0" ends in the same two characters but
    // means 1 * 10^0 = 1, so a reader that looks for "-0" inside a number would get it wrong.
    const std::pair<const char*, const char*> raw[] = {
        {"/elevatorSaveDate/speedMoveElevator", "-0"},
        {"/storage/speedMoveTrolley", "-0"},
        {"/storage/totalTransportation", "1E-0"},
        {"/farmSaveDatas/0/levelFarm", "-0"},
        {"/managerFarm/managers/0/typeContainerManager", "-0"},
        {"/dateTimeDisableApllication/ticks", "-0"},
    };
    // A JSON integer value cannot carry a minus zero, so a unique marker string holds each place
    // until the text is edited.
    for (auto& [pointer, token] : raw) j[nlohmann::ordered_json::json_pointer(pointer)] = std::string("@") + pointer;
    std::string text = j.dump(2);
    for (auto& [pointer, token] : raw) {
        // The quotes belong to the marker, so replacing it leaves a bare number and not a string.
        std::string marker = std::string("\"@") + pointer + "\"";
        text.replace(text.find(marker), marker.size(), token);
    }
    std::string error;
    auto back = SaveDataFromJsonText(text, &error);
    ASSERT_TRUE(back) << error;
    // Both halves are needed: -0 == 0 is true, so the sign has to be asked for separately.
    EXPECT_TRUE(back->elevatorSaveDate.speedMoveElevator == 0 && std::signbit(back->elevatorSaveDate.speedMoveElevator));
    EXPECT_TRUE(back->storage.speedMoveTrolley == 0 && std::signbit(back->storage.speedMoveTrolley));
    EXPECT_EQ(back->storage.totalTransportation, 1.0f);
    EXPECT_EQ(back->farmSaveDatas[0].levelFarm, 0);
    EXPECT_EQ(back->managerFarm.managers[0].typeContainerManager, TypeContainerManager::Junior);
    EXPECT_EQ(back->managerFarm.managers[0].nameManager, "-0");
    EXPECT_EQ(back->dateTimeDisableApllication.ticks, 0);
    // A plain 0 stays +0.
    const std::string minus = "\"speedMoveTrolley\": -0";
    // The search text has one space after the colon because dump(2) writes it that way.
    text.replace(text.find(minus), minus.size(), "\"speedMoveTrolley\": 0");
    back = SaveDataFromJsonText(text, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_FALSE(std::signbit(back->storage.speedMoveTrolley));
}

TEST(SaveJsonTest, BadJsonTextIsOneMessage) {
    std::string error;
    // The text ends inside the word true, so the parser fails before any field is looked at.
    EXPECT_FALSE(SaveDataFromJsonText("{\"notADS\": tru", &error));
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // byte number and the parser's own words free.
    EXPECT_EQ(error.rfind("/: bad JSON at byte", 0), 0u) << error;
}

}  // namespace
}  // namespace slime
