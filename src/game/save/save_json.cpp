/*
 * Converts the save tree to JSON and back by walking each record's field list with a visitor.
 * Writing goes through RecordJson, where JsonOf adds one key per field and calls RecordJson again
 * for nested records and list elements. Reading mirrors it: ReadRecord drives JsonInto, which
 * pulls each field by name from a Reader that checks its type and range and knows its JSON path. A
 * bad value throws Failure, which SaveDataFromJson turns into nullopt plus a message. The text
 * entry point parses once and, where a bare -0 occurs, parses a respelled copy so that float signs
 * survive.
 */
#include "game/save/save_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/save/save_fields.h"

namespace slime {
namespace {

using Json = nlohmann::ordered_json;
using nrbf::SaveClass;

// The position in the array is the stored value, so Portal_1 is 0 and Portal_9 is 8. Entries must
// stay in step with the TypeFarm enumerators, since writing and reading both go by index alone.
constexpr std::array<std::string_view, 9> kTypeFarmNames{
    "Portal_1", "Portal_2", "Portal_3", "Portal_4", "Portal_5", "Portal_6", "Portal_7", "Portal_8", "Portal_9"};
constexpr std::array<std::string_view, 4> kGradeNames{"Junior", "Senior", "Executive", "Super"};
constexpr std::array<std::string_view, 9> kEffectNames{
    "AllPriceUpgrade", "StorageTrolleysCargo", "StorageSpeedLoading", "StorageSpeedMoveTrolley",
    "FarmBootyCharacter", "FarmSpeedMoveCharacter", "ElevatorSpeedMoveElevator", "ElevatorCargoElevator",
    "ElevatorLoadingSpeedElevator"};
// Indexed by the numeric value of DateTimeKind; DateJson and Reader::Date both depend on this
// order.
constexpr std::array<std::string_view, 3> kKindNames{"Unspecified", "Utc", "Local"};

// Carries a finished message, path included, from nested readers up to the catch in
// SaveDataFromJson.
struct Failure {
    std::string message;
};

// ---- writing ----

Json FloatJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    // Whole values print as integers ("2", not "2.0"); -0 keeps its sign.
    if (f == std::trunc(f) && std::fabs(f) < 9.0e15f && !(f == 0 && std::signbit(f)))
        return static_cast<int64_t>(f);
    // The shortest digits for the float, carried by the double nearest to
    // them, which the JSON printer then prints as those same digits.
    char buf[32];
    // to_chars writes no terminator and strtod needs one; the shortest form of a float is far
    // below 32 characters, so there is room. For 0.1f the buffer holds 0.1, whereas widening the
    // float directly would print 0.10000000149011612.
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

// The member names of the stored enumeration classes, by value.
std::span<const std::string_view> EnumNames(SaveClass cls) {
    // A class without a name table yields an empty span, which makes EnumJson write the plain
    // integer.
    switch (cls) {
        case SaveClass::TypeFarm: return kTypeFarmNames;
        case SaveClass::TypeContainerManager: return kGradeNames;
        case SaveClass::TypeContainerManagerEffect: return kEffectNames;
        default: return {};
    }
}

// Falls back to the number so that a value without a name survives a round trip: with kGradeNames,
// 2 becomes "Executive" and 7 stays 7.
template <class E>
Json EnumJson(std::span<const std::string_view> names, E e) {
    auto v = static_cast<int32_t>(e);
    if (v >= 0 && static_cast<size_t>(v) < names.size()) return std::string(names[static_cast<size_t>(v)]);
    return v;
}

Json DateJson(const DateTime& d) {
    Json j;
    j["ticks"] = d.ticks;
    auto k = static_cast<size_t>(d.kind);
    // A kind past the end of the table is written as "Local", so the output always holds a name
    // that Reader::Date accepts.
    j["kind"] = k < kKindNames.size() ? std::string(kKindNames[k]) : std::string(kKindNames[2]);
    return j;
}

// A record as one object: each member under its stored name, in the order of
// the record's field list.
template <class R>
Json RecordJson(const R& record);

// Visitor for the writing walk. Its method names and parameters must match the calls made by the
// field lists, as must those of JsonInto. The SaveClass arguments of Rec and List go unused
// because the JSON form carries no class names.
struct JsonOf {
    Json& j;
    // ordered_json appends a new key at the end, so the order of the calls becomes the order of
    // the keys.
    void Put(std::string_view n, Json v) { j[std::string(n)] = std::move(v); }
    void Bool(std::string_view n, const bool& v) { Put(n, v); }
    void Int(std::string_view n, const int32_t& v) { Put(n, v); }
    void Float(std::string_view n, const float& v) { Put(n, FloatJson(v)); }
    void Date(std::string_view n, const DateTime& v) { Put(n, DateJson(v)); }
    void Str(std::string_view n, const SaveString& v) { Put(n, v ? Json(*v) : Json(nullptr)); }
    void Big(std::string_view n, const BigInteger& v) { Put(n, v.ToString()); }
    template <class E>
    void Enum(std::string_view n, SaveClass cls, const E& v) { Put(n, EnumJson(EnumNames(cls), v)); }
    template <class R>
    void Rec(std::string_view n, SaveClass, const R& record) { Put(n, RecordJson(record)); }
    template <class T>
    void List(std::string_view n, SaveClass, SaveClass, const std::vector<T>& v) {
        // Starting from an explicit array makes an empty vector come out as [] and not as null.
        Json a = Json::array();
        for (const T& element : v) a.push_back(RecordJson(element));
        Put(n, std::move(a));
    }
};

template <class R>
Json RecordJson(const R& record) {
    Json j = Json::object();
    JsonOf of{j};
    save_fields::FieldsOf(of, record);
    return j;
}

// ---- reading ----

// Some JSON writers print a float's -0 as the integer "-0", which the parser
// reads as a plain 0. The same text with each bare "-0" spelled "-0.0" keeps
// the sign; the integer fields take -0.0 as 0. Only for text that parsed.
std::string SignedZerosAsFloats(const std::string& text, bool& changed) {
    std::string out;
    out.reserve(text.size());
    changed = false;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        out += c;
        if (inString) {
            // An escaped character is copied together with its backslash, so an escaped quote does
            // not end the string.
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        // The minus in 1e-0 belongs to an exponent, and respelling that as 1e-0.0 would break the
        // number.
        bool exponent = i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
        if (c != '-' || exponent || i + 1 >= text.size() || text[i + 1] != '0') continue;
        char next = i + 2 < text.size() ? text[i + 2] : ' ';
        // Numbers such as -0.5 or -0e3 are already floats to the parser and keep their sign
        // unaided.
        if ((next >= '0' && next <= '9') || next == '.' || next == 'e' || next == 'E') continue;
        // The minus has been copied already, so [-0] becomes [-0.0] by adding 0.0 and skipping the
        // original 0.
        out += "0.0";
        ++i;
        changed = true;
    }
    return out;
}

// Comparing with 0 is true for either sign of zero, hence the extra look at the sign bit.
bool IsNegativeZero(const Json& v) {
    return v.is_number_float() && v.get<double>() == 0 && std::signbit(v.get<double>());
}

// A checked view of one JSON object. It keeps a reference to that object, so the tree must outlive
// it. Take the fields first and call Done last; the destructor checks nothing, so without Done
// leftover keys would pass unnoticed.
class Reader {
public:
    explicit Reader(const Json& j, std::string path = "") : j_(j), path_(std::move(path)) {
        if (!j_.is_object()) Fail(path_, "expected an object");
        for (auto it = j_.begin(); it != j_.end(); ++it) pending_.push_back(it.key());
    }
    ~Reader() = default;

    // Called once all fields are taken: anything left is unknown.
    void Done() {
        for (const auto& k : pending_)
            if (!k.empty()) Fail(path_ + "/" + k, "unknown field");
    }

    // The path is filled in before the lookup, so the caller can name the field in its own type or
    // range error once this returns.
    const Json& Field(std::string_view name, std::string& path) {
        path = path_ + "/";
        path += name;
        auto it = j_.find(name);
        if (it == j_.end()) Fail(path, "missing field");
        for (auto& k : pending_)
            if (k == name) k.clear();
        return *it;
    }

    bool Bool(std::string_view name) {
        std::string p;
        const Json& v = Field(name, p);
        if (!v.is_boolean()) Fail(p, "expected true or false");
        return v.get<bool>();
    }
    int32_t Int(std::string_view name) {
        std::string p;
        return IntValue(Field(name, p), p);
    }
    static int32_t IntValue(const Json& v, const std::string& p) {
        if (IsNegativeZero(v)) return 0;
        // Nonnegative numbers from the parser are held as uint64 and must be compared as such:
        // read as int64, 18446744073709551615 would turn into -1 and pass the range test below.
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() > INT32_MAX) Fail(p, "expected an integer in the int32 range");
            return static_cast<int32_t>(v.get<uint64_t>());
        }
        if (!v.is_number_integer()) Fail(p, "expected an integer");
        auto x = v.get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) Fail(p, "expected an integer in the int32 range");
        return static_cast<int32_t>(x);
    }
    float Float(std::string_view name) {
        std::string p;
        const Json& v = Field(name, p);
        // A string other than these three falls through to the number check and is refused there.
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s == "NaN") return std::nanf("");
            if (s == "Infinity") return INFINITY;
            if (s == "-Infinity") return -INFINITY;
        }
        if (!v.is_number()) Fail(p, "expected a number");
        // A finite double can be too large for a float: 1e39 would become infinite when narrowed,
        // so it is refused. Too many digits are no error; the value is simply rounded.
        double d = v.get<double>();
        if (std::isinf(static_cast<float>(d)) && !std::isinf(d))
            Fail(p, "expected a number in the single-precision range");
        return static_cast<float>(d);
    }
    SaveString Str(std::string_view name) {
        std::string p;
        const Json& v = Field(name, p);
        if (v.is_null()) return std::nullopt;
        if (!v.is_string()) Fail(p, "expected a string or null");
        return v.get<std::string>();
    }
    BigInteger Big(std::string_view name) {
        std::string p;
        const Json& v = Field(name, p);
        if (!v.is_string()) Fail(p, "expected an amount as a string of decimal digits");
        auto b = BigInteger::Parse(v.get_ref<const std::string&>());
        if (!b) Fail(p, "expected an amount as a string of decimal digits");
        return *b;
    }
    // Returns the raw value, which JsonInto casts to the enumeration. An integer is accepted even
    // where a name exists, so "Executive" and 2 both read as 2; names must match exactly,
    // including case.
    int32_t Enum(std::string_view name, std::span<const std::string_view> names) {
        std::string p;
        const Json& v = Field(name, p);
        if (v.is_string()) {
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == v.get_ref<const std::string&>()) return static_cast<int32_t>(i);
            std::string all;
            for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
            Fail(p, "expected one of " + all + " or an integer");
        }
        // A respelled -0.0 has the float type and would fail the integer test, so it is let
        // through for IntValue to turn into 0.
        if (!v.is_number_integer() && !IsNegativeZero(v)) Fail(p, "expected a member name or an integer");
        return IntValue(v, p);
    }
    DateTime Date(std::string_view name) {
        std::string p;
        const Json& v = Field(name, p);
        // The date is an object of its own, so a nested Reader gives paths such as
        // /dateTimeDisableApllication/ticks and applies the same check for leftover keys.
        Reader d(v, p);
        std::string tp;
        const Json& field = d.Field("ticks", tp);
        const Json ticks = IsNegativeZero(field) ? Json(0) : field;
        // The stored form packs ticks and kind into 64 bits, which leaves 62 for the ticks. An
        // unsigned number of 2^63 or more turns negative as int64 and is caught by the sign test.
        if (!ticks.is_number_integer() || ticks.get<int64_t>() < 0 ||
            ticks.get<uint64_t>() >= (uint64_t{1} << 62))
            Fail(tp, "expected an integer from 0 to 2^62 - 1");
        std::string kp;
        const Json& kind = d.Field("kind", kp);
        int k = -1;
        for (size_t i = 0; i < kKindNames.size(); ++i)
            if (kind.is_string() && kind.get_ref<const std::string&>() == kKindNames[i]) k = static_cast<int>(i);
        if (k < 0) Fail(kp, "expected \"Unspecified\", \"Utc\" or \"Local\"");
        d.Done();
        return {ticks.get<int64_t>(), static_cast<DateTimeKind>(k)};
    }
    // The callback gets each value with its own path, such as /farmSaveDatas/2, and a throw from
    // it ends the whole read.
    template <class T, class F>
    std::vector<T> List(std::string_view name, F element) {
        std::string p;
        const Json& v = Field(name, p);
        if (!v.is_array()) Fail(p, "expected an array");
        std::vector<T> out;
        for (size_t i = 0; i < v.size(); ++i) out.push_back(element(v[i], p + "/" + std::to_string(i)));
        return out;
    }
    Reader Sub(std::string_view name) {
        std::string p;
        const Json& v = Field(name, p);
        return Reader(v, p);
    }

    // The root has an empty path, which is shown as "/".
    [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
        throw Failure{(path.empty() ? "/" : path) + ": " + what};
    }

private:
    const Json& j_;
    std::string path_;
    // Keys not taken so far. Field blanks an entry instead of erasing it, and Done reports the
    // first one that is not blank.
    std::vector<std::string> pending_;
};

// A record read from its object: each member from the key of its stored
// name, in the order of the record's field list, then nothing else allowed.
template <class R>
void ReadRecord(Reader& reader, R& record);

// Visitor for the reading walk, the counterpart of JsonOf: it assigns to the record's members
// where JsonOf reads them.
struct JsonInto {
    Reader& r;
    void Bool(std::string_view n, bool& v) { v = r.Bool(n); }
    void Int(std::string_view n, int32_t& v) { v = r.Int(n); }
    void Float(std::string_view n, float& v) { v = r.Float(n); }
    void Date(std::string_view n, DateTime& v) { v = r.Date(n); }
    void Str(std::string_view n, SaveString& v) { v = r.Str(n); }
    void Big(std::string_view n, BigInteger& v) { v = r.Big(n); }
    // The enumerations have int32 as their fixed underlying type, so the cast also keeps a number
    // that has no enumerator.
    template <class E>
    void Enum(std::string_view n, SaveClass cls, E& v) { v = static_cast<E>(r.Enum(n, EnumNames(cls))); }
    template <class R>
    void Rec(std::string_view n, SaveClass, R& record) {
        Reader sub = r.Sub(n);
        ReadRecord(sub, record);
    }
    template <class T>
    void List(std::string_view n, SaveClass, SaveClass, std::vector<T>& v) {
        v = r.List<T>(n, [](const Json& j, const std::string& path) {
            T element;
            Reader e(j, path);
            ReadRecord(e, element);
            return element;
        });
    }
};

template <class R>
void ReadRecord(Reader& reader, R& record) {
    JsonInto into{reader};
    save_fields::Fields(into, record);
    // This has to follow the walk, since before it the fields still to be read would count as
    // unknown.
    reader.Done();
}

}  // namespace

Json BarrierToJson(const Barrier& barrier) { return RecordJson(barrier); }

Json SaveDataToJson(const SaveData& data) { return RecordJson(data); }

// The tree is returned only after the full walk, so a failure never hands out a partly filled one.
// On success error is left untouched. The version is checked as an int32 only and not compared
// with kCurrentSaveVersion.
std::optional<SaveData> SaveDataFromJson(const Json& json, std::string* error) {
    try {
        Reader reader(json);
        SaveData data;
        ReadRecord(reader, data);
        return data;
    } catch (const Failure& f) {
        if (error) *error = f.message;
        return std::nullopt;
    }
}
std::string SaveDataToJsonText(const SaveData& data) {
    // Bytes that are not UTF-8 (a hostile file's strings) print as U+FFFD.
    return SaveDataToJson(data).dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

std::optional<SaveData> SaveDataFromJsonText(const std::string& text, std::string* error) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        if (error) *error = "/: bad JSON at byte " + std::to_string(e.byte) + ": " + e.what();
        return std::nullopt;
    }
    bool changed = false;
    // The scan relies on well-formed text, so it runs after the first parse. That order also keeps
    // the byte position in a syntax error relative to the caller's own text.
    std::string signedZeros = SignedZerosAsFloats(text, changed);
    if (changed) j = Json::parse(signedZeros);
    return SaveDataFromJson(j, error);
}

}  // namespace slime
