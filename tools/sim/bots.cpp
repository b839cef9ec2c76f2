#include "sim/bots.h"

#include <cctype>
#include <map>
#include <optional>

namespace slime::sim {

std::string WorkerPath(int farm, int worker) {
    std::string k = std::to_string(farm);
    return "Ground/Tile " + k + "/Mine Shaft " + k + "/Worker " + std::to_string(worker);
}
std::string TransporterPath(int transporter) { return "Storage/Transporter " + std::to_string(transporter); }
std::string BuyFarmPath(int farms) { return "Ground/Tile " + std::to_string(farms + 1) + "/Buy Farm/Gold"; }

namespace {

std::optional<BigInteger> Amount(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    return BigInteger::Parse(value.get<std::string>());
}

// Taps every actor that waits for a tap, buys the next farm and opens the
// barrier as soon as the gold is there.
class Tapper : public Bot {
public:
    void Look(const View& view, Hand& real) override {
        Memory hand(real, *this, view.time);
        TapWaitingActors(view, hand);
        Expand(view, hand);
    }

protected:
    // An actor notices a tap at its next poll (0.45 s at most) and shows it
    // waits until then; a player who tapped it does not tap it again meanwhile.
    class Memory : public Hand {
    public:
        static constexpr double kPatience = 0.5;
        Memory(Hand& hand, Tapper& bot, double now) : hand_(hand), bot_(bot), now_(now) {}
        // A player with nothing to do glances at the game less and less
        // often, and plays quickly again as soon as there is something to tap.
        ~Memory() { bot_.interval_ = wanted_ ? kQuick : std::min(bot_.SlowestLook(), bot_.interval_ * 2); }
        bool Tap(const std::string& path) override {
            ++wanted_;
            auto at = bot_.tapped_.find(path);
            if (at != bot_.tapped_.end() && now_ - at->second < kPatience) return false;
            bot_.tapped_[path] = now_;
            return hand_.Tap(path);
        }

    private:
        Hand& hand_;
        Tapper& bot_;
        double now_;
        int wanted_ = 0;
    };

    static constexpr double kQuick = 0.1, kSlow = 5.0;
    // The tapper keeps its eyes on the game.
    virtual double SlowestLook() const { return kQuick; }

    static void TapWaitingActors(const View& view, Hand& hand) {
        const nlohmann::json& s = view.state;
        if (auto farms = s.find("farms"); farms != s.end()) {
            int k = 0;
            for (const auto& farm : *farms) {
                ++k;
                if (auto idle = farm.find("idle"); idle != farm.end())
                    for (const auto& n : *idle) hand.Tap(WorkerPath(k, n.get<int>()));
            }
        }
        if (auto car = s.find("elevator"); car != s.end() && car->value("phase", "") == "waiting") hand.Tap(kCarPath);
        if (auto list = s.find("transporters"); list != s.end()) {
            int n = 0;
            for (const auto& t : *list) {
                ++n;
                if (t.value("phase", "") == "waiting") hand.Tap(TransporterPath(n));
            }
        }
    }

    // The next farm, or the barrier in its way.
    static void Expand(const View& view, Hand& hand) {
        const nlohmann::json& s = view.state;
        const BigInteger& gold = view.save.allGold;
        int farms = static_cast<int>(view.save.farmSaveDatas.size());
        if (auto spot = s.find("spot"); spot != s.end() && spot->is_object()) {
            if (auto price = Amount((*spot)["priceGold"]); price && gold >= *price) hand.Tap(BuyFarmPath(farms));
            return;
        }
        const Barrier& b = view.save.barrier;
        if (!b.isUnlocked && !b.isComplete && gold >= b.priceBarrier) hand.Tap(kUnlockBarrierPath);
    }

    double LookEvery() const override { return interval_; }

private:
    std::map<std::string, double> tapped_;  // path -> when
    double interval_ = kQuick;
};

// Something to spend on: an upgrade level of an area through its upgrade
// panel, or a manager for an area's empty seat through the manager panel.
struct Offer {
    enum class Kind { Upgrade, Hire } kind = Kind::Upgrade;
    enum class Area { Farm, Elevator, Storage } area = Area::Farm;
    int farm = 0;      // 0-based, for a farm
    BigInteger price;  // what it costs, after the panel's discount
    double gain = 0;   // the income per second it brings, as the wallet counts it
    double Price() const { return price.ToDouble(); }
};

const char* AreaName(Offer::Area area) {
    switch (area) {
        case Offer::Area::Farm: return "Farm";
        case Offer::Area::Elevator: return "Elevator";
        default: return "Storage";
    }
}
const char* PoolName(Offer::Area area) {
    switch (area) {
        case Offer::Area::Farm: return "farm";
        case Offer::Area::Elevator: return "elevator";
        default: return "storage";
    }
}

std::string AreaPath(Offer::Area area, int farm) {
    if (area == Offer::Area::Elevator) return "Elevator";
    if (area == Offer::Area::Storage) return "Storage";
    std::string k = std::to_string(farm + 1);
    return "Ground/Tile " + k + "/Mine Shaft " + k;
}

// What a player taps to open the offer's panel: the level sign or the seat.
std::string OpenPath(const Offer& o) {
    return AreaPath(o.area, o.farm) + (o.kind == Offer::Kind::Upgrade ? "/Level" : "/Manager");
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A flag of the state: true, or a text that is not empty.
bool Truthy(const nlohmann::json& object, const char* key) {
    auto v = object.find(key);
    if (v == object.end()) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) return !v->get<std::string>().empty();
    return false;
}

const nlohmann::json* Open(const nlohmann::json& state, const char* key) {
    auto p = state.find(key);
    return p != state.end() && p->is_object() ? &*p : nullptr;
}

// The tapper's play, and what it earns spent on upgrade levels and managers,
// one at a time, through the panels (the sign or the seat opens one, Buy or
// Hire buys, Close closes). Which comes next is the subclass's choice. While
// a panel is open the bot taps nothing behind it; an ad it closes, offline
// income it claims as it is.
class Spender : public Tapper {
public:
    static constexpr const char* kBuy = "UI/Upgrade/Panel/Body/Buy";
    static constexpr const char* kClose = "UI/Upgrade/Panel/Body/Close";
    static constexpr const char* kHire = "UI/SafeArea/Manager/Root/Panel/Hire";
    static constexpr const char* kCloseManagers = "UI/SafeArea/Manager/Root/Panel/Close";
    static constexpr const char* kCloseAd = "UI/AdOverlay/Close";
    static constexpr const char* kClaim = "UI/SafeArea/PassiveFarm/Body/Claim";

    void Look(const View& view, Hand& real) override {
        Memory hand(real, *this, view.time);
        const nlohmann::json& s = view.state;
        if (auto ads = s.find("ads"); ads != s.end() && Truthy(*ads, "showing")) {
            hand.Tap(kCloseAd);
            return;
        }
        if (auto offline = s.find("offline"); offline != s.end() && Truthy(*offline, "open")) {
            hand.Tap(kClaim);
            return;
        }
        const nlohmann::json* upgrades = Open(s, "upgradePanel");
        const nlohmann::json* managers = Open(s, "managerPanel");
        if (!upgrades && !managers) {
            TapWaitingActors(view, hand);
            Expand(view, hand);
            StartReadyManagers(view, hand);
        }
        std::vector<Offer> offers = Offers(view);
        const Offer* next = Choose(offers, view);
        bool affordable = next && view.save.allGold >= next->price;
        if (!upgrades && !managers) {
            if (affordable && !FarmOrBarrierFirst(view)) hand.Tap(OpenPath(*next));
            return;
        }
        bool isUpgrade = next && next->kind == Offer::Kind::Upgrade;
        if (upgrades) {
            bool same = isUpgrade && upgrades->value("area", "") == AreaName(next->area) &&
                        (next->area != Offer::Area::Farm || (*upgrades)["farm"] == next->farm);
            if (same && affordable) {
                if (Truthy(*upgrades, "buyable")) hand.Tap(kBuy);
                return;  // else the last press is still playing
            }
            hand.Tap(kClose);
            return;
        }
        bool same = next && !isUpgrade && Lower(managers->value("type", "")) == PoolName(next->area) &&
                    (next->area != Offer::Area::Farm || (*managers)["farm"] == next->farm);
        if (same && affordable) {
            if (Truthy(*managers, "hire")) hand.Tap(kHire);
            return;
        }
        hand.Tap(kCloseManagers);
    }

protected:
    double SlowestLook() const override { return kSlow; }
    // What to buy next, affordable or not; null for nothing.
    virtual const Offer* Choose(const std::vector<Offer>& offers, const View& view) = 0;

private:
    // A farm or the barrier that the gold pays for goes first.
    static bool FarmOrBarrierFirst(const View& view) {
        const BigInteger& gold = view.save.allGold;
        if (auto spot = view.state.find("spot"); spot != view.state.end() && spot->is_object()) {
            auto price = Amount((*spot)["priceGold"]);
            return price && gold >= *price;
        }
        const Barrier& b = view.save.barrier;
        return !b.isUnlocked && !b.isComplete && gold >= b.priceBarrier;
    }

    // A manager's boost costs nothing: start it whenever it is ready.
    static void StartReadyManagers(const View& view, Hand& hand) {
        auto seats = view.state.find("seats");
        if (seats == view.state.end() || !seats->is_object()) return;
        auto ready = [](const nlohmann::json& seat) {
            auto m = seat.find("manager");
            return m != seat.end() && m->is_string() && seat.value("state", "") == "ready" &&
                   seat.value("icon", "") == "idle";
        };
        for (auto [area, key] : {std::pair{Offer::Area::Elevator, "elevator"}, std::pair{Offer::Area::Storage, "storage"}})
            if (auto seat = seats->find(key); seat != seats->end() && ready(*seat)) hand.Tap(AreaPath(area, 0) + "/Manager/Icon");
        if (auto farms = seats->find("farms"); farms != seats->end() && farms->is_array())
            for (size_t k = 0; k < farms->size(); ++k)
                if (ready((*farms)[k])) hand.Tap(AreaPath(Offer::Area::Farm, int(k)) + "/Manager/Icon");
    }

    static BigInteger Discounted(const BigInteger& stored) { return stored - stored / 100; }

    static std::vector<Offer> Offers(const View& view) {
        std::vector<Offer> offers;
        const SaveData& save = view.save;
        const nlohmann::json& s = view.state;
        const ElevatorSaveDate& e = save.elevatorSaveDate;
        const Storage& st = save.storage;
        const double elevatorRate = e.totalTransportation.ToDouble(), storageRate = double(st.totalTransportation);
        if (s.contains("upgrades")) {  // a game with upgrade panels
            for (size_t i = 0; i < save.farmSaveDatas.size(); ++i) {
                const FarmSaveData& f = save.farmSaveDatas[i];
                offers.push_back({Offer::Kind::Upgrade, Offer::Area::Farm, int(i), Discounted(f.priceUpgradeFarm),
                                  f.farmGoldSecond.ToDouble() * 0.096});
            }
            offers.push_back({Offer::Kind::Upgrade, Offer::Area::Elevator, 0, Discounted(e.priceUpgradeElevator),
                              elevatorRate * e.percentTotalTransportation / 100.0});
            offers.push_back({Offer::Kind::Upgrade, Offer::Area::Storage, 0, Discounted(st.priceUpgradeStorage),
                              storageRate * double(st.percentTotalTransportation)});
        }
        // An empty seat: a manager keeps the area's income coming without taps.
        auto seats = s.find("seats");
        auto pools = s.find("managers");
        if (seats == s.end() || pools == s.end() || !seats->is_object() || !pools->is_object()) return offers;
        auto empty = [](const nlohmann::json& seat) {
            auto m = seat.find("manager");
            return m == seat.end() || m->is_null();
        };
        auto price = [&](const char* pool) {
            auto p = pools->find(pool);
            return p != pools->end() ? Amount(p->value("price", nlohmann::json())) : std::nullopt;
        };
        if (auto seat = seats->find("elevator"); seat != seats->end() && empty(*seat))
            if (auto p = price("elevator")) offers.push_back({Offer::Kind::Hire, Offer::Area::Elevator, 0, *p, elevatorRate});
        if (auto seat = seats->find("storage"); seat != seats->end() && empty(*seat))
            if (auto p = price("storage")) offers.push_back({Offer::Kind::Hire, Offer::Area::Storage, 0, *p, storageRate});
        if (auto farms = seats->find("farms"); farms != seats->end() && farms->is_array()) {
            auto p = price("farm");
            for (size_t k = 0; p && k < farms->size() && k < save.farmSaveDatas.size(); ++k)
                if (empty((*farms)[k]))
                    offers.push_back({Offer::Kind::Hire, Offer::Area::Farm, int(k), *p,
                                      save.farmSaveDatas[k].farmGoldSecond.ToDouble()});
        }
        return offers;
    }
};

// Buys the cheapest level or manager whenever the gold is there.
class Greedy : public Spender {
protected:
    const Offer* Choose(const std::vector<Offer>& offers, const View&) override {
        const Offer* best = nullptr;
        for (const Offer& o : offers)
            if (o.price.Sign() > 0 && (!best || o.price < best->price)) best = &o;
        return best;
    }
};

// Saves up for what pays for itself soonest: the most income per second
// gained for each gold spent. A manager counts with its area's whole income,
// which it keeps coming while nobody taps.
class Payback : public Spender {
protected:
    const Offer* Choose(const std::vector<Offer>& offers, const View&) override {
        const Offer* best = nullptr;
        double bestRatio = 0;
        for (const Offer& o : offers) {
            if (o.price.Sign() <= 0 || o.gain <= 0) continue;
            double ratio = o.gain / o.Price();
            if (!best || ratio > bestRatio) best = &o, bestRatio = ratio;
        }
        return best;
    }
};

// Opens the game every few hours for a few minutes, plays like greedy while
// it is open.
class Idle : public Greedy {
public:
    static constexpr double kAwaySeconds = 3 * 3600;
    static constexpr double kOpenSeconds = 5 * 60;

    double AwayAfter(const View& view) override {
        if (view.time - openedAt_ < kOpenSeconds) return 0;
        openedAt_ = view.time + kAwaySeconds;
        return kAwaySeconds;
    }

private:
    double openedAt_ = 0;
};

}  // namespace

const std::vector<std::string>& BotNames() {
    static const std::vector<std::string> names{"tapper", "greedy", "payback", "idle"};
    return names;
}

std::unique_ptr<Bot> MakeBot(const std::string& name) {
    if (name == "tapper") return std::make_unique<Tapper>();
    if (name == "greedy") return std::make_unique<Greedy>();
    if (name == "payback") return std::make_unique<Payback>();
    if (name == "idle") return std::make_unique<Idle>();
    return nullptr;
}

}  // namespace slime::sim
