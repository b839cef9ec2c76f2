/*
 * Show() compares price and gold once and carries the result to the text colour, the linked button
 * and the stored state, so call it again whenever either amount changes.
 */
#include "game/ui/panel/price_label.h"

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/core/numbers/math_vuruz_izad.h"

namespace slime {

void PriceLabel::SetButton(UIButton& button) { button_ = button.Handle<UIButton>(); }

bool PriceLabel::Show(const BigInteger& price, const BigInteger& gold) {
    price_ = price;
    buyable_ = Buyable(price, gold);
    if (auto* text = gameObject().GetComponent<UIText>()) {
        text->text = MathVuruzIzad::ReturnProcessedNumber(price);
        text->color = buyable_ ? _colorEnough : _colorLacks;
    }
    if (UIButton* button = button_.Get()) button->interactable = buyable_;
    return buyable_;
}

}  // namespace slime
