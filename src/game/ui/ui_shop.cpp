/*
 * Sells products by their ids: a tap goes to IAP, and BuyProduct later turns the product's id into
 * gold, super cash or the no-ads flag. The same id parsing decides which buttons can be used, so
 * what is offered and what is granted stay in step. Pack sizes come from the farms' current mining
 * speed and are worked out again every frame while the panel is open; price labels are filled in
 * when it opens.
 */
#include "game/ui/ui_shop.h"

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/core/base/game_state.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/save/save_director.h"
#include "game/ui/iap.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/ui_panel_root.h"

namespace slime {

namespace {
constexpr const char* kPrefix = "quorvel.kelvadon.";
std::string Suffix(const std::string& id) {
    // The search is limited to position 0, so the prefix counts only at the start. An id without
    // it gives an empty string, which matches no product below and is worth nothing.
    return id.rfind(kPrefix, 0) == 0 ? id.substr(std::string(kPrefix).size()) : std::string();
}
}  // namespace

void TitlePriceLabel::CalculateText(const Store& store) {
    UIText* text = _textNotAds.Get();
    if (!text) return;
    const Product* product = store.FindProduct(_productId);
    // A product the store doesn't know clears the label, so no earlier price stays on show.
    text->text = product ? product->localizedPriceString : std::string();
}

int UIShop::GoldPackTimes(const std::string& id) {
    std::string s = Suffix(id);
    return s == "addcashx10" ? 10 : s == "addcashx50" ? 50 : s == "addcashx100" ? 100 : 0;
}

int UIShop::SuperCashAmount(const std::string& id) {
    std::string s = Suffix(id);
    // The whole suffix is compared, so "addsupercash1000" gives 1000 and isn't taken for 100.
    for (int amount : {100, 200, 400, 800, 1000, 2000})
        if (s == "addsupercash" + std::to_string(amount)) return amount;
    return 0;
}

void UIShop::SetParts(UIPanelRoot& panel, IAP& iap, UIText& x10, UIText& x50, UIText& x100,
                      std::vector<TitlePriceLabel> labels, std::vector<ProductButton> buttons) {
    panel_ = panel.Handle<UIPanelRoot>();
    if (GameObject* root = panel._mainObject.Get()) SetMainObject(*root);
    iap_ = iap.Handle<IAP>();
    _textX10 = x10.Handle<UIText>();
    _textX50 = x50.Handle<UIText>();
    _textX100 = x100.Handle<UIText>();
    _titlePriceLabels = std::move(labels);
    buttons_ = std::move(buttons);
    Ref<IAP> iapRef = iap_;
    // Goes over the member, since the parameter has been moved from. Each action keeps its own
    // copy of the id and a Ref to the IAP, so it doesn't depend on this list later.
    for (const ProductButton& b : buttons_)
        if (auto* button = b.button.Get())
            button->SetAction([iapRef, id = b.productId] {
                if (auto* i = iapRef.Get()) i->Buy(id);
            });
}

void UIShop::OnCreate() {
    UIAbstractBase::OnCreate();
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        BigInteger unit = GoldPackUnit();
        nlohmann::json prices = nlohmann::json::object();
        if (auto* iap = iap_.Get())
            for (const TitlePriceLabel& label : _titlePriceLabels)
                if (const Product* p = iap->store().FindProduct(label._productId))
                    prices[label._productId] = p->localizedPriceString;
        // Pack amounts are written as text, so large values keep all their digits. Any state other
        // than OpenShop is reported as "ClosedShop".
        state["shop"] = {{"open", IsOpen()},
                         {"packs", {(unit * BigInteger(10)).ToString(), (unit * BigInteger(50)).ToString(),
                                    (unit * BigInteger(100)).ToString()}},
                         {"prices", prices},
                         {"gameState", _gameStateDirector->GetCurrentState() == GameState::OpenShop ? "OpenShop"
                                                                                                     : "ClosedShop"},
                         {"notADS", _saveDirector->GetSaveDate().notADS}};
    });
}

BigInteger UIShop::GoldPackUnit() const {
    BigInteger sum;
    for (const FarmSaveData& farm : _saveDirector->GetSaveDate().farmSaveDatas) sum += farm.miningSpeed;
    // Dividing after the sum keeps what small farms add: two farms at 30 give 60 / 60 = 1, where
    // dividing each first would give 0. A sum of 150 gives 2, so the packs hold 20, 100 and 200.
    return sum / BigInteger(60);
}

bool UIShop::IsOpen() const {
    auto* panel = panel_.Get();
    return panel && panel->IsOpen();
}

void UIShop::CalculateTexts() {
    if (auto* iap = iap_.Get())
        for (TitlePriceLabel& label : _titlePriceLabels) label.CalculateText(iap->store());
}

void UIShop::RefreshPacks() {
    BigInteger unit = GoldPackUnit();
    auto show = [&](const Ref<UIText>& ref, int times) {
        if (UIText* text = ref.Get()) text->text = MathVuruzIzad::ReturnProcessedNumber(unit * BigInteger(times));
    };
    show(_textX10, 10);
    show(_textX50, 50);
    show(_textX100, 100);
    bool ready = iap_.Get() && iap_.Get()->store().IsInitialized();
    for (const ProductButton& b : buttons_)
        if (auto* button = b.button.Get(); button && !button->IsPending())
            button->SetInteractable(ready && (GoldPackTimes(b.productId) == 0 || unit.Sign() > 0));
}

void UIShop::OnUpdate(float) {
    if (IsOpen()) RefreshPacks();
}

void UIShop::OpenShop() {
    if (auto* panel = panel_.Get()) panel->Open();
    // Tells the rest of the game that the shop is open; the wallet hides its rate readout on this
    // state, and ClosedShop brings it back.
    _gameStateDirector->SetGameState(GameState::OpenShop);
    CalculateTexts();
    RefreshPacks();
}

void UIShop::ClosedShop() {
    if (auto* panel = panel_.Get()) panel->Close();
    _gameStateDirector->SetGameState(GameState::ClosedShop);
}

// Each helper returns 0 for an id that isn't its kind, which passes control to the next branch.
// Gold is worked out from the mining speed at the moment of granting: with a unit of 2,
// "addcashx50" adds 100. An id that matches nothing grants nothing, though the commit still runs.
void UIShop::BuyProduct(const Product& product) {
    SaveData& data = _saveDirector->GetSaveDate();
    const std::string& id = product.definition.id;
    if (int times = GoldPackTimes(id))
        data.allGold += GoldPackUnit() * BigInteger(times);
    else if (int amount = SuperCashAmount(id))
        data.superCash += BigInteger(amount);
    else if (Suffix(id) == "notadsnew")
        data.notADS = true;
    _saveDirector->ChangeUpdateSaveData();
}

void UIButtonShop::OpenShop() { _uiShop->OpenShop(); }

}  // namespace slime
