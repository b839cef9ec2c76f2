#pragma once
// The desktop stand-in of the store: a catalogue of the game's products with
// made-up local prices (from the services data). A purchase either fails at
// once (for a product configured to fail, to show the failure path) or waits
// for the player to confirm it on a screen that says this is a test store
// (the game shows it while awaitingConfirmation() is set); headless runs can
// skip the question. A confirmed purchase reaches the listener once, with a
// fresh transaction id.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "services/store.h"

namespace slime {

class LocalStore : public Store {
public:
    struct Settings {
        std::map<std::string, std::string> prices;  // product id -> price text
        std::string failingProduct;                 // a purchase of it fails
        std::string platform = "LinuxPlayer";
        bool askConfirmation = true;
        bool restoreResult = true;
    };
    explicit LocalStore(Settings settings) : settings_(std::move(settings)) {}

    void Initialize(const std::vector<ProductDefinition>& products, Ref<StoreListener> listener) override;
    bool IsInitialized() const override { return initialised_; }
    const Product* FindProduct(const std::string& id) const override;
    void InitiatePurchase(const std::string& id) override;
    std::string Platform() const override { return settings_.platform; }
    void RestoreTransactions(std::function<void(bool)> done) override;
    void Pump(double realSeconds) override;

    // The purchase that waits for the player's answer, if any.
    const std::optional<std::string>& awaitingConfirmation() const { return awaiting_; }
    void Confirm();
    void Cancel();
    void SetAskConfirmation(bool ask) { settings_.askConfirmation = ask; }
    void SetPlatform(std::string platform) { settings_.platform = std::move(platform); }
    int initialiseCount() const { return initialiseCount_; }
    // Transactions the listener left pending; offered again at the next Pump.
    size_t pendingTransactions() const { return pending_.size(); }

private:
    StoreListener* currentListener() const { return listener_.Get(); }

    Settings settings_;
    Ref<StoreListener> listener_;
    std::vector<Product> catalogue_;
    std::optional<std::string> awaiting_;
    std::deque<std::function<void()>> answers_;
    std::vector<PurchaseEventArgs> pending_;
    bool initialising_ = false;
    bool initialised_ = false;
    int initialiseCount_ = 0;
};

}  // namespace slime
