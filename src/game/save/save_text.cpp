#include "game/save/save_text.h"

#include <zlib.h>

#include <array>
#include <charconv>

#include "game/save/nrbf_reader.h"
#include "game/save/save_file.h"

namespace slime {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// A cut and a changed character look alike from here (a cut in the middle of
// a base64 group reads as a changed one), so both get the same advice.
const char* const kBroken = "This save text is cut short or damaged; copy all of it again.";

std::string Base64(std::span<const uint8_t> bytes) {
    std::string out;
    out.reserve((bytes.size() * 4 + 2) / 3);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        uint32_t v = uint32_t(bytes[i]) << 16 | uint32_t(bytes[i + 1]) << 8 | bytes[i + 2];
        for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
    }
    size_t rest = bytes.size() - i;
    if (rest > 0) {
        uint32_t v = uint32_t(bytes[i]) << 16 | (rest == 2 ? uint32_t(bytes[i + 1]) << 8 : 0);
        out += kAlphabet[(v >> 18) & 63];
        out += kAlphabet[(v >> 12) & 63];
        if (rest == 2) out += kAlphabet[(v >> 6) & 63];
    }
    return out;
}

// Only the canonical spelling: a length that a byte count gives, and zero bits
// below the last byte, so that no two texts carry the same bytes.
std::optional<std::vector<uint8_t>> FromBase64(std::string_view text) {
    static const std::array<int8_t, 256> value = [] {
        std::array<int8_t, 256> v{};
        v.fill(-1);
        for (int i = 0; i < 64; ++i) v[static_cast<uint8_t>(kAlphabet[i])] = static_cast<int8_t>(i);
        return v;
    }();
    if (text.size() % 4 == 1) return std::nullopt;
    std::vector<uint8_t> out;
    out.reserve(text.size() * 3 / 4);
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        int v = value[static_cast<uint8_t>(c)];
        if (v < 0) return std::nullopt;
        bits = bits << 6 | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back(static_cast<uint8_t>(bits >> count));
            bits &= (1u << count) - 1;
        }
    }
    if (bits != 0) return std::nullopt;
    return out;
}

uint32_t Checksum(std::string_view head, std::span<const uint8_t> bytes) {
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(head.data()), static_cast<uInt>(head.size()));
    // zlib takes lengths of 32 bits; a save is far below that, but walk in pieces anyway.
    for (size_t at = 0; at < bytes.size();) {
        size_t n = std::min<size_t>(bytes.size() - at, 1u << 30);
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(n));
        at += n;
    }
    return static_cast<uint32_t>(crc);
}

std::string Hex8(uint32_t v) {
    char out[9];
    for (int i = 7; i >= 0; --i, v >>= 4) out[i] = "0123456789abcdef"[v & 15];
    out[8] = 0;
    return out;
}

// Splits off the next field up to ':'; false when there is none.
bool NextField(std::string_view& rest, std::string_view& field) {
    size_t colon = rest.find(':');
    if (colon == std::string_view::npos) return false;
    field = rest.substr(0, colon);
    rest.remove_prefix(colon + 1);
    return true;
}

template <class T>
bool ParseDecimal(std::string_view text, T& value) {
    if (text.empty() || text.size() > 12) return false;
    if (text.size() > 1 && text[0] == '0') return false;  // one spelling per number
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

std::nullopt_t Refuse(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return std::nullopt;
}

}  // namespace

std::string ExportSaveText(std::span<const uint8_t> saveBytes) {
    uLongf packedSize = compressBound(static_cast<uLong>(saveBytes.size()));
    std::vector<uint8_t> packed(packedSize);
    bool deflated = compress2(packed.data(), &packedSize, saveBytes.data(), static_cast<uLong>(saveBytes.size()),
                              Z_BEST_COMPRESSION) == Z_OK &&
                    packedSize < saveBytes.size();
    packed.resize(deflated ? packedSize : 0);
    std::string head = std::string(kSaveTextPrefix) + std::to_string(kSaveTextForm) + (deflated ? ":z:" : ":r:") +
                       std::to_string(saveBytes.size()) + ":";
    // The checksum covers what the text carries: deflate ignores the few bits
    // after its last block, so a checksum of the save alone would miss a change there.
    std::span<const uint8_t> payload = deflated ? std::span<const uint8_t>(packed) : saveBytes;
    std::string text = head + Hex8(Checksum(head, payload)) + ":";
    text += Base64(payload);
    return text;
}

std::optional<ImportedSave> ImportSaveText(std::string_view rawText, std::string* error) {
    if (rawText.size() > 2 * kMaxSaveFileBytes) return Refuse(error, "This text is far too long to be a save.");
    std::string text;
    text.reserve(rawText.size());
    for (char c : rawText)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v') text += c;
    if (text.empty()) return Refuse(error, "There is no text to import.");

    std::string_view rest = text;
    if (!rest.starts_with(kSaveTextPrefix)) {
        if (kSaveTextPrefix.starts_with(rest)) return Refuse(error, kBroken);
        return Refuse(error, "This text is not a Slime Mine save.");
    }
    rest.remove_prefix(kSaveTextPrefix.size());
    std::string_view form, kind, size, crc;
    if (!NextField(rest, form)) return Refuse(error, kBroken);
    int formNumber = 0;
    if (!ParseDecimal(form, formNumber)) return Refuse(error, kBroken);
    if (formNumber != kSaveTextForm)
        return Refuse(error, "This save text is of form " + std::to_string(formNumber) +
                               ", which this version of the game cannot read (it reads form " +
                               std::to_string(kSaveTextForm) + ").");
    if (!NextField(rest, kind) || !NextField(rest, size) || !NextField(rest, crc))
        return Refuse(error, kBroken);
    size_t rawSize = 0;
    if ((kind != "z" && kind != "r") || !ParseDecimal(size, rawSize) || rawSize > kMaxSaveFileBytes ||
        crc.size() != 8 || crc.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return Refuse(error, kBroken);
    std::string_view head(text.data(), static_cast<size_t>(crc.data() - text.data()));

    auto payload = FromBase64(rest);
    if (!payload || Hex8(Checksum(head, *payload)) != crc) return Refuse(error, kBroken);
    std::vector<uint8_t> bytes;
    if (kind == "r") {
        if (payload->size() != rawSize) return Refuse(error, kBroken);
        bytes = std::move(*payload);
    } else {
        // Deflate packs at most about 1032 to 1: a larger claim is no text of ours,
        // and is refused before it can ask for memory.
        if (rawSize > payload->size() * 1032 + 64) return Refuse(error, kBroken);
        bytes.resize(rawSize);
        uLongf outSize = static_cast<uLongf>(rawSize);
        uLong inSize = static_cast<uLong>(payload->size());
        int z = uncompress2(bytes.data(), &outSize, payload->data(), &inSize);
        if (z != Z_OK || outSize != rawSize || inSize != payload->size()) return Refuse(error, kBroken);
    }

    std::string why;
    auto tree = ReadSaveData(bytes, &why);
    if (!tree) return Refuse(error, "This text holds no Slime Mine save (" + why + ").");
    if (tree->version != kCurrentSaveVersion)
        return Refuse(error, "This text holds a save of version " + std::to_string(tree->version) +
                               "; this game reads version " + std::to_string(kCurrentSaveVersion) + ".");
    return ImportedSave{std::move(bytes), std::move(*tree)};
}

}  // namespace slime
