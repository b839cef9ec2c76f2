#pragma once
// The bots: players that look at the game every so often and tap. A bot
// sees what the headless `state` shows and the save record (what a player
// could read off the screen and the panels), and acts only through taps on
// the objects a player taps.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/save/save_records.h"

namespace slime::sim {

struct View {
    const nlohmann::json& state;  // the headless `state`
    const SaveData& save;
    double time;  // seconds since the game was first opened
};

// The player's finger: the headless driver's tap. False when nothing
// tappable is at the path (the tap is then not made).
class Hand {
public:
    virtual ~Hand() = default;
    virtual bool Tap(const std::string& path) = 0;
};

class Bot {
public:
    virtual ~Bot() = default;
    virtual void Look(const View& view, Hand& hand) = 0;
    // Game seconds between two looks: how quickly the player reacts.
    virtual double LookEvery() const { return 0.1; }
    // Seconds the game stays closed after this look; 0 keeps it open.
    virtual double AwayAfter(const View&) { return 0; }
};

// tapper, greedy, payback, idle; null for another name.
std::unique_ptr<Bot> MakeBot(const std::string& name);
const std::vector<std::string>& BotNames();

// Paths of what a player taps.
std::string WorkerPath(int farm, int worker);  // 1-based
std::string TransporterPath(int transporter);  // 1-based
std::string BuyFarmPath(int farms);            // the spot below `farms` farms
inline const char* const kCarPath = "Elevator/Car";
inline const char* const kUnlockBarrierPath = "Ground/Bottom 1/Barrier/Lock/Unlock";

}  // namespace slime::sim
