#pragma once
// The in-app purchases: registers the game's products with the store (the
// first as non-consumable, the rest consumable), initialises it once per
// process and hears its answers. A completed transaction is granted by the
// shop (UIShop::BuyProduct) here, exactly once, whether or not the shop panel
// is open; the store is told at once that processing is complete. Failures
// are only logged.

#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "services/store.h"

namespace slime {

class Store;
class UIShop;

class IAP : public Component, public StoreListener {
public:
    std::vector<std::string> _products;

    void SetShop(UIShop& shop);
    void InitializePurchasing();
    void RestorePurchases();
    void Buy(const std::string& productId);
    Store& store() const;

    void OnInitialized() override;
    void OnInitializeFailed(InitializationFailureReason reason) override;
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) override;

protected:
    void OnStart() override;

private:
    Ref<UIShop> shop_;
    // Transaction ids granted in this process: a store that offers one again is not paid twice.
    static std::set<std::string>& Granted();
};

}  // namespace slime
