#include "sim/bots.h"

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
        Memory hand(real, tapped_, view.time);
        TapWaitingActors(view, hand);
        Expand(view, hand);
    }

protected:
    // An actor notices a tap at its next poll (0.45 s at most) and shows it
    // waits until then; a player who tapped it does not tap it again meanwhile.
    class Memory : public Hand {
    public:
        static constexpr double kPatience = 0.5;
        Memory(Hand& hand, std::map<std::string, double>& tapped, double now) : hand_(hand), tapped_(tapped), now_(now) {}
        bool Tap(const std::string& path) override {
            auto at = tapped_.find(path);
            if (at != tapped_.end() && now_ - at->second < kPatience) return false;
            tapped_[path] = now_;
            return hand_.Tap(path);
        }

    private:
        Hand& hand_;
        std::map<std::string, double>& tapped_;
        double now_;
    };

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

    std::map<std::string, double> tapped_;  // path -> when
};

// Something to spend on: an upgrade level of an area, through its panel.
struct Offer {
    enum class Area { Farm, Elevator, Storage } area = Area::Farm;
    int farm = 0;      // 0-based, for a farm
    BigInteger price;  // what one level costs, after the panel's discount
    double gain = 0;   // the rise of the wallet's income per second it brings
    double Price() const { return price.ToDouble(); }
};

const char* AreaName(Offer::Area area) {
    switch (area) {
        case Offer::Area::Farm: return "Farm";
        case Offer::Area::Elevator: return "Elevator";
        default: return "Storage";
    }
}

std::string SignPath(const Offer& o) {
    if (o.area == Offer::Area::Elevator) return "Elevator/Level";
    if (o.area == Offer::Area::Storage) return "Storage/Level";
    std::string k = std::to_string(o.farm + 1);
    return "Ground/Tile " + k + "/Mine Shaft " + k + "/Level";
}

// The tapper's play, and what it earns spent on upgrade levels: one level at
// a time, through the area's panel (its sign opens it, Buy buys, Close
// closes). Which level comes next is the subclass's choice. While a panel is
// open the bot taps nothing behind it.
class Spender : public Tapper {
public:
    static constexpr const char* kBuy = "UI/Upgrade/Panel/Body/Buy";
    static constexpr const char* kClose = "UI/Upgrade/Panel/Body/Close";

    void Look(const View& view, Hand& real) override {
        Memory hand(real, tapped_, view.time);
        const nlohmann::json* panel = nullptr;
        if (auto p = view.state.find("upgradePanel"); p != view.state.end() && p->is_object()) panel = &*p;
        if (!panel) {
            TapWaitingActors(view, hand);
            Expand(view, hand);
        }
        std::vector<Offer> offers = Offers(view);
        const Offer* next = Choose(offers, view);
        bool affordable = next && view.save.allGold >= next->price;
        if (!panel) {
            if (affordable && !FarmOrBarrierFirst(view)) hand.Tap(SignPath(*next));
            return;
        }
        bool same = next && panel->value("area", "") == AreaName(next->area) &&
                    (next->area != Offer::Area::Farm || (*panel)["farm"] == next->farm);
        if (same && affordable) {
            if (panel->value("buyable", false)) hand.Tap(kBuy);
            return;  // else the last press is still playing
        }
        hand.Tap(kClose);
    }

protected:
    // The level to buy next, affordable or not; null for none.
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

    static BigInteger Discounted(const BigInteger& stored) { return stored - stored / 100; }

    static std::vector<Offer> Offers(const View& view) {
        std::vector<Offer> offers;
        auto up = view.state.find("upgrades");
        if (up == view.state.end()) return offers;  // a game without upgrades
        const SaveData& save = view.save;
        for (size_t i = 0; i < save.farmSaveDatas.size(); ++i) {
            const FarmSaveData& f = save.farmSaveDatas[i];
            offers.push_back({Offer::Area::Farm, int(i), Discounted(f.priceUpgradeFarm), f.farmGoldSecond.ToDouble() * 0.096});
        }
        const ElevatorSaveDate& e = save.elevatorSaveDate;
        offers.push_back({Offer::Area::Elevator, 0, Discounted(e.priceUpgradeElevator),
                          e.totalTransportation.ToDouble() * e.percentTotalTransportation / 100.0});
        const Storage& st = save.storage;
        offers.push_back({Offer::Area::Storage, 0, Discounted(st.priceUpgradeStorage),
                          double(st.totalTransportation) * double(st.percentTotalTransportation)});
        return offers;
    }
};

// Buys the cheapest level whenever the gold is there.
class Greedy : public Spender {
protected:
    const Offer* Choose(const std::vector<Offer>& offers, const View&) override {
        const Offer* best = nullptr;
        for (const Offer& o : offers)
            if (o.price.Sign() > 0 && (!best || o.price < best->price)) best = &o;
        return best;
    }
};

// Saves up for the level that pays for itself soonest: the most income per
// second gained for each gold spent.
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
