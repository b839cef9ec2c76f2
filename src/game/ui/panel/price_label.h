#pragma once
// A price shown in the big-number form, white when the gold covers it and red
// when it does not. A price of 0 or less counts as not buyable (red). A button
// linked to the label is interactable exactly when the price is buyable.
//
//   style.priceLabel.ApplyTo(price);   // the colours of assets/panel.json
//   price.SetButton(buy.button());
//   price.Show(cost, save.allGold);

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/core/numbers/big_integer.h"

namespace slime {

class UIButton;

class PriceLabel : public Component {
public:
    Color _colorEnough = Color::White();
    Color _colorLacks = Color::Rgb(255, 80, 70);

    template <class V>
    void EditorFields(V& v) {
        v("_colorEnough", _colorEnough);
        v("_colorLacks", _colorLacks);
    }

    void SetButton(UIButton& button);
    // Writes the text and the colour; returns whether the price can be bought.
    bool Show(const BigInteger& price, const BigInteger& gold);
    static bool Buyable(const BigInteger& price, const BigInteger& gold) { return price.Sign() > 0 && gold >= price; }

    const BigInteger& price() const { return price_; }
    bool buyable() const { return buyable_; }

private:
    Ref<UIButton> button_;
    BigInteger price_;
    bool buyable_ = false;
};

}  // namespace slime
