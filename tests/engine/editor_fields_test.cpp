/*
 * Writes small JSON texts to a temporary folder, loads them back through Resources, and checks how
 * a struct's named fields take their values from the result. Digger lists its fields once in
 * EditorFields, and both readers under test go through that list: ReadEditorFields fills an object
 * straight from a node, while EditorValues reads the node first and is then applied to objects.
 * The fixture makes the folder before each test and removes it after.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/editor_fields.h"
#include "engine/resources.h"

namespace slime {
namespace {

// A stand-in for a component: every kind of field, two with rules.
struct Digger {
    // The defaults differ from the values the tests read in, so a field that was wrongly skipped
    // or wrongly written shows up.
    float _timeDig = 4;
    int _count = 2;
    bool _loud = false;
    std::string _name = "digger";
    Vec2 _size{1, 1};
    Vec3 _turn{0, 180, 0};
    Color _tint = Color::White();
    template <class V>
    void EditorFields(V& v) {
        // The string is the JSON key and must match it exactly, underscore included. The optional
        // third argument is a rule checked on top of the type: here 0 is a number, yet kSeconds
        // turns it down.
        v("_timeDig", _timeDig, kSeconds);
        v("_count", _count, kAtLeastOne);
        v("_loud", _loud);
        v("_name", _name);
        v("_size", _size);
        v("_turn", _turn);
        v("_tint", _tint);
    }
};

struct EditorFieldsTest : ::testing::Test {
    // The test's name is part of the folder's name, so that tests run side by side do not
    // overwrite each other's digger.json.
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("slimemine-fields-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Resources> resources;
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    DataNode Data(const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the load below.
        std::ofstream(dir / "digger.json") << text;
        resources = std::make_unique<Resources>(dir.string());  // a fresh one: files are read once
        return resources->Load("digger");
    }
    // Gives the message of a DataError, or "ok" when nothing was thrown. An exception of another
    // type passes through and fails the test.
    std::string Error(const std::function<void()>& f) {
        try {
            f();
        } catch (const DataError& e) {
            return e.what();
        }
        return "ok";
    }
};

TEST_F(EditorFieldsTest, ReadsTheKeysThatAreThereAndKeepsTheDefaultsOfTheRest) {
    DataNode data = Data(R"({"digger": {"_timeDig": 1.5, "_loud": true, "_size": [2, 3],
                                         "_tint": "#ff000080", "timeDig": 9}})");
    Digger d;
    ReadEditorFields(d, data["digger"]);
    EXPECT_FLOAT_EQ(d._timeDig, 1.5f);
    EXPECT_TRUE(d._loud);
    EXPECT_EQ(d._size, (Vec2{2, 3}));
    // The last two digits are the alpha: hex 80 is 128, so about 0.502.
    EXPECT_NEAR(d._tint.a, 128 / 255.f, 1e-6);
    // absent (a key spelled without the underscore is not the field's)
    EXPECT_EQ(d._count, 2);
    EXPECT_EQ(d._name, "digger");
    EXPECT_EQ(d._turn, (Vec3{0, 180, 0}));
}

TEST_F(EditorFieldsTest, ABadValueNamesTheFileAndTheKey) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"_timeDig": "slow"})", "assets/digger.json: /_timeDig: expected a number"},
        {R"({"_timeDig": 0})", "assets/digger.json: /_timeDig: expected a number of seconds above 0"},
        {R"({"_count": 0})", "assets/digger.json: /_count: expected a whole number of at least 1"},
        {R"({"_count": 1.5})", "assets/digger.json: /_count: expected an integer"},
        {R"({"_loud": 1})", "assets/digger.json: /_loud: expected true or false"},
        {R"({"_turn": [1]})", "assets/digger.json: /_turn: expected [x, y] or [x, y, z]"},
        {R"({"_tint": "red"})", "assets/digger.json: /_tint: expected a colour \"#rrggbb\" or \"#rrggbbaa\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The fields sit at the top of this document, so the expected paths start at the key
        // itself, with no "/digger" before it.
        DataNode data = Data(c.json);
        Digger d;
        EXPECT_EQ(Error([&] { ReadEditorFields(d, data); }), c.message);
        // and read once for a template, the build stops the same way
        EXPECT_EQ(Error([&] { EditorValues<Digger>{data}; }), c.message);
    }
}

TEST_F(EditorFieldsTest, ATemplateReadsOnceAndGivesEveryCopyTheValues) {
    EditorValues<Digger> values(Data(R"({"_count": 5, "_name": "big", "_turn": [0, 90, 0]})"));
    for (int copy = 0; copy < 2; ++copy) {
        Digger d;
        values.ApplyTo(d);
        EXPECT_EQ(d._count, 5);
        EXPECT_EQ(d._name, "big");
        EXPECT_EQ(d._turn, (Vec3{0, 90, 0}));
        EXPECT_FLOAT_EQ(d._timeDig, 4);
    }
    Digger untouched;
    untouched._count = 7;
    // Built from no data, the values hold nothing to apply, so even a field changed by hand stays
    // as it was.
    EditorValues<Digger>{}.ApplyTo(untouched);
    EXPECT_EQ(untouched._count, 7);
}

}  // namespace
}  // namespace slime
