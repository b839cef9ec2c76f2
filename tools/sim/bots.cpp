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

// For now the upgrade and manager panels are not in the game: greedy, payback
// and idle play as the tapper does, and pick up the panels as they come.
class Greedy : public Tapper {};
class Payback : public Tapper {};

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
