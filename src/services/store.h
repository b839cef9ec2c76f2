#pragma once
// The in-app purchase store as the game reaches it. A phone build puts the
// platform's store behind this interface; the desktop build uses LocalStore.
//
// The game registers its products and initialises the store once per process
// with a listener; the store answers through the listener on the game's main
// loop (from Pump()). The listener is held as a handle, so a listener that is
// gone (its scene ended) is simply not called.

#include <functional>
#include <string>
#include <vector>

#include "engine/handle.h"

namespace slime {

enum class ProductType { Consumable, NonConsumable };

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

struct Product {
    ProductDefinition definition;
    std::string localizedPriceString;
};

struct PurchaseEventArgs {
    Product purchasedProduct;
    std::string transactionId;
};

enum class PurchaseProcessingResult { Complete, Pending };
enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
const char* NameOf(InitializationFailureReason reason);
const char* NameOf(PurchaseFailureReason reason);

class StoreListener {
public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized() = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
};

class Store {
public:
    virtual ~Store() = default;

    // Registers the products and starts the store once; a later call only
    // moves the answers to the new listener.
    virtual void Initialize(const std::vector<ProductDefinition>& products, Ref<StoreListener> listener) = 0;
    virtual bool IsInitialized() const = 0;
    // The catalogue product, or null (unknown, or the store not ready).
    virtual const Product* FindProduct(const std::string& id) const = 0;
    virtual void InitiatePurchase(const std::string& id) = 0;
    // The platform's name as the engine reports it ("IPhonePlayer", "Android", ...).
    virtual std::string Platform() const = 0;
    // The Apple platforms' restore; answers with a success flag.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;

    virtual void Pump(double /*realSeconds*/) {}
};

}  // namespace slime
