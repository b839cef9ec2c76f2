#pragma once
// The shop panel: packs of gold (10, 50 and 100 times a unit of the farms'
// mining speed per minute), packs of super cash and the no-ads product, each
// with its price from the store. Opening and closing sets the game state.
// A gold pack worth 0 (farms that mine less than 60 a second) cannot be
// bought. BuyProduct grants a completed purchase and commits.

#include <string>
#include <vector>

#include "engine/handle.h"
#include "engine/registry.h"
#include "game/core/numbers/big_integer.h"
#include "game/core/base/setup_change_game_state.h"
#include "services/store.h"

namespace slime {

class IAP;
class PanelButton;
class SaveDirector;
class UIPanelRoot;
class UIText;

// A label that shows one product's local price.
struct TitlePriceLabel {
    std::string _productId;
    Ref<UIText> _textNotAds;
    const std::string& GetProductID() const { return _productId; }
    void CalculateText(const Store& store);
};

class UIShop : public UIAbstractBase {
public:
    struct ProductButton {
        std::string productId;
        Ref<PanelButton> button;
    };
    void SetParts(UIPanelRoot& panel, IAP& iap, UIText& x10, UIText& x50, UIText& x100,
                  std::vector<TitlePriceLabel> labels, std::vector<ProductButton> buttons);

    void OpenShop();
    void ClosedShop();
    void BuyProduct(const Product& product);
    void CalculateTexts();

    // (Σ miningSpeed) ÷ 60, afresh at each use.
    BigInteger GoldPackUnit() const;
    static int GoldPackTimes(const std::string& productId);   // 10, 50, 100 or 0
    static int SuperCashAmount(const std::string& productId);  // its amount or 0
    bool IsOpen() const;

protected:
    void OnCreate() override;
    void OnUpdate(float deltaTime) override;

private:
    void RefreshPacks();

    Ref<UIPanelRoot> panel_;
    Ref<IAP> iap_;
    Ref<UIText> _textX10, _textX50, _textX100;
    std::vector<TitlePriceLabel> _titlePriceLabels;
    std::vector<ProductButton> buttons_;
    Inject<SaveDirector> _saveDirector{this};
};

// The shop's screen button; plays its press animation, then opens the shop.
class UIButtonShop : public UIAbstractBase {
public:
    void OpenShop();

private:
    Inject<UIShop> _uiShop{this};
};

}  // namespace slime
