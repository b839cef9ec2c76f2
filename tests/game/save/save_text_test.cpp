/*
 * Tests the one-line text form in which a player can copy a save: ExportSaveText packs the bytes
 * of WriteSaveData, and ImportSaveText gives back those bytes and their tree, or one message. The
 * parts are divided by colons: the name SlimeMine, the form number, a letter for the packing (z
 * for deflated, r for raw), the size of the unpacked bytes, a checksum and the data in base64.
 * Most tests make a good text, alter it in one way and look at the message that comes back.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdio>
#include <set>

#include <nlohmann/json.hpp>

#include "game/save/nrbf_writer.h"
#include "game/save/save_json.h"
#include "game/save/save_text.h"
#include "game/save/save_trees.h"

namespace slime {
namespace {

// An empty result means the text was read. A refusal that left the error empty would look the
// same, so the tests that demand a non-empty result also demand that a refusal says why.
std::string Imports(const std::string& text) {
    std::string error;
    auto imported = ImportSaveText(text, &error);
    return imported ? std::string() : error;
}

TEST(SaveTextTest, AnExportReadsBackToTheSameBytesAndTree) {
    for (const SaveData& tree : {GetSaveData::ResetToDefault(), test::RichTree(), test::LateGameTree()}) {
        auto bytes = WriteSaveData(tree);
        std::string text = ExportSaveText(bytes);
        // The size in the header is that of the bytes before deflating, not of the text.
        EXPECT_TRUE(text.starts_with("SlimeMine:1:z:" + std::to_string(bytes.size()) + ":"));
        // One line of characters that survive a chat window or a URL.
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_:"),
                  std::string::npos);
        EXPECT_LT(text.size(), bytes.size()) << "deflating pays for a save";

        std::string error;
        auto back = ImportSaveText(text, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->bytes, bytes);
        // The trees are compared through their JSON, which shows the differing values when it
        // fails.
        EXPECT_EQ(SaveDataToJson(back->tree), SaveDataToJson(tree));
    }
}

TEST(SaveTextTest, WhitespaceFromWrappingOrPastingIsIgnored) {
    std::string text = ExportSaveText(WriteSaveData(test::RichTree()));
    std::string wrapped = "  \n";
    // The breaks fall every 60 characters, wherever that lands in the data, and the last one
    // leaves whitespace at the end as well.
    for (size_t i = 0; i < text.size(); i += 60) wrapped += text.substr(i, 60) + "\r\n\t";
    EXPECT_EQ(Imports(wrapped), "");
}

// A text cut anywhere, or with any one character changed, never reads as a
// save: the base64 has one spelling and the checksum covers the header and the
// bytes.
TEST(SaveTextTest, EveryCutAndEveryChangedCharacterIsRefusedWithOneMessage) {
    std::string text = ExportSaveText(WriteSaveData(test::RichTree()));
    std::set<std::string> messages;
    // n stops one short of the full length, so only true cuts are tried, the empty text among
    // them.
    for (size_t n = 0; n < text.size(); ++n) {
        std::string message = Imports(text.substr(0, n));
        ASSERT_FALSE(message.empty()) << "a cut after " << n << " characters was read";
        messages.insert(message);
    }
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_:";
    for (size_t i = 0; i < text.size(); ++i) {
        // The next character of the alphabet always differs from the old one, and ':' wraps round
        // to 'A'. In the last data character this step may touch only bits that carry no data, so
        // the reader has to refuse those when they are not zero. '=' and '+' belong to common
        // base64 but not to this alphabet.
        for (char replacement : {alphabet[(alphabet.find(text[i]) + 1) % alphabet.size()], '=', '+'}) {
            std::string changed = text;
            changed[i] = replacement;
            std::string message = Imports(changed);
            ASSERT_FALSE(message.empty()) << "character " << i << " changed to " << replacement << " was read";
            messages.insert(message);
        }
    }
    for (const auto& m : messages) {
        EXPECT_EQ(m.find('\n'), std::string::npos) << m;
        EXPECT_EQ(m.back(), '.') << m;
    }
}

TEST(SaveTextTest, TextsOfOtherFormsAndSavesOfOtherVersionsAreRefusedByName) {
    SaveData old = GetSaveData::ResetToDefault();
    old.version = 3;
    std::string good = ExportSaveText(WriteSaveData(GetSaveData::ResetToDefault()));
    std::string newer = good;
    // The first ":1:" is the form number, straight after the name, so nothing later in the text is
    // hit.
    newer.replace(newer.find(":1:"), 3, ":2:");
    std::vector<uint8_t> json;
    for (char c : SaveDataToJsonText(GetSaveData::ResetToDefault())) json.push_back(static_cast<uint8_t>(c));

    // "SlimeMine:" is ten characters long, so substr(10) swaps just the name for its lower-case
    // spelling. "SlimeMi" is the start of the right name and therefore counts as cut short, not as
    // foreign.
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"", "There is no text to import."},
        {"   \n", "There is no text to import."},
        // Another game's export: base64 of its own JSON, no prefix.
        {"eyJtb25leSI6IjFlMTAiLCJ2ZXJzaW9uIjoyfQ", "This text is not a Slime Mine save."},
        {"slimemine:" + good.substr(10), "This text is not a Slime Mine save."},
        {"SlimeMi", "This save text is cut short or damaged; copy all of it again."},
        {newer, "This save text is of form 2, which this version of the game cannot read (it reads form 1)."},
        {ExportSaveText(WriteSaveData(old)), "This text holds a save of version 3; this game reads version 4."},
    };
    for (const auto& c : cases) EXPECT_EQ(Imports(c.text), c.message) << c.text.substr(0, 40);

    // A well-made text whose bytes are no save file.
    EXPECT_TRUE(Imports(ExportSaveText(json)).starts_with("This text holds no Slime Mine save ("));
}

// The form for bytes that deflating would not shorten: no real save takes it,
// but a reader must take it as written.
TEST(SaveTextTest, ATextOfTheRawFormReadsBack) {
    auto bytes = WriteSaveData(GetSaveData::ResetToDefault());
    std::string head = "SlimeMine:1:r:" + std::to_string(bytes.size()) + ":";
    // The checksum runs over the header up to and including the colon after the size, then goes on
    // over the raw bytes, so a changed size is noticed too.
    uLong crc = crc32(crc32(0, reinterpret_cast<const Bytef*>(head.data()), static_cast<uInt>(head.size())),
                      bytes.data(), static_cast<uInt>(bytes.size()));
    char hex[9];
    // Eight lower-case digits with leading zeros; the ninth char of the buffer is for the
    // terminating null.
    std::snprintf(hex, sizeof hex, "%08lx", crc);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string data;
    uint32_t bits = 0;
    int count = 0;
    for (uint8_t b : bytes) {
        bits = bits << 8 | b;
        // Emits six bits at a time from the top of those waiting. Older bits above count stay in
        // the variable but are masked off. For a single byte 0xFF, count goes to 8, '_' (63) is
        // written and two bits wait.
        for (count += 8; count >= 6; count -= 6) data += alphabet[(bits >> (count - 6)) & 63];
    }
    // The two or four bits left over are filled up with zeros below and no '=' follows: the
    // waiting 11 becomes 110000, which is 48, or 'w'.
    if (count > 0) data += alphabet[(bits << (6 - count)) & 63];
    std::string error;
    auto back = ImportSaveText(head + hex + ":" + data, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->bytes, bytes);
    // Four characters are three whole bytes, so the rest is still well-formed base64, and the loss
    // shows only against the size and the checksum.
    EXPECT_EQ(Imports(head + hex + ":" + data.substr(0, data.size() - 4)),
              "This save text is cut short or damaged; copy all of it again.");
}

TEST(SaveTextTest, AClaimedSizeBeyondWhatDeflateCanPackIsRefusedBeforeAllocating) {
    std::string text = ExportSaveText(WriteSaveData(GetSaveData::ResetToDefault()));
    size_t at = text.find(":z:") + 3;
    // Swaps only the size. Deflate packs at best about 1032 to 1, so 60000000 bytes would need
    // some 58 KB of packed data.
    text.replace(at, text.find(':', at) - at, "60000000");
    EXPECT_EQ(Imports(text), "This save text is cut short or damaged; copy all of it again.");
}

}  // namespace
}  // namespace slime
