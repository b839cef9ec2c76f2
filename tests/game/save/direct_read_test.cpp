// The direct road from the bytes to the save tree must decide exactly as the
// generic graph does: the same tree for every file both accept, and a refusal
// (with the generic road's message) for every file the graph refuses. Checked
// on written trees and on every single-byte change and every cut of a file.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/save/get_save_data.h"
#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_json.h"
#include "game/save/save_trees.h"

namespace slime {
namespace {

// Both roads on the same bytes: both refuse with the same message, or both
// give trees that write back to the same bytes.
void ExpectSameRead(const std::vector<uint8_t>& bytes, const std::string& label) {
    std::string viaDirect, viaGraph;
    auto direct = ReadSaveData(bytes, &viaDirect);
    auto graph = ReadSaveDataThroughGraph(bytes, &viaGraph);
    ASSERT_EQ(direct.has_value(), graph.has_value()) << label << ": " << viaGraph;
    if (direct) {
        ASSERT_EQ(WriteSaveData(*direct), WriteSaveData(*graph)) << label;
        ASSERT_EQ(SaveDataToJsonText(*direct), SaveDataToJsonText(*graph)) << label;
    } else {
        ASSERT_EQ(viaDirect, viaGraph) << label;
    }
}

SaveData SmallTree() {
    SaveData d = test::RichTree();
    d.farmSaveDatas.resize(2);
    return d;
}

TEST(DirectReadTest, WrittenTreesReadTheSameBothWays) {
    for (const SaveData& tree : {GetSaveData::ResetToDefault(), test::RichTree(), test::LateGameTree()}) {
        auto bytes = WriteSaveData(tree);
        ExpectSameRead(bytes, "as written");
        EXPECT_EQ(WriteSaveData(*ReadSaveData(bytes)), bytes);
    }
}

TEST(DirectReadTest, EveryChangedByteReadsTheSameBothWays) {
    const auto bytes = WriteSaveData(SmallTree());
    // A value that is rarely right where it lands, one that often is (a small
    // count or id), and flipped high bits.
    for (uint8_t change : {uint8_t{0xff}, uint8_t{0x01}, uint8_t{0x80}}) {
        for (size_t at = 0; at < bytes.size(); ++at) {
            auto changed = bytes;
            changed[at] = change == 0x80 ? static_cast<uint8_t>(changed[at] ^ 0x80) : change;
            ExpectSameRead(changed, "byte " + std::to_string(at) + " set to " + std::to_string(changed[at]));
        }
    }
}

TEST(DirectReadTest, EveryCutOfAFileReadsTheSameBothWays) {
    const auto bytes = WriteSaveData(SmallTree());
    for (size_t size = 0; size < bytes.size(); ++size) {
        ExpectSameRead(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size)),
                       "cut to " + std::to_string(size));
    }
}

// Files our writer never makes but the reference serializer does: every
// string stored on its own, and more distinct names than a short list holds.
std::vector<uint8_t> ReferenceWrittenFile() {
    std::ifstream in(SLIMEMINE_SOURCE_DIR "/fuzz/corpus/save/rich_binaryformatter.dat", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

SaveData ManyNamesTree() {
    SaveData d = test::LateGameTree();
    int n = 0;
    for (auto* list : {&d.managerFarm.managers, &d.managerElevator.managers, &d.managerStorage.managers})
        for (auto& m : *list) {
            m.nameManager = "Manager " + std::to_string(++n);
            m.nameFactorEffect = "x" + std::to_string(n);
        }
    return d;
}

TEST(DirectReadTest, ManyAndUnsharedStringsReadTheSameBothWays) {
    const auto reference = ReferenceWrittenFile();
    ASSERT_FALSE(reference.empty());
    ExpectSameRead(reference, "reference-written");
    ASSERT_TRUE(ReadSaveData(reference));
    const auto many = WriteSaveData(ManyNamesTree());
    ExpectSameRead(many, "many names");
    EXPECT_EQ(WriteSaveData(*ReadSaveData(many)), many);
    for (uint8_t change : {uint8_t{0xff}, uint8_t{0x01}, uint8_t{0x80}}) {
        for (size_t at = 0; at < reference.size(); ++at) {
            auto changed = reference;
            changed[at] = change == 0x80 ? static_cast<uint8_t>(changed[at] ^ 0x80) : change;
            ExpectSameRead(changed, "byte " + std::to_string(at) + " set to " + std::to_string(changed[at]));
        }
    }
    for (size_t size = 0; size < reference.size(); ++size)
        ExpectSameRead(std::vector<uint8_t>(reference.begin(), reference.begin() + static_cast<std::ptrdiff_t>(size)),
                       "cut to " + std::to_string(size));
}

}  // namespace
}  // namespace slime
