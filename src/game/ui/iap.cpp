/*
 * Connects the store to the shop panel. On start the product list goes to the store with this
 * component as listener; Buy and RestorePurchases send requests, and the answers come back through
 * the listener methods. A purchase is checked against the ids already granted before it reaches
 * the shop.
 */
#include "game/ui/iap.h"

#include "engine/engine.h"
#include "game/ui/ui_shop.h"
#include "services/diagnostics.h"
#include "services/outside_services.h"

namespace slime {

// A function-local static, so the ids outlive the scene and its IAP component, but not the
// process.
std::set<std::string>& IAP::Granted() {
    static std::set<std::string> granted;
    return granted;
}

Store& IAP::store() const { return *OutsideServices::Of(engine()).store; }

void IAP::SetShop(UIShop& shop) { shop_ = shop.Handle<UIShop>(); }

void IAP::OnStart() { InitializePurchasing(); }

void IAP::InitializePurchasing() {
    std::vector<ProductDefinition> products;
    // Position decides the type: of three products the first is non-consumable and the other two
    // consumable, so reordering _products changes what they are. The same string serves as both
    // ids.
    for (size_t i = 0; i < _products.size(); ++i)
        products.push_back({_products[i], _products[i], i == 0 ? ProductType::NonConsumable : ProductType::Consumable});
    // The store starts once per process; a later scene's IAP only takes over its answers.
    Ref<StoreListener> self(static_cast<StoreListener*>(this), aliveToken());
    store().Initialize(products, self);
}

void IAP::OnInitialized() {
    WriteDiagnostic("OnInitialized: PASS");
    if (auto* shop = shop_.Get()) shop->CalculateTexts();
}

void IAP::OnInitializeFailed(InitializationFailureReason reason) {
    WriteDiagnostic(std::string("OnInitializeFailed InitializationFailureReason:") + NameOf(reason));
}

PurchaseProcessingResult IAP::ProcessPurchase(const PurchaseEventArgs& args) {
    // One insert both tests and records the id. A repeat is still answered with Complete, without
    // a second grant.
    if (!Granted().insert(args.transactionId).second) {
        WriteDiagnostic("ProcessPurchase: transaction " + args.transactionId + " was granted before");
        return PurchaseProcessingResult::Complete;
    }
    if (auto* shop = shop_.Get()) shop->BuyProduct(args.purchasedProduct);
    return PurchaseProcessingResult::Complete;
}

void IAP::OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) {
    WriteDiagnostic("OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                    "', PurchaseFailureReason: " + NameOf(reason));
}

void IAP::Buy(const std::string& productId) { store().InitiatePurchase(productId); }

void IAP::RestorePurchases() {
    Store& s = store();
    if (!s.IsInitialized()) {
        WriteDiagnostic("RestorePurchases FAIL. Not initialized.");
        return;
    }
    std::string platform = s.Platform();
    // Restoring goes ahead only on these two Apple platforms; elsewhere the request ends with a
    // log line.
    if (platform != "IPhonePlayer" && platform != "OSXPlayer") {
        WriteDiagnostic("RestorePurchases FAIL. Not supported on this platform. Current = " + platform);
        return;
    }
    WriteDiagnostic("RestorePurchases started ...");
    s.RestoreTransactions([](bool result) {
        WriteDiagnostic(std::string("RestorePurchases continuing: ") + (result ? "True" : "False") +
                        ". If no further messages, no purchases available to restore.");
    });
}

}  // namespace slime
