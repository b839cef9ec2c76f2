/*
 * Asks the local store every frame whether a purchase waits for an answer, and shows or hides the
 * dialog to match. Confirm and Cancel pass the answer to the store and leave the dialog alone; it
 * closes on the next update that finds nothing waiting. Without a local store the answers do
 * nothing and the dialog stays hidden.
 */
#include "game/ui/test_store_question.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "services/local_store.h"
#include "services/outside_services.h"

namespace slime {

void TestStoreQuestion::SetParts(GameObject& dialog, UIText& text) {
    dialog_ = dialog.Handle();
    text_ = text.Handle<UIText>();
    dialog.SetActive(false);
}

OutsideServices& TestStoreQuestion::Services() {
    if (OutsideServices* services = services_.Get()) return *services;
    OutsideServices& services = OutsideServices::Of(engine());
    services_ = services.Handle<OutsideServices>();
    return services;
}

void TestStoreQuestion::Confirm() {
    if (LocalStore* store = Services().localStore) store->Confirm();
}

void TestStoreQuestion::Cancel() {
    if (LocalStore* store = Services().localStore) store->Cancel();
}

void TestStoreQuestion::OnUpdate(float) {
    LocalStore* store = Services().localStore;
    GameObject* dialog = dialog_.Get();
    if (!dialog) return;
    bool asking = store && store->awaitingConfirmation().has_value();
    // SetActive is called when the state has to change, not on every frame. A product the store
    // can't find leaves the price blank.
    if (dialog->activeSelf() != asking) dialog->SetActive(asking);
    if (!asking) return;
    if (UIText* text = text_.Get()) {
        const Product* product = store->FindProduct(*store->awaitingConfirmation());
        std::string price = product ? product->localizedPriceString : "";
        text->text = "Buy it for " + price + "?";
    }
}

}  // namespace slime
