/*
 * Works out what a buying spot charges and hands the tapped price to the controller, which does
 * the buying. The save director must be set before CalculateStart, which prices once and then
 * again on each commit. Every pass goes in a fixed order: gold from the save's record, the
 * tutorial's lower price over it if that offer holds, then super cash from whichever gold price
 * resulted. Buying sends the stored price as it stands.
 */
#include "game/ground/creator_farm.h"

#include "game/tutor/creator_farm_tutorial_director.h"
#include "game/core/numbers/price_colour.h"
#include "game/ground/affordable_pulse.h"

#include "engine/drawables.h"
#include "engine/game_object.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/ground/creator_farm_controller.h"
#include "game/save/save_director.h"
#include "game/ui/ui_wallet.h"

namespace slime {

namespace {
void ShowPrice(TextLabel* label, const BigInteger& price, const BigInteger& held) {
    if (!label) return;
    label->text = MathVuruzIzad::ReturnProcessedNumber(price);
    label->color = PriceColour(held >= price);
    // The button under the price breathes while the price is in reach.
    if (GameObject* button = label->gameObject().parent()) {
        auto* pulse = button->GetComponent<AffordablePulse>();
        if (!pulse) pulse = &button->AddComponent<AffordablePulse>();
        // A price of 0 would count as held even with no gold, so it must be above 0 to pulse.
        pulse->SetPulsing(held >= price && price.Sign() > 0);
    }
}
}  // namespace

void CreatorFarm::SetParts(const Parts& parts) {
    if (parts.textPriceCoin) _textPriceCoin = parts.textPriceCoin->Handle<TextLabel>();
    if (parts.textPriceSuperCash) _textPriceSuperCash = parts.textPriceSuperCash->Handle<TextLabel>();
    if (parts.objectButtonSuperCash) _objectButtonSuperCash = parts.objectButtonSuperCash->Handle();
}

void CreatorFarm::SetCreatorFarmController(CreatorFarmController& controller) {
    _creatorFarmController = controller.Handle<CreatorFarmController>();
}

void CreatorFarm::SetSaveDirector(SaveDirector& saveDirector) { _saveDirector = saveDirector.Handle<SaveDirector>(); }

void CreatorFarm::CalculateStart() {
    CalculateCreatorFarm();
    if (SaveDirector* director = _saveDirector.Get())
        _commitSubscription = director->onChangeUpdateSaveData.Connect([this] { CalculateCreatorFarm(); });
}

// The count and the last price come from gold purchases alone; buying with super cash leaves both
// as they are. If minimalPriceGold were 3 and the last gold price 100, counts 1 and 2 would both
// give 300.
void CreatorFarm::CalculateCreatorFarm() {
    SaveDirector* director = _saveDirector.Get();
    if (!director) return;
    const SaveData& data = director->GetSaveDate();
    const BuyFarm& b = data.buyFarm;
    int c = b.countBuyFarm;
    if (c <= 0)
        _priceGold = b.priceGold;
    else if (c <= 2)
        _priceGold = BigInteger(b.minimalPriceGold) * b.priceGoldLast;
    else
        _priceGold = BigInteger(b.maximalPriceGold) * b.priceGoldLast;
    ShowPriceGold();

    // The tutorial's offer holds until its farm is bought, whatever commits meanwhile.
    if (IsAtTutorialOfferStep()) TutorialStep();

    const UIWallet* wallet = UIWallet::Instance.Get();
    BigInteger rate = wallet ? wallet->GetGoldToSecond() : BigInteger();
    // Dividing by a zero rate is impossible, so the pass ends here and leaves the super-cash
    // price, its flag and its label as they were.
    if (rate.Sign() == 0) return;
    // Each division drops its remainder: 1000 gold at 30 a second is 33 seconds, and 50 percent of
    // that is 16.
    _priceSuperCash = ((_priceGold / rate) * b.percentSuperCash) / 100;
    // A high income would round a cheap farm down to nothing: a farm is never free.
    if (_priceSuperCash < 1) _priceSuperCash = 1;
    _priceSuperCashKnown = true;
    ShowPrice(_textPriceSuperCash.Get(), _priceSuperCash, data.superCash);
}

void CreatorFarm::ShowPriceGold() {
    if (SaveDirector* director = _saveDirector.Get())
        ShowPrice(_textPriceCoin.Get(), _priceGold, director->GetSaveDate().allGold);
}

size_t CreatorFarm::CountFarms() const {
    SaveDirector* director = _saveDirector.Get();
    return director ? director->GetSaveDate().farmSaveDatas.size() : 0;
}

// With a tutorial component on the spot, its answer is final; the empty farm list counts only
// without one.
bool CreatorFarm::IsAtTutorialOfferStep() const {
    // The spot's tutorial step holds the offer while the tutorial is at it;
    // a game without the tutorial offers the first farm of a new game so.
    if (auto* tutor = gameObject().GetComponent<CreatorFarmTutorialDirector>()) return tutor->IsTutorialOffer();
    SaveDirector* director = _saveDirector.Get();
    return director && director->GetSaveDate().farmSaveDatas.empty();
}

void CreatorFarm::TutorialStep() {
    // Hiding the button also makes OffersSuperCash false, so BuyFarmSuperCash refuses while the
    // offer holds.
    if (GameObject* button = _objectButtonSuperCash.Get()) button->SetActive(false);
    _priceGold = kTutorialPriceGold;
    // The label already shows the computed price and must be written again.
    ShowPriceGold();
}

bool CreatorFarm::OffersSuperCash() const {
    GameObject* button = _objectButtonSuperCash.Get();
    return _priceSuperCashKnown && button && button->activeSelf();
}

void CreatorFarm::BuyFarmGold() {
    if (CreatorFarmController* controller = _creatorFarmController.Get()) controller->BuyFarmGold(_priceGold);
}

void CreatorFarm::BuyFarmSuperCash() {
    if (!OffersSuperCash()) return;
    if (CreatorFarmController* controller = _creatorFarmController.Get()) controller->BuyFarmSuperCash(_priceSuperCash);
}

}  // namespace slime
