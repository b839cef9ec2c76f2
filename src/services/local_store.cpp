/*
 * Acts as a store held in memory: requests change state or queue an answer, and Pump delivers the
 * answers to the listener. A purchase waits in awaiting_ until Confirm moves it to pending_, from
 * where each Pump offers it until the listener calls it complete. Products can be found only after
 * the Pump that answers Initialize.
 */
#include "services/local_store.h"

namespace slime {

const char* NameOf(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enum; the switch has no default, so a compiler can warn
    // when a new reason lacks a name.
    return "Unknown";
}

const char* NameOf(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

void LocalStore::Initialize(const std::vector<ProductDefinition>& products, Ref<StoreListener> listener) {
    // Taken on every call, even when the rest is skipped. Answers look the listener up when they
    // run, so those already queued go to the new one.
    listener_ = listener;
    if (initialised_ || initialising_) return;
    initialising_ = true;
    ++initialiseCount_;
    catalogue_.clear();
    for (const ProductDefinition& definition : products) {
        auto price = settings_.prices.find(definition.id);
        // A product without a configured price stays in the catalogue, with an empty price text.
        catalogue_.push_back({definition, price == settings_.prices.end() ? std::string() : price->second});
    }
    answers_.push_back([this] {
        // Set before the listener is told, so it can already find products inside OnInitialized.
        initialised_ = true;
        if (StoreListener* l = currentListener()) l->OnInitialized();
    });
}

const Product* LocalStore::FindProduct(const std::string& id) const {
    // The pointers handed out point into catalogue_, which is filled by the first Initialize and
    // not changed afterwards.
    if (!initialised_) return nullptr;
    for (const Product& product : catalogue_)
        if (product.definition.id == id) return &product;
    return nullptr;
}

void LocalStore::InitiatePurchase(const std::string& id) {
    const Product* product = FindProduct(id);
    // An unknown id gets a made-up consumable, so the failure can still name what was asked for.
    Product failed = product ? *product : Product{{id, id, ProductType::Consumable}, ""};
    if (!product || id == settings_.failingProduct || awaiting_) {
        // The first matching reason wins: the failing product is reported as PaymentDeclined even
        // while another purchase waits. That waiting purchase is left as it is.
        PurchaseFailureReason reason = !product                    ? PurchaseFailureReason::ProductUnavailable
                                       : id == settings_.failingProduct ? PurchaseFailureReason::PaymentDeclined
                                                                   : PurchaseFailureReason::ExistingPurchasePending;
        answers_.push_back([this, failed, reason] {
            if (StoreListener* l = currentListener()) l->OnPurchaseFailed(failed, reason);
        });
        return;
    }
    awaiting_ = id;
    if (!settings_.askConfirmation) Confirm();
}

void LocalStore::Confirm() {
    if (!awaiting_) return;
    const Product* product = FindProduct(*awaiting_);
    awaiting_.reset();
    if (!product) return;
    // Unique in the process, as a real store's transaction ids are for good.
    static int nextTransaction = 1;
    // The counter is shared by all stores in the process: the first purchase gets "local-1", the
    // next "local-2".
    pending_.push_back({*product, "local-" + std::to_string(nextTransaction++)});
}

void LocalStore::Cancel() {
    if (!awaiting_) return;
    // Dereferenced without a check because awaiting_ is set only for a product that was found, and
    // the catalogue keeps it.
    Product product = *FindProduct(*awaiting_);
    awaiting_.reset();
    answers_.push_back([this, product] {
        if (StoreListener* l = currentListener()) l->OnPurchaseFailed(product, PurchaseFailureReason::UserCancelled);
    });
}

void LocalStore::RestoreTransactions(std::function<void(bool)> done) {
    // No purchases are added by a restore; only the configured result is reported, at a later
    // Pump.
    bool result = settings_.restoreResult;
    answers_.push_back([done = std::move(done), result] {
        if (done) done(result);
    });
}

void LocalStore::Pump(double) {
    // Answers made by an answer wait for the next frame.
    for (size_t n = answers_.size(); n > 0 && !answers_.empty(); --n) {
        // Taken off the queue before it runs, since an answer may queue more. With two waiting and
        // the first adding a third, this Pump runs two and leaves the third.
        auto answer = std::move(answers_.front());
        answers_.pop_front();
        answer();
    }
    StoreListener* l = currentListener();
    if (!l || !initialised_) return;
    // A transaction stays with the store until the listener says it is complete.
    std::vector<PurchaseEventArgs> offered;
    // Swapped out first, because ProcessPurchase may lead to a new confirmed purchase, which would
    // grow pending_ during the loop. Without a listener nothing is taken out.
    offered.swap(pending_);
    for (PurchaseEventArgs& args : offered)
        if (l->ProcessPurchase(args) == PurchaseProcessingResult::Pending) pending_.push_back(std::move(args));
}

}  // namespace slime
