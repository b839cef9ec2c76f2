// Our reader and writer against .NET's own BinaryFormatter (Mono), through the
// C# harness built next to this test: each side reads what the other wrote
// and finds the same tree, field for field, and our bytes equal its bytes.

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "game/save/get_save_data.h"
#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_json.h"
#include "game/save/save_trees.h"

namespace slime {
namespace {

namespace fs = std::filesystem;

class InteropTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("slimemine-interop-" + std::to_string(::getpid()) + "-" + info->name());
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Path(const std::string& name) const { return dir_ / name; }

    static void WriteFile(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    static void WriteFile(const fs::path& p, const std::vector<uint8_t>& bytes) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }
    static std::string ReadText(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::vector<uint8_t> ReadBytes(const fs::path& p) {
        std::string s = ReadText(p);
        return {s.begin(), s.end()};
    }

    // Runs the harness; fails the test when it does not exit with 0.
    void Harness(const std::string& args) {
        std::string cmd = std::string("\"") + SLIMEMINE_MONO + "\" \"" + SLIMEMINE_HARNESS + "\" " + args +
                          " 2>\"" + Path("harness.err").string() + "\"";
        int rc = std::system(cmd.c_str());
        ASSERT_EQ(rc, 0) << cmd << "\n" << ReadText(Path("harness.err"));
    }

    // The tree as BinaryFormatter reads it from our file, in our JSON.
    std::string DotNetView(const std::vector<uint8_t>& ours) {
        WriteFile(Path("ours.dat"), ours);
        Harness("dump \"" + Path("ours.dat").string() + "\" >\"" + Path("view.json").string() + "\"");
        std::string error;
        auto tree = SaveDataFromJsonText(ReadText(Path("view.json")), &error);
        EXPECT_TRUE(tree) << error;
        return tree ? SaveDataToJsonText(*tree) : "";
    }

    // The bytes that BinaryFormatter writes for the tree.
    std::vector<uint8_t> DotNetBytes(const SaveData& tree, const std::string& extra = "") {
        WriteFile(Path("tree.json"), SaveDataToJsonText(tree));
        Harness("write \"" + Path("tree.json").string() + "\" \"" + Path("theirs.dat").string() + "\" " + extra);
        return ReadBytes(Path("theirs.dat"));
    }

    fs::path dir_;
};

struct Case {
    const char* name;
    SaveData (*tree)();
    const char* emptied;  // lists the harness must fill and clear first
};

const Case kCases[] = {
    {"default", GetSaveData::ResetToDefault, ""},
    {"rich", test::RichTree, "managerStorage:3"},
    {"late game", test::LateGameTree, ""},
};

TEST_F(InteropTest, BinaryFormatterReadsOurFilesFieldForField) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SaveData tree = c.tree();
        EXPECT_EQ(DotNetView(WriteSaveData(tree)), SaveDataToJsonText(tree));
    }
}

TEST_F(InteropTest, WeReadWhatBinaryFormatterWrites) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SaveData tree = c.tree();
        std::string error;
        auto read = ReadSaveData(DotNetBytes(tree, c.emptied), &error);
        ASSERT_TRUE(read) << error;
        EXPECT_EQ(SaveDataToJsonText(*read), SaveDataToJsonText(tree));
    }
}

// Where the first difference lies, for a readable failure.
std::string FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    if (i == a.size() && i == b.size()) return "equal";
    std::ostringstream s;
    s << "sizes " << a.size() << " and " << b.size() << ", first difference at offset " << i;
    return s.str();
}

// A list that held elements and was emptied keeps its capacity, but how many
// changes it saw is not in a vector: its change counter is the one stored
// value we cannot reproduce. Everything else must be equal byte for byte.
void ExpectSameBytes(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& theirs, bool emptiedList) {
    if (!emptiedList) {
        EXPECT_EQ(FirstDifference(ours, theirs), "equal");
        return;
    }
    ASSERT_EQ(ours.size(), theirs.size());
    std::vector<size_t> differ;
    for (size_t i = 0; i < ours.size(); ++i)
        if (ours[i] != theirs[i]) differ.push_back(i);
    ASSERT_FALSE(differ.empty());
    size_t at = differ.front();
    EXPECT_LT(differ.back() - at, 4u) << "more than one stored value differs";
    ASSERT_GE(at, 4u);
    ASSERT_LE(at + 4, ours.size());
    int32_t size = -1, ourCounter = -1, theirCounter = -1;
    std::memcpy(&size, ours.data() + at - 4, 4);
    std::memcpy(&ourCounter, ours.data() + at, 4);
    std::memcpy(&theirCounter, theirs.data() + at, 4);
    EXPECT_EQ(size, 0);
    EXPECT_EQ(ourCounter, 0);
    EXPECT_EQ(theirCounter, 4);  // three additions and one clear
}

TEST_F(InteropTest, OurBytesEqualBinaryFormatterBytes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SaveData tree = c.tree();
        ExpectSameBytes(WriteSaveData(tree), DotNetBytes(tree, c.emptied), *c.emptied != 0);
    }
}

TEST_F(InteropTest, ReadingThenWritingBinaryFormatterFileKeepsItsBytes) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        auto theirs = DotNetBytes(c.tree(), c.emptied);
        auto read = ReadSaveData(theirs);
        ASSERT_TRUE(read);
        ExpectSameBytes(WriteSaveData(*read), theirs, *c.emptied != 0);
    }
}

}  // namespace
}  // namespace slime
