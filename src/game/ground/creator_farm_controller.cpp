#include "game/ground/creator_farm_controller.h"

#include "game/tutor/tutor_director.h"
#include <nlohmann/json.hpp>

#include "game/analytics/base_analytics_service.h"
#include "game/analytics/game_events.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/ground/back_ground_controller.h"
#include "game/ground/creator_farm.h"
#include "game/save/get_save_data.h"
#include "game/save/save_director.h"
#include "game/sound/game_sounds.h"

namespace slime {

void CreatorFarmController::OnCreate() {
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        CreatorFarm* spot = _currentCreatorFarm.Get();
        if (!spot || spot->gameObject().IsDestroyed()) {
            state["spot"] = nullptr;
            return;
        }
        state["spot"] = {{"priceGold", spot->priceGold().ToString()},
                         {"priceSuperCash", spot->OffersSuperCash() ? nlohmann::json(spot->priceSuperCash().ToString())
                                                                    : nlohmann::json(nullptr)}};
    });
}

void CreatorFarmController::OnStart() { StartRoutine(DelayCreateSpot()); }

Routine CreatorFarmController::DelayCreateSpot() {
    // One frame after the start, once every farm of the save stands.
    co_await WaitRealSeconds(engine().clock().unscaledDeltaTime);
    // A long column is built over a few frames: the spot goes below its last farm.
    while (!_backGroundController->IsColumnBuilt()) co_await NextFrame();
    _backGroundController->CalculateCreatorNewFarm();
    OfferFirstFarmToNewGame();
}

void CreatorFarmController::OfferFirstFarmToNewGame() {
    // A game built without the tutorial offers a new game's first farm the
    // way the tutorial's step does: on a tile of its own, past the barrier.
    if (TutorDirector::Instance) return;
    if (!_saveDirector->GetSaveDate().farmSaveDatas.empty() || GetCurrentCreatorFarm()) return;
    _backGroundController->InstanceTutorCreatorFarm();
}

void CreatorFarmController::InstanceButtonToNewFarm(GameObject& parent) {
    GameObject& object = engine().Instantiate(_creatorFarm, &parent, parent.Position());
    auto* spot = object.GetComponent<CreatorFarm>();
    if (!spot) throw StartError("The buying spot template has no CreatorFarm");
    _currentCreatorFarm = spot->Handle<CreatorFarm>();
    spot->SetSaveDirector(*_saveDirector);
    spot->SetCreatorFarmController(*this);
    spot->CalculateStart();
}

void CreatorFarmController::BuyFarmGold(BigInteger price) {
    SaveData& data = _saveDirector->GetSaveDate();
    // A price below 0 (only a damaged tree makes one) would raise the gold.
    if (price.Sign() < 0 || (data.allGold - price).Sign() < 0) return;
    BaseAnalyticsService().GameInterfaceLogEvents(FarmPurchaseData(
        EventName::kMinePurchase, MathVuruzIzad::GetInCash(price), MathVuruzIzad::GetSuffix(price)));
    data.buyFarm.priceGoldLast = price;
    data.buyFarm.countBuyFarm += 1;
    CalculateNewFarm();
    data.allGold -= price;
    _saveDirector->ChangeUpdateSaveData();
    GameSounds::Play(engine(), TypeSound::Purchase);
    onChangeBuyFarm.Invoke();
}

void CreatorFarmController::BuyFarmSuperCash(BigInteger priceSuperCash) {
    SaveData& data = _saveDirector->GetSaveDate();
    if (priceSuperCash.Sign() < 0 || (data.superCash - priceSuperCash).Sign() < 0) return;
    CalculateNewFarm();
    data.superCash -= priceSuperCash;
    _saveDirector->ChangeUpdateSaveData();
    GameSounds::Play(engine(), TypeSound::Purchase);
    onChangeBuyFarm.Invoke();
}

void CreatorFarmController::CalculateNewFarm() {
    SaveData& data = _saveDirector->GetSaveDate();
    FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
    BigInteger grown = GetPriceToLastFarm();
    farm.workerCapacity = grown;
    farm.priceUpgradeFarm = grown;
    farm.typeFarm = static_cast<TypeFarm>(engine().random().Range(0, 9));
    data.farmSaveDatas.push_back(std::move(farm));
    _saveDirector->ChangeUpdateSaveData();

    _backGroundController->DeleteLastGround();
    _backGroundController->CalculateNewFarm();
    if (CreatorFarm* spot = _currentCreatorFarm.Get()) engine().Destroy(spot->gameObject());
    _currentCreatorFarm = {};
    _backGroundController->CalculateCreatorNewFarm();
}

BigInteger CreatorFarmController::GetPriceToLastFarm() const {
    const auto& farms = _saveDirector->GetSaveDate().farmSaveDatas;
    if (farms.empty()) return 20;
    const FarmSaveData& last = farms.back();
    // Ten growth steps multiplied out first and divided once, so nothing is lost on the way.
    BigInteger grown = last.workerCapacity;
    BigInteger step = BigInteger(100) + last.percentWorkerCapacity;
    BigInteger scale = 1;
    for (int i = 0; i < 10; ++i) {
        grown *= step;
        scale *= 100;
    }
    return grown / scale;
}

}  // namespace slime
