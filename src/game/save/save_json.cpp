#include "game/save/save_json.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace slime {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, 9> kTypeFarmNames{
    "Portal_1", "Portal_2", "Portal_3", "Portal_4", "Portal_5", "Portal_6", "Portal_7", "Portal_8", "Portal_9"};
constexpr std::array<std::string_view, 4> kGradeNames{"Junior", "Senior", "Executive", "Super"};
constexpr std::array<std::string_view, 9> kEffectNames{
    "AllPriceUpgrade", "StorageTrolleysCargo", "StorageSpeedLoading", "StorageSpeedMoveTrolley",
    "FarmBootyCharacter", "FarmSpeedMoveCharacter", "ElevatorSpeedMoveElevator", "ElevatorCargoElevator",
    "ElevatorLoadingSpeedElevator"};
constexpr std::array<std::string_view, 3> kKindNames{"Unspecified", "Utc", "Local"};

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
    auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
    *end = '\0';
    return std::strtod(buf, nullptr);
}

template <size_t N, class E>
Json EnumJson(const std::array<std::string_view, N>& names, E e) {
    auto v = static_cast<int32_t>(e);
    if (v >= 0 && static_cast<size_t>(v) < N) return std::string(names[static_cast<size_t>(v)]);
    return v;
}

Json DateJson(const DateTime& d) {
    Json j;
    j["ticks"] = d.ticks;
    auto k = static_cast<size_t>(d.kind);
    j["kind"] = k < kKindNames.size() ? std::string(kKindNames[k]) : std::string(kKindNames[2]);
    return j;
}

Json Str(const SaveString& s) { return s ? Json(*s) : Json(nullptr); }
Json Big(const BigInteger& b) { return b.ToString(); }

Json ManagerJson(const Manager& m) {
    Json j;
    j["isSelectManager"] = m.isSelectManager;
    j["typeContainerManager"] = EnumJson(kGradeNames, m.typeContainerManager);
    j["nameManager"] = Str(m.nameManager);
    j["typeContainerManagerEffect"] = EnumJson(kEffectNames, m.typeContainerManagerEffect);
    j["typeContainerManagerEffectPlus"] = EnumJson(kEffectNames, m.typeContainerManagerEffectPlus);
    j["countFactorEffect"] = FloatJson(m.countFactorEffect);
    j["nameFactorEffect"] = Str(m.nameFactorEffect);
    j["countFactorEffectPlus"] = FloatJson(m.countFactorEffectPlus);
    j["indexFarm"] = m.indexFarm;
    j["timeEffect"] = m.timeEffect;
    j["timeUpdateEffect"] = m.timeUpdateEffect;
    j["isWorking"] = m.isWorking;
    j["isRepeatWorking"] = m.isRepeatWorking;
    j["isNotRepeatNotWorking"] = m.isNotRepeatNotWorking;
    j["dateTimeStartActivateEffect"] = DateJson(m.dateTimeStartActivateEffect);
    return j;
}

Json Managers(const std::vector<Manager>& v) {
    Json a = Json::array();
    for (const auto& m : v) a.push_back(ManagerJson(m));
    return a;
}

Json FarmJson(const FarmSaveData& f) {
    Json j;
    j["levelFarm"] = f.levelFarm;
    j["indexFarm"] = f.indexFarm;
    j["typeFarm"] = EnumJson(kTypeFarmNames, f.typeFarm);
    j["speedMoveCharacter"] = FloatJson(f.speedMoveCharacter);
    j["countFarmCharacter"] = f.countFarmCharacter;
    j["speedFarmCharacter"] = FloatJson(f.speedFarmCharacter);
    j["miningSpeed"] = Big(f.miningSpeed);
    j["percentMiningSpeed"] = Big(f.percentMiningSpeed);
    j["workerCapacity"] = Big(f.workerCapacity);
    j["percentWorkerCapacity"] = Big(f.percentWorkerCapacity);
    j["priceUpgradeFarm"] = Big(f.priceUpgradeFarm);
    j["percentPriceUpgradeFarm"] = f.percentPriceUpgradeFarm;
    j["farmGoldSecond"] = Big(f.farmGoldSecond);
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
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
            continue;
        }
        bool exponent = i > 0 && (text[i - 1] == 'e' || text[i - 1] == 'E');
        if (c != '-' || exponent || i + 1 >= text.size() || text[i + 1] != '0') continue;
        char next = i + 2 < text.size() ? text[i + 2] : ' ';
        if ((next >= '0' && next <= '9') || next == '.' || next == 'e' || next == 'E') continue;
        out += "0.0";
        ++i;
        changed = true;
    }
    return out;
}

bool IsNegativeZero(const Json& v) {
    return v.is_number_float() && v.get<double>() == 0 && std::signbit(v.get<double>());
}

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

    const Json& Field(const char* name, std::string& path) {
        path = path_ + "/" + name;
        auto it = j_.find(name);
        if (it == j_.end()) Fail(path, "missing field");
        for (auto& k : pending_)
            if (k == name) k.clear();
        return *it;
    }

    bool Bool(const char* name) {
        std::string p;
        const Json& v = Field(name, p);
        if (!v.is_boolean()) Fail(p, "expected true or false");
        return v.get<bool>();
    }
    int32_t Int(const char* name) {
        std::string p;
        return IntValue(Field(name, p), p);
    }
    static int32_t IntValue(const Json& v, const std::string& p) {
        if (IsNegativeZero(v)) return 0;
        if (v.is_number_unsigned()) {
            if (v.get<uint64_t>() > INT32_MAX) Fail(p, "expected an integer in the int32 range");
            return static_cast<int32_t>(v.get<uint64_t>());
        }
        if (!v.is_number_integer()) Fail(p, "expected an integer");
        auto x = v.get<int64_t>();
        if (x < INT32_MIN || x > INT32_MAX) Fail(p, "expected an integer in the int32 range");
        return static_cast<int32_t>(x);
    }
    float Float(const char* name) {
        std::string p;
        const Json& v = Field(name, p);
        if (v.is_string()) {
            const auto& s = v.get_ref<const std::string&>();
            if (s == "NaN") return std::nanf("");
            if (s == "Infinity") return INFINITY;
            if (s == "-Infinity") return -INFINITY;
        }
        if (!v.is_number()) Fail(p, "expected a number");
        double d = v.get<double>();
        if (std::isinf(static_cast<float>(d)) && !std::isinf(d))
            Fail(p, "expected a number in the single-precision range");
        return static_cast<float>(d);
    }
    SaveString Str(const char* name) {
        std::string p;
        const Json& v = Field(name, p);
        if (v.is_null()) return std::nullopt;
        if (!v.is_string()) Fail(p, "expected a string or null");
        return v.get<std::string>();
    }
    BigInteger Big(const char* name) {
        std::string p;
        const Json& v = Field(name, p);
        if (!v.is_string()) Fail(p, "expected an amount as a string of decimal digits");
        auto b = BigInteger::Parse(v.get_ref<const std::string&>());
        if (!b) Fail(p, "expected an amount as a string of decimal digits");
        return *b;
    }
    template <size_t N>
    int32_t Enum(const char* name, const std::array<std::string_view, N>& names) {
        std::string p;
        const Json& v = Field(name, p);
        if (v.is_string()) {
            for (size_t i = 0; i < N; ++i)
                if (names[i] == v.get_ref<const std::string&>()) return static_cast<int32_t>(i);
            std::string all;
            for (auto n : names) all += (all.empty() ? "" : ", ") + std::string(n);
            Fail(p, "expected one of " + all + " or an integer");
        }
        if (!v.is_number_integer() && !IsNegativeZero(v)) Fail(p, "expected a member name or an integer");
        return IntValue(v, p);
    }
    DateTime Date(const char* name) {
        std::string p;
        const Json& v = Field(name, p);
        Reader d(v, p);
        std::string tp;
        const Json& field = d.Field("ticks", tp);
        const Json ticks = IsNegativeZero(field) ? Json(0) : field;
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
    template <class T, class F>
    std::vector<T> List(const char* name, F element) {
        std::string p;
        const Json& v = Field(name, p);
        if (!v.is_array()) Fail(p, "expected an array");
        std::vector<T> out;
        for (size_t i = 0; i < v.size(); ++i) out.push_back(element(v[i], p + "/" + std::to_string(i)));
        return out;
    }
    Reader Sub(const char* name) {
        std::string p;
        const Json& v = Field(name, p);
        return Reader(v, p);
    }

    [[noreturn]] static void Fail(const std::string& path, const std::string& what) {
        throw Failure{(path.empty() ? "/" : path) + ": " + what};
    }

private:
    const Json& j_;
    std::string path_;
    std::vector<std::string> pending_;
};

Manager ManagerFrom(const Json& j, const std::string& path) {
    Reader r(j, path);
    Manager m;
    m.isSelectManager = r.Bool("isSelectManager");
    m.typeContainerManager = static_cast<TypeContainerManager>(r.Enum("typeContainerManager", kGradeNames));
    m.nameManager = r.Str("nameManager");
    m.typeContainerManagerEffect =
        static_cast<TypeContainerManagerEffect>(r.Enum("typeContainerManagerEffect", kEffectNames));
    m.typeContainerManagerEffectPlus =
        static_cast<TypeContainerManagerEffect>(r.Enum("typeContainerManagerEffectPlus", kEffectNames));
    m.countFactorEffect = r.Float("countFactorEffect");
    m.nameFactorEffect = r.Str("nameFactorEffect");
    m.countFactorEffectPlus = r.Float("countFactorEffectPlus");
    m.indexFarm = r.Int("indexFarm");
    m.timeEffect = r.Int("timeEffect");
    m.timeUpdateEffect = r.Int("timeUpdateEffect");
    m.isWorking = r.Bool("isWorking");
    m.isRepeatWorking = r.Bool("isRepeatWorking");
    m.isNotRepeatNotWorking = r.Bool("isNotRepeatNotWorking");
    m.dateTimeStartActivateEffect = r.Date("dateTimeStartActivateEffect");
    r.Done();
    return m;
}

FarmSaveData FarmFrom(const Json& j, const std::string& path) {
    Reader r(j, path);
    FarmSaveData f;
    f.levelFarm = r.Int("levelFarm");
    f.indexFarm = r.Int("indexFarm");
    f.typeFarm = static_cast<TypeFarm>(r.Enum("typeFarm", kTypeFarmNames));
    f.speedMoveCharacter = r.Float("speedMoveCharacter");
    f.countFarmCharacter = r.Int("countFarmCharacter");
    f.speedFarmCharacter = r.Float("speedFarmCharacter");
    f.miningSpeed = r.Big("miningSpeed");
    f.percentMiningSpeed = r.Big("percentMiningSpeed");
    f.workerCapacity = r.Big("workerCapacity");
    f.percentWorkerCapacity = r.Big("percentWorkerCapacity");
    f.priceUpgradeFarm = r.Big("priceUpgradeFarm");
    f.percentPriceUpgradeFarm = r.Int("percentPriceUpgradeFarm");
    f.farmGoldSecond = r.Big("farmGoldSecond");
    r.Done();
    return f;
}

template <class Area>
void AreaFrom(Reader r, Area& a) {
    a.priceManager = r.Big("priceManager");
    a.priceManagerLast = r.Big("priceManagerLast");
    a.nextCostToPriceManagerToMinimal = r.Int("nextCostToPriceManagerToMinimal");
    a.nextCostToPriceManagerToMaximal = r.Int("nextCostToPriceManagerToMaximal");
    a.managers = r.List<Manager>("managers", ManagerFrom);
    r.Done();
}

SaveData SaveFrom(const Json& j) {
    Reader r(j);
    SaveData d;
    d.notADS = r.Bool("notADS");
    d.version = r.Int("version");
    d.allGold = r.Big("allGold");
    d.superCash = r.Big("superCash");
    {
        Reader e = r.Sub("elevatorSaveDate");
        auto& x = d.elevatorSaveDate;
        x.levelElevator = e.Int("levelElevator");
        x.speedFillingElevator = e.Float("speedFillingElevator");
        x.defaultSpedMoveElevator = e.Float("defaultSpedMoveElevator");
        x.speedMoveElevator = e.Float("speedMoveElevator");
        x.percentTimeMoveElevator = e.Float("percentTimeMoveElevator");
        x.totalTransportation = e.Big("totalTransportation");
        x.percentTotalTransportation = e.Int("percentTotalTransportation");
        x.load = e.Big("load");
        x.percentLoad = e.Int("percentLoad");
        x.unloadingSpeedElevator = e.Big("unloadingSpeedElevator");
        x.percentUnloadingSpeedElevator = e.Big("percentUnloadingSpeedElevator");
        x.priceUpgradeElevator = e.Big("priceUpgradeElevator");
        x.percentPriceUpgradeElevator = e.Int("percentPriceUpgradeElevator");
        x.defaultTimeUnlockedFarmToElevator = e.Float("defaultTimeUnlockedFarmToElevator");
        e.Done();
    }
    AreaFrom(r.Sub("managerElevator"), d.managerElevator);
    d.farmSaveDatas = r.List<FarmSaveData>("farmSaveDatas", FarmFrom);
    {
        Reader m = r.Sub("managerFarm");
        auto& x = d.managerFarm;
        x.priceManager = m.Big("priceManager");
        x.priceManagerLast = m.Big("priceManagerLast");
        x.nextCostToPriceManagerToMinimal = m.Int("nextCostToPriceManagerToMinimal");
        x.nextCostToPriceManagerToNormal = m.Int("nextCostToPriceManagerToNormal");
        x.nextCostToPriceManagerToMaximal = m.Int("nextCostToPriceManagerToMaximal");
        x.managers = m.List<Manager>("managers", ManagerFrom);
        m.Done();
    }
    {
        Reader s = r.Sub("storage");
        auto& x = d.storage;
        x.levelStorage = s.Int("levelStorage");
        x.countTrolleys = s.Int("countTrolleys");
        x.defaultSpedMoveTrolley = s.Float("defaultSpedMoveTrolley");
        x.speedMoveTrolley = s.Float("speedMoveTrolley");
        x.percentSpeedMoveTrolley = s.Float("percentSpeedMoveTrolley");
        x.trolleyCargo = s.Big("trolleyCargo");
        x.percentTrolleyCargo = s.Big("percentTrolleyCargo");
        x.speedLoading = s.Big("speedLoading");
        x.percentSpeedLoading = s.Big("percentSpeedLoading");
        x.priceUpgradeStorage = s.Big("priceUpgradeStorage");
        x.percentPriceUpgradeStorage = s.Int("percentPriceUpgradeStorage");
        x.totalTransportation = s.Float("totalTransportation");
        x.percentTotalTransportation = s.Float("percentTotalTransportation");
        s.Done();
    }
    AreaFrom(r.Sub("managerStorage"), d.managerStorage);
    {
        Reader b = r.Sub("barrier");
        auto& x = d.barrier;
        x.priceBarrier = b.Big("priceBarrier");
        x.defaulrPriceBarrier = b.Big("defaulrPriceBarrier");
        x.indexBarrier = b.Int("indexBarrier");
        x.timeBarrier = b.Float("timeBarrier");
        x.progressTimeBarrier = b.Float("progressTimeBarrier");
        x.isUnlocked = b.Bool("isUnlocked");
        x.isInitBarrier = b.Bool("isInitBarrier");
        x.isComplete = b.Bool("isComplete");
        b.Done();
    }
    {
        Reader f = r.Sub("buyFarm");
        auto& x = d.buyFarm;
        x.countBuyFarm = f.Int("countBuyFarm");
        x.priceGold = f.Big("priceGold");
        x.priceGoldLast = f.Big("priceGoldLast");
        x.minimalPriceGold = f.Int("minimalPriceGold");
        x.maximalPriceGold = f.Int("maximalPriceGold");
        x.percentSuperCash = f.Int("percentSuperCash");
        f.Done();
    }
    d.dateTimeDisableApllication = r.Date("dateTimeDisableApllication");
    {
        Reader t = r.Sub("tutorData");
        d.tutorData.isCompleteTutor = t.Bool("isCompleteTutor");
        d.tutorData.stepTutor = t.Int("stepTutor");
        t.Done();
    }
    r.Done();
    return d;
}

// The elevator's and the storage's manager records share one layout.
template <class Area>
Json AreaJson(const Area& x) {
    Json m;
    m["priceManager"] = Big(x.priceManager);
    m["priceManagerLast"] = Big(x.priceManagerLast);
    m["nextCostToPriceManagerToMinimal"] = x.nextCostToPriceManagerToMinimal;
    m["nextCostToPriceManagerToMaximal"] = x.nextCostToPriceManagerToMaximal;
    m["managers"] = Managers(x.managers);
    return m;
}

}  // namespace

Json BarrierToJson(const Barrier& x) {
    Json b;
    b["priceBarrier"] = Big(x.priceBarrier);
    b["defaulrPriceBarrier"] = Big(x.defaulrPriceBarrier);
    b["indexBarrier"] = x.indexBarrier;
    b["timeBarrier"] = FloatJson(x.timeBarrier);
    b["progressTimeBarrier"] = FloatJson(x.progressTimeBarrier);
    b["isUnlocked"] = x.isUnlocked;
    b["isInitBarrier"] = x.isInitBarrier;
    b["isComplete"] = x.isComplete;
    return b;
}

Json SaveDataToJson(const SaveData& d) {
    Json j;
    j["notADS"] = d.notADS;
    j["version"] = d.version;
    j["allGold"] = Big(d.allGold);
    j["superCash"] = Big(d.superCash);
    {
        const auto& x = d.elevatorSaveDate;
        Json e;
        e["levelElevator"] = x.levelElevator;
        e["speedFillingElevator"] = FloatJson(x.speedFillingElevator);
        e["defaultSpedMoveElevator"] = FloatJson(x.defaultSpedMoveElevator);
        e["speedMoveElevator"] = FloatJson(x.speedMoveElevator);
        e["percentTimeMoveElevator"] = FloatJson(x.percentTimeMoveElevator);
        e["totalTransportation"] = Big(x.totalTransportation);
        e["percentTotalTransportation"] = x.percentTotalTransportation;
        e["load"] = Big(x.load);
        e["percentLoad"] = x.percentLoad;
        e["unloadingSpeedElevator"] = Big(x.unloadingSpeedElevator);
        e["percentUnloadingSpeedElevator"] = Big(x.percentUnloadingSpeedElevator);
        e["priceUpgradeElevator"] = Big(x.priceUpgradeElevator);
        e["percentPriceUpgradeElevator"] = x.percentPriceUpgradeElevator;
        e["defaultTimeUnlockedFarmToElevator"] = FloatJson(x.defaultTimeUnlockedFarmToElevator);
        j["elevatorSaveDate"] = std::move(e);
    }
    j["managerElevator"] = AreaJson(d.managerElevator);
    Json farms = Json::array();
    for (const auto& f : d.farmSaveDatas) farms.push_back(FarmJson(f));
    j["farmSaveDatas"] = std::move(farms);
    {
        const auto& x = d.managerFarm;
        Json m;
        m["priceManager"] = Big(x.priceManager);
        m["priceManagerLast"] = Big(x.priceManagerLast);
        m["nextCostToPriceManagerToMinimal"] = x.nextCostToPriceManagerToMinimal;
        m["nextCostToPriceManagerToNormal"] = x.nextCostToPriceManagerToNormal;
        m["nextCostToPriceManagerToMaximal"] = x.nextCostToPriceManagerToMaximal;
        m["managers"] = Managers(x.managers);
        j["managerFarm"] = std::move(m);
    }
    {
        const auto& x = d.storage;
        Json s;
        s["levelStorage"] = x.levelStorage;
        s["countTrolleys"] = x.countTrolleys;
        s["defaultSpedMoveTrolley"] = FloatJson(x.defaultSpedMoveTrolley);
        s["speedMoveTrolley"] = FloatJson(x.speedMoveTrolley);
        s["percentSpeedMoveTrolley"] = FloatJson(x.percentSpeedMoveTrolley);
        s["trolleyCargo"] = Big(x.trolleyCargo);
        s["percentTrolleyCargo"] = Big(x.percentTrolleyCargo);
        s["speedLoading"] = Big(x.speedLoading);
        s["percentSpeedLoading"] = Big(x.percentSpeedLoading);
        s["priceUpgradeStorage"] = Big(x.priceUpgradeStorage);
        s["percentPriceUpgradeStorage"] = x.percentPriceUpgradeStorage;
        s["totalTransportation"] = FloatJson(x.totalTransportation);
        s["percentTotalTransportation"] = FloatJson(x.percentTotalTransportation);
        j["storage"] = std::move(s);
    }
    j["managerStorage"] = AreaJson(d.managerStorage);
    j["barrier"] = BarrierToJson(d.barrier);
    {
        const auto& x = d.buyFarm;
        Json f;
        f["countBuyFarm"] = x.countBuyFarm;
        f["priceGold"] = Big(x.priceGold);
        f["priceGoldLast"] = Big(x.priceGoldLast);
        f["minimalPriceGold"] = x.minimalPriceGold;
        f["maximalPriceGold"] = x.maximalPriceGold;
        f["percentSuperCash"] = x.percentSuperCash;
        j["buyFarm"] = std::move(f);
    }
    j["dateTimeDisableApllication"] = DateJson(d.dateTimeDisableApllication);
    {
        Json t;
        t["isCompleteTutor"] = d.tutorData.isCompleteTutor;
        t["stepTutor"] = d.tutorData.stepTutor;
        j["tutorData"] = std::move(t);
    }
    return j;
}

std::optional<SaveData> SaveDataFromJson(const Json& json, std::string* error) {
    try {
        return SaveFrom(json);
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
    std::string signedZeros = SignedZerosAsFloats(text, changed);
    if (changed) j = Json::parse(signedZeros);
    return SaveDataFromJson(j, error);
}

}  // namespace slime
