// The save file format: round trips, the stored forms of amounts, dates and
// lists, and hostile bytes.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "game/save/get_save_data.h"
#include "game/save/nrbf_reader.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_json.h"
#include "game/save/save_trees.h"

namespace slime {
namespace {

using nrbf::Graph;
using nrbf::Node;
using nrbf::Slot;

// Trees are compared as JSON text, so a mismatch prints the differing fields.
std::string Json(const SaveData& d) { return SaveDataToJsonText(d); }

// Writes and reads back in memory. A failed read is recorded with the reader's message and yields
// a default-constructed tree, so the calling test goes on to its own comparison instead of
// dereferencing an empty optional.
SaveData RoundTrip(const SaveData& d) {
    std::string error;
    auto back = ReadSaveData(WriteSaveData(d), &error);
    EXPECT_TRUE(back) << error;
    return back ? std::move(*back) : SaveData{};  // a copy would drop list capacities
}

TEST(NrbfTest, TreesReadBackFieldForField) {
    for (const SaveData& tree : {GetSaveData::ResetToDefault(), test::RichTree(), test::LateGameTree()}) {
        EXPECT_EQ(Json(RoundTrip(tree)), Json(tree));
    }
}

// The game makes room for about the size of its last tree: whatever room is
// made at first, too little by far or by a byte, or too much, the bytes are
// the same.
TEST(NrbfTest, TheRoomMadeAtFirstDoesNotChangeTheBytes) {
    // The sizes tried bracket the true one: none, 7 bytes, one short, exact, one over, and 1 MiB.
    // Those below the final size make the buffer grow during writing, where a wrong offset or a
    // lost byte would show.
    for (const SaveData& tree : {test::LateGameTree(), GetSaveData::ResetToDefault(), test::RichTree()}) {
        const std::vector<uint8_t> bytes = WriteSaveData(tree);
        for (size_t room : {size_t{0}, size_t{7}, bytes.size() - 1, bytes.size(), bytes.size() + 1, size_t{1} << 20}) {
            SCOPED_TRACE(room);
            EXPECT_EQ(WriteSaveData(tree, room), bytes);
        }
    }
}

TEST(NrbfTest, DefaultTreeReadsBackWithVersionFourAndTheZeroDate) {
    SaveData back = RoundTrip(GetSaveData::ResetToDefault());
    EXPECT_EQ(back.version, 4);
    EXPECT_EQ(back.dateTimeDisableApllication, DateTime{});
    EXPECT_TRUE(back.farmSaveDatas.empty());
}

TEST(NrbfTest, DatesKeepTheirKindBits) {
    SaveData d = GetSaveData::ResetToDefault();
    for (auto kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local}) {
        // The largest tick count fills the tick bits as far as they go, so a kind stored beside
        // them would be disturbed if the two overlapped.
        d.dateTimeDisableApllication = {DateTime::kMaxTicks, kind};
        EXPECT_EQ(RoundTrip(d).dateTimeDisableApllication, d.dateTimeDisableApllication);
    }
}

// The graph of a written tree, for looking at stored forms; it views the bytes.
struct Parsed {
    // Declared before the graph so that it is destroyed after it; the graph points into these
    // bytes.
    std::vector<uint8_t> bytes;
    Graph graph;
};

// The bytes are moved into their final place before parsing, because the graph keeps views of
// them. Parsing a local vector instead would leave those views dangling on return.
std::unique_ptr<Parsed> GraphOf(const SaveData& d) {
    auto p = std::make_unique<Parsed>();
    p->bytes = WriteSaveData(d);
    nrbf::ParseError error;
    EXPECT_TRUE(nrbf::ParseNrbf(p->bytes, p->graph, error)) << error.Message();
    return p;
}

// Object ids are not positions: nodeById turns the root's id into an index into nodes.
const Node& Root(const Graph& g) { return g.nodes[*g.nodeById.Find(g.rootId)]; }

// An inline slot holds the node's index itself, any other slot an object id that must go through
// nodeById. A null slot has no target, so callers check for Slot::Null first where it can occur.
const Node& Target(const Graph& g, const Slot& s) {
    return s.kind == Slot::Inline ? g.nodes[s.bits] : g.nodes[*g.nodeById.Find(static_cast<int32_t>(s.bits))];
}

TEST(NrbfTest, AmountsInTheInt32RangeLiveInTheSignAlone) {
    struct Case {
        const char* value;
        int32_t sign;
        std::vector<uint32_t> bits;  // empty: null
    };
    // The limits are not symmetric: 2147483647 and -2147483647 fit in the sign field, but
    // -2147483648 takes a digit word even though an int32 could hold it. Words are stored lowest
    // first, so 2^64 becomes {0, 0, 1} with the sign field reduced to 1.
    const Case cases[] = {
        {"0", 0, {}},
        {"2147483647", 2147483647, {}},
        {"-2147483647", -2147483647, {}},
        {"2147483648", 1, {0x80000000u}},
        {"-2147483648", -1, {0x80000000u}},
        {"18446744073709551616", 1, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        SaveData d = GetSaveData::ResetToDefault();
        d.allGold = test::Dec(c.value);
        auto parsed = GraphOf(d);
        const Graph& g = parsed->graph;
        // Slots count from 0: slot 2 of the root is allGold, and within the amount slot 0 is the
        // sign and slot 1 the digit array.
        const Node& big = Target(g, g.SlotOf(Root(g), 2));
        EXPECT_EQ(static_cast<int32_t>(g.SlotOf(big, 0).bits), c.sign);
        if (c.bits.empty()) {
            EXPECT_EQ(g.SlotOf(big, 1).kind, Slot::Null);
        } else {
            const Node& bits = Target(g, g.SlotOf(big, 1));
            // Fatal on a mismatch, because the memcmp below takes its length from the stored side
            // and would run past c.bits if that were longer. Each word takes 4 bytes.
            ASSERT_EQ(bits.text.size(), c.bits.size() * 4);
            EXPECT_EQ(std::memcmp(bits.text.data(), c.bits.data(), bits.text.size()), 0);
        }
    }
}

// The item array of a manager list: SaveData member 6 is managerElevator,
// member 10 managerStorage; their member 5 is the list.
const Node& Items(const Graph& g, int saveMember) {
    // The argument is a slot counted from 0, one less than the member number: 5 for
    // managerElevator, 9 for managerStorage. The list, member 5 of its manager, is likewise slot
    // 4, and its own slot 0 refers to the item array.
    const Node& area = Target(g, g.SlotOf(Root(g), static_cast<size_t>(saveMember)));
    const Node& list = Target(g, g.SlotOf(area, 4));
    return Target(g, g.SlotOf(list, 0));
}

TEST(NrbfTest, ListsThatNeverHeldAnElementShareOneEmptyItemArray) {
    auto parsed = GraphOf(GetSaveData::ResetToDefault());
    const Graph& g = parsed->graph;
    const Node& a = Items(g, 5);
    const Node& b = Items(g, 9);
    EXPECT_EQ(a.length, 0);
    // Comparing addresses, not contents: both references must resolve to the very same node.
    EXPECT_EQ(&a, &b);
}

TEST(NrbfTest, EmptiedListKeepsItsCapacityWithNullSlots) {
    SaveData d = GetSaveData::ResetToDefault();
    // Five elements need room for 8, and clear() drops the elements but not the capacity. That
    // leftover capacity is all that tells this list from one that never held anything.
    for (int i = 0; i < 5; ++i) d.managerStorage.managers.push_back(Manager{});
    d.managerStorage.managers.clear();
    auto parsed = GraphOf(d);
    const Graph& g = parsed->graph;
    const Node& items = Items(g, 9);
    EXPECT_EQ(items.length, 8);
    // The eight nulls are not materialised as slots; only the array's length records them.
    EXPECT_EQ(items.slotCount, 0u);
    // Works only because RoundTrip moves its result out; a copied empty vector need not keep any
    // capacity.
    EXPECT_EQ(RoundTrip(d).managerStorage.managers.capacity(), 8u);
}

// Arguments are the element count and the vector's capacity. Room starts at 4 and doubles until it
// suffices, so 200 goes 4, 8, 16, 32, 64, 128, 256. An empty list with capacity 3 was once filled
// and gets 4, while one with capacity 0 stays at 0.
TEST(NrbfTest, StoredListCapacityFollowsDotNetGrowth) {
    EXPECT_EQ(StoredListCapacity(0, 0), 0);
    EXPECT_EQ(StoredListCapacity(1, 1), 4);
    EXPECT_EQ(StoredListCapacity(4, 4), 4);
    EXPECT_EQ(StoredListCapacity(5, 5), 8);
    EXPECT_EQ(StoredListCapacity(200, 200), 256);
    EXPECT_EQ(StoredListCapacity(0, 3), 4);  // emptied
}

TEST(NrbfTest, EqualNamesAreStoredOnce) {
    SaveData d = GetSaveData::ResetToDefault();
    Manager m;
    m.nameManager = "Grub";
    d.managerFarm.managers = {m, m, m};
    auto bytes = WriteSaveData(d);
    std::string text(bytes.begin(), bytes.end());
    // First and last occurrence coincide when the name is in the stream once. They would also
    // coincide if it were missing, which the round trip on the next line rules out.
    EXPECT_EQ(text.find("Grub"), text.rfind("Grub"));
    EXPECT_EQ(Json(RoundTrip(d)), Json(d));
}

// ---- hostile bytes ----

std::vector<uint8_t> DefaultBytes() { return WriteSaveData(GetSaveData::ResetToDefault()); }

std::string ReadError(const std::vector<uint8_t>& bytes) {
    std::string error;
    EXPECT_FALSE(ReadSaveData(bytes, &error));
    return error;
}

// Byte patterns holding zeros must be passed as std::string with an explicit length, since a plain
// literal would end at its first zero. The from argument skips earlier matches of short patterns.
size_t Find(const std::vector<uint8_t>& bytes, std::string_view what, size_t from = 0) {
    std::string text(bytes.begin(), bytes.end());
    size_t at = text.find(what, from);
    EXPECT_NE(at, std::string::npos) << what;
    return at;
}

// Overwrites in place, so the stream keeps its length and all later offsets stay valid.
void PutInt32(std::vector<uint8_t>& bytes, size_t at, int32_t v) { std::memcpy(bytes.data() + at, &v, 4); }

TEST(NrbfTest, AnAmountWithAnEmptyDigitArrayReadsAsZeroOnBothRoads) {
    SaveData d = GetSaveData::ResetToDefault();
    d.allGold = test::Dec("2147483648");  // one word, 0x80000000
    auto b = WriteSaveData(d);
    // Layout from the match: record type at +0, id 5 at +1, length at +5, element type at +9, the
    // single word at +10 to +13.
    size_t at = Find(b, std::string("\x0f\x05\x00\x00\x00", 5));
    PutInt32(b, at + 5, 0);
    // With the length set to 0 the word has to go too, or the reader would take its bytes for the
    // next record.
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(at + 10), b.begin() + static_cast<std::ptrdiff_t>(at + 14));
    std::string error;
    auto direct = ReadSaveData(b, &error);
    ASSERT_TRUE(direct) << error;
    EXPECT_EQ(direct->allGold, 0);
    // The same bytes through the generic graph, so that the direct reader and this one cannot
    // drift apart on this case.
    auto graph = ReadSaveDataThroughGraph(b, &error);
    ASSERT_TRUE(graph) << error;
    EXPECT_EQ(graph->allGold, 0);
}

TEST(NrbfTest, ACutAtAnyOffsetFailsWithOneMessageNamingTheOffset) {
    auto bytes = test::RichTree();
    auto full = WriteSaveData(bytes);
    // Runs from the empty stream to one byte short of the whole, so no prefix may pass as a
    // complete save.
    for (size_t cut = 0; cut < full.size(); ++cut) {
        std::vector<uint8_t> part(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        std::string error;
        ASSERT_FALSE(ReadSaveData(part, &error)) << cut;
        // rfind with position 0 can match only at the start, which makes it a prefix test.
        ASSERT_EQ(error.rfind("offset ", 0), 0u) << error;
        ASSERT_EQ(error.find('\n'), std::string::npos);
    }
}

TEST(NrbfTest, HostileStreamsAreRefusedWithTheirOffset) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; every case
        // builds its own bytes, so one edit cannot leak into the next.
        std::vector<uint8_t> (*make)();
        const char* expected;
    };
    const Case cases[] = {
        {"a digit array claiming 2^31 - 1 words",
         [] {
             SaveData d = GetSaveData::ResetToDefault();
             // 10^30 is far outside the int32 range, so a digit array is sure to be written.
             d.allGold = test::Pow10(30);
             auto b = WriteSaveData(d);
             // ArraySinglePrimitive: record, id, length, type.
             size_t at = Find(b, std::string("\x0f\x05\x00\x00\x00", 5));
             // The claimed 2^31 - 1 words would take nearly 8 GiB, so the claim has to be checked
             // against the bytes that are left before anything is allocated for it.
             PutInt32(b, at + 5, INT32_MAX);
             return b;
         },
         "array elements of 4 byte(s)"},
        {"a reference to an object that never comes",
         [] {
             auto b = DefaultBytes();
             // A member reference is the byte 0x09 followed by a four-byte id, hence the edit at
             // +1.
             size_t at = Find(b, std::string("\x09\x06\x00\x00\x00", 5));  // elevatorSaveDate
             PutInt32(b, at + 1, 999);
             return b;
         },
         "object 999, which the stream never defines"},
        {"a record referenced twice (a cycle or a shared record)",
         [] {
             auto b = DefaultBytes();
             size_t at = Find(b, std::string("\x09\x07\x00\x00\x00", 5));  // managerElevator
             PutInt32(b, at + 1, 6);                                       // points at elevatorSaveDate
             return b;
         },
         "class _Core.Scripts.SaveDirector.ManagerElevator, not _Core.Scripts.SaveDirector.ElevatorSaveDate"},
        {"one farm record in two list slots",
         [] {
             SaveData d = GetSaveData::ResetToDefault();
             d.farmSaveDatas.resize(2);
             auto b = WriteSaveData(d);
             // The pattern is 16 bytes, 12 for the class name and 4 for its library id, so the
             // position lands on the first slot. A slot takes 5 bytes, 0x09 and an id, which puts
             // the first id at +1 and the second at +6.
             size_t at = Find(b, std::string("FarmSaveData\x02\x00\x00\x00", 16)) + 16;
             std::memcpy(b.data() + at + 6, b.data() + at + 1, 4);  // second slot -> first record
             return b;
         },
         "to be referenced only once"},
        {"a member of the wrong type",
         [] {
             auto b = DefaultBytes();
             // After SaveData's last member name come 14 type kinds, then the
             // primitive codes: notADS Boolean, version Int32; make it Single.
             size_t at = Find(b, "tutorData") + 9 + 14;
             b[at + 1] = 11;
             return b;
         },
         "member 2 (version) of its stored type"},
        {"another class name",
         [] {
             auto b = DefaultBytes();
             // "SaveDirector." is 13 characters, so this hits the S of SaveData. Swapping one
             // letter for another keeps the length prefix correct and leaves the name as the only
             // thing wrong.
             b[Find(b, "SaveDirector.SaveData") + 13] = 'X';
             return b;
         },
         "class _Core.Scripts.SaveDirector.SaveData, not"},
        {"another library",
         [] {
             auto b = DefaultBytes();
             b[Find(b, "Version=0.0.0.0") + 8] = '1';
             return b;
         },
         "in library Assembly-CSharp"},
        {"a misspelt member name fixed",
         [] {
             auto b = DefaultBytes();
             b[Find(b, "dateTimeDisableApllication") + 18] = 'p';  // "Appl" -> "Appp"
             return b;
         },
         "named dateTimeDisableApllication"},
        {"a string length of 2^31",
         [] {
             auto b = DefaultBytes();
             // The byte before the name is its length. The name has 35 characters, and a length
             // below 128 takes a single byte.
             size_t at = Find(b, "_Core.Scripts.SaveDirector.SaveData") - 1;
             // Lengths are stored 7 bits to a byte, lowest first, with the high bit meaning that
             // more follow. Four empty groups and then 8 give 8 << 28 = 2^31, one more than an
             // int32 can hold.
             const uint8_t huge[] = {0x80, 0x80, 0x80, 0x80, 0x08};
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at) + 1);
             b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), huge, huge + 5);
             return b;
         },
         "a string length below 2^31"},
        {"a null where a record must be",
         [] {
             auto b = DefaultBytes();
             size_t at = Find(b, std::string("\x09\x06\x00\x00\x00", 5));
             // A null record is a single byte with no id, so the four id bytes are removed before
             // the type byte is changed.
             b.erase(b.begin() + static_cast<std::ptrdiff_t>(at) + 1, b.begin() + static_cast<std::ptrdiff_t>(at) + 5);
             b[at] = 0x0a;
             return b;
         },
         "elevatorSaveDate, not null"},
        {"no end record", [] {
             auto b = DefaultBytes();
             // The end record is one byte, the last of the stream.
             b.pop_back();
             return b;
         },
         "at least 1 more byte(s)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = ReadError(c.make());
        // Both halves matter: the offset prefix shows the error came from the parser, and the
        // expected text shows it was refused for the intended reason and not for some side effect
        // of the edit.
        EXPECT_EQ(error.rfind("offset ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

TEST(NrbfTest, DeepNestingIsRefusedNotRecursedInto) {
    // A class whose one member is of its own class, nested in place 100000 times.
    std::vector<uint8_t> b = {0, 1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 0, 0, 0, 0, 0, 0, 0};
    const uint8_t lib[] = {0x0c, 2, 0, 0, 0, 1, 'L'};
    b.insert(b.end(), lib, lib + sizeof lib);
    auto put = [&](int32_t v) { b.insert(b.end(), reinterpret_cast<uint8_t*>(&v), reinterpret_cast<uint8_t*>(&v) + 4); };
    b.push_back(0x05);
    put(1);
    b.push_back(1), b.push_back('A');
    put(1);
    b.push_back(1), b.push_back('m');
    b.push_back(4), b.push_back(1), b.push_back('A');
    put(2);
    put(2);
    // Record 0x01 reuses the class described by object 1, so each level costs only 9 bytes.
    // Negative ids keep clear of object 1 and library 2.
    for (int32_t id = 2; id < 100000; ++id) {
        b.push_back(0x01);
        put(-id);
        put(1);
    }
    // The stream stops inside the innermost object, so the message also shows that the depth limit
    // is hit before the bytes run out.
    std::string error = ReadError(b);
    EXPECT_NE(error.find("nested at most"), std::string::npos) << error;
}

TEST(NrbfTest, NullRunsLongerThanTheirArrayAreRefused) {
    SaveData d = GetSaveData::ResetToDefault();
    d.managerFarm.managers.push_back(Manager{});
    auto b = WriteSaveData(d);
    // The list of one manager has 3 null slots: ObjectNullMultiple256 of 3.
    size_t at = Find(b, std::string("\x0d\x03", 2));
    // The count follows the record byte. Only 3 places remain in the array of 4 after its one
    // manager, so a run of 200 would overrun it.
    b[at + 1] = 200;
    EXPECT_NE(ReadError(b).find("a null run within the array's length"), std::string::npos);
}

TEST(NrbfTest, ASizeBeyondTheItemArrayIsRefused) {
    SaveData d = GetSaveData::ResetToDefault();
    d.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    auto b = WriteSaveData(d);
    // The farm list: _items reference, then _size 1 and _version 1.
    size_t at = Find(b, std::string("\x01\x00\x00\x00\x01\x00\x00\x00", 8), Find(b, "_version"));
    // The match begins at _size. Starting the search at the first "_version" skips equal bytes
    // earlier in the stream. Item room for one farm is 4, so 5 is just past the limit.
    PutInt32(b, at, 5);
    EXPECT_NE(ReadError(b).find("_size between 0 and the item array's length 4"), std::string::npos);
}

TEST(NrbfTest, AHugeListOverAShortNullRunReservesNothingBeforeItsElementsExist) {
    SaveData d = GetSaveData::ResetToDefault();
    d.farmSaveDatas.push_back(GetSaveData::GetDefaultFarmSaveData());
    auto b = WriteSaveData(d);
    // The farm list's item array (single, rank 1, length 4, of a class), its
    // one element, then a run of 3 nulls; make it two billion long, and the
    // list's _size the same, with the nulls in one five-byte run.
    constexpr int32_t kHuge = 2'000'000'000;
    size_t array = Find(b, std::string("\x00\x01\x00\x00\x00\x04\x00\x00\x00\x04", 10), Find(b, "_version"));
    // The pattern is array kind, rank, length and element type, which puts the length at +5.
    PutInt32(b, array + 5, kHuge);
    size_t run = Find(b, std::string("\x0d\x03", 2), array);
    std::vector<uint8_t> longRun{0x0e, 0, 0, 0, 0};
    // The counts must add up to the array's length, or the stream would be refused for that
    // instead: 1 + 1,999,999,999 = 2,000,000,000.
    const int32_t nulls = kHuge - 1;  // after the one element
    std::memcpy(longRun.data() + 1, &nulls, 4);
    // The short run is 2 bytes, a type and a one-byte count; the long form is 5, with a four-byte
    // count. It has to be replaced, not overwritten, to keep the following records intact.
    b.erase(b.begin() + static_cast<std::ptrdiff_t>(run), b.begin() + static_cast<std::ptrdiff_t>(run) + 2);
    b.insert(b.begin() + static_cast<std::ptrdiff_t>(run), longRun.begin(), longRun.end());
    size_t size = Find(b, std::string("\x01\x00\x00\x00\x01\x00\x00\x00", 8), Find(b, "_version"));
    // _size is raised together with the array's length, so the check of one against the other
    // passes and the reader gets as far as the elements.
    PutInt32(b, size, kHuge);
    // Refused for its null element; before, the reader asked for gigabytes first.
    EXPECT_NE(ReadError(b).find("at index 1, not null"), std::string::npos) << ReadError(b);
}

}  // namespace
}  // namespace slime
