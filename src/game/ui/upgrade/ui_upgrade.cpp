/*
 * Drives the upgrade panel from the live save. OpenUpgrade builds everything for one area and is
 * also the way the panel is refreshed after a purchase. Selector events go to
 * CalculatePriceUpgradeToCount, which sets the two values a purchase later uses,
 * _countLevelUpgrade and _currentPriceUpgrade. A press runs BuyUpgrade at once and PurchaseUpgrade
 * after the animation, so those two values must hold still in between. Each area's level and price
 * are reached through Figures, whose pointers lead into the save itself.
 */
#include "game/ui/upgrade/ui_upgrade.h"

#include "game/tutor/ui_upgrade_tutorial_director.h"
#include <climits>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "game/ads/show_interstitial_to_timer.h"
#include "game/analytics/base_analytics_service.h"
#include "game/analytics/game_events.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/manager/price_managers.h"
#include "game/save/save_director.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/panel_rows.h"
#include "game/ui/panel/price_label.h"
#include "game/ui/panel/select_count_upgrade.h"
#include "game/ui/panel/ui_panel_root.h"
#include "game/ui/upgrade/base_type_upgrade_to_container.h"
#include "game/ui/upgrade/levels_upgrade_controller.h"
#include "game/ui/upgrade/upgrade_container.h"
#include "game/ui/upgrade/upgrade_math.h"
#include "game/sound/game_sounds.h"

namespace slime {

const std::vector<int32_t>& UIUpgrade::ListLevels() { return UpgradeMilestones(); }

void UIUpgrade::OnCreate() {
    // The subscription is kept in countChanged_, a member, so the connection is held along with
    // the panel whose this pointer the callback uses.
    if (SelectCountUpgrade* selector = _selectCountUpgrade.Get())
        countChanged_ = selector->onChanheCountUpgrade.Connect(
            [this](const IndexToCount& choice) { CalculatePriceUpgradeToCount(choice); });
    if (PanelButton* buy = _buttonUpgrade.Get()) {
        // At the press: what must happen at once. The purchase runs when the press animation ends.
        Ref<UIUpgrade> self = Handle<UIUpgrade>();
        // The button callbacks hold a handle instead of a bare this and look the panel up when
        // they run, so a callback that finds no panel does nothing.
        buy->onPress = [self] {
            if (UIUpgrade* panel = self.Get()) panel->BuyUpgrade();
        };
        buy->SetAction([self] {
            if (UIUpgrade* panel = self.Get()) panel->PurchaseUpgrade();
        });
    }
    if (PanelButton* close = _buttonClose.Get()) {
        Ref<UIUpgrade> self = Handle<UIUpgrade>();
        close->SetAction([self] {
            if (UIUpgrade* panel = self.Get()) panel->ClosedUpgrade();
        });
    }
    _saveDirector->onChangeUpdateSaveData.Subscribe(aliveToken(), [this] {
        // PurchaseUpgrade commits the save while purchasing_ is set and _currentPriceUpgrade is
        // already 0. Reacting to that commit would show a price of 0 on a panel that is about to
        // be rebuilt.
        if (!IsOpen() || purchasing_) return;
        // The reset key may take the farm away; the gold may have changed the price's colour.
        if (_currentTypeUpgrade == TypeUpgrade::Farm && !CurrentFarm()) return ClosedUpgrade();
        RecolourPrice();
    });
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) { ReportState(state); });
}

void UIUpgrade::OnDestroy() {
    _upgradeContainers.clear();
    _baseTypeUpgradeToContainers.clear();
}

// The root is the sole source of the open state; without a root the panel counts as closed.
bool UIUpgrade::IsOpen() const {
    UIPanelRoot* root = _mainObject.Get();
    return root && root->IsOpen();
}

// Keeps the index and not the record, so the farm is looked up afresh on each use. Call this
// before OpenUpgrade for a farm, since OpenUpgrade takes no farm of its own.
void UIUpgrade::SetFarmData(const FarmSaveData& farmSaveData) { _currentFarmIndex = farmSaveData.indexFarm; }

// Finds the record whose indexFarm matches, trying the slot of the same number first and scanning
// the list when that slot holds another farm. The pointer leads into the save's farm list, so do
// not keep it across changes to that list.
FarmSaveData* UIUpgrade::CurrentFarm() const {
    auto& farms = _saveDirector->GetSaveDate().farmSaveDatas;
    size_t at = static_cast<size_t>(_currentFarmIndex);
    if (_currentFarmIndex < 0) return nullptr;
    if (at < farms.size() && farms[at].indexFarm == _currentFarmIndex) return &farms[at];
    for (auto& farm : farms)
        if (farm.indexFarm == _currentFarmIndex) return &farm;
    return nullptr;
}

// Fills in pointers to the save's own level and price, so writing through them changes the save;
// the percent is a copy. On false, out is left as it was and must not be dereferenced.
bool UIUpgrade::Figures(AreaFigures& out) const {
    SaveData& save = _saveDirector->GetSaveDate();
    switch (_currentTypeUpgrade) {
        case TypeUpgrade::Storage:
            out = {&save.storage.levelStorage, &save.storage.priceUpgradeStorage, save.storage.percentPriceUpgradeStorage};
            return true;
        case TypeUpgrade::Elevator:
            out = {&save.elevatorSaveDate.levelElevator, &save.elevatorSaveDate.priceUpgradeElevator,
                   save.elevatorSaveDate.percentPriceUpgradeElevator};
            return true;
        case TypeUpgrade::Farm:
            if (FarmSaveData* farm = CurrentFarm()) {
                out = {&farm->levelFarm, &farm->priceUpgradeFarm, farm->percentPriceUpgradeFarm};
                return true;
            }
            return false;
    }
    return false;
}

// The rows, their handles and the kinds that fill them are dropped together, so that no kind
// outlives the row it was started with.
void UIUpgrade::ClearRows() {
    if (PanelRows* rows = _parentUpgradeContainer.Get()) rows->Clear();
    _upgradeContainers.clear();
    _baseTypeUpgradeToContainers.clear();
}

std::string UIUpgrade::CalculateTextLevel(const std::string& nameUpgrade, int level) {
    return nameUpgrade + " Level " + std::to_string(level);
}

// Rebuilds the panel for the area: rows, selector, icon, title, price, bar. It serves the first
// opening, the refresh after a purchase and the recovery from a refused one, so it must also undo
// what BuyUpgrade locked.
void UIUpgrade::OpenUpgrade(TypeUpgrade typeUpgrade) {
    // A second open while open (or a rebuild) starts from no rows.
    ClearRows();
    _currentTypeUpgrade = typeUpgrade;
    AreaFigures figures;
    if (!Figures(figures)) {
        // The farm asked for has no record: there is nothing to show.
        if (IsOpen()) ClosedUpgrade();
        return;
    }
    // 1. Scale in when it was hidden; a rebuild does not.
    if (UIPanelRoot* root = _mainObject.Get()) root->Open();

    // 2. Back to the one-level choice.
    if (SelectCountUpgrade* selector = _selectCountUpgrade.Get()) {
        // Releases the lock BuyUpgrade put on the selector at the press.
        selector->SetLocked(false);
        selector->SetDefaultPosition();
    }
    // No choice has index -1 as its priced mark here, so the next selector event is priced afresh.
    // Both fields are set after SetDefaultPosition, which leaves them at the one-level state
    // whatever that call set off.
    _indexCalculate = -1;
    _countLevelUpgrade = 1;

    // 3.
    if (UIImage* image = _imageIcon.Get()) {
        // Cleared first so that an area without an entry does not keep the icon of the area shown
        // before. The first matching entry wins.
        image->sprite.clear();
        for (const auto& entry : _typeToSpites)
            if (entry.IsThisTypeUpgrade(typeUpgrade)) {
                image->sprite = entry.GetSpriteIcon();
                break;
            }
    }

    // 4.-5.
    SaveData& save = _saveDirector->GetSaveDate();
    // Farm indices start at 0 but the title counts from 1, so index 0 reads "Mine Shaft 1".
    std::string name = typeUpgrade == TypeUpgrade::Storage    ? "Storage"
                       : typeUpgrade == TypeUpgrade::Elevator ? "Elevator"
                                                              : "Mine Shaft " + std::to_string(_currentFarmIndex + 1);
    if (UIText* title = _textTitle.Get()) title->text = CalculateTextLevel(name, *figures.level);
    // The stored price is the price of the next single level, which fits the count of 1 set above.
    CalculateTextCurrentUpgrade(*figures.price);
    if (LevelsUpgradeController* bar = _levelsUpgradeController.Get()) bar->StartCalculateProgress(*figures.level);
    for (auto& kind : MakeUpgradeKinds(typeUpgrade)) CalculateUpgradeContainer(std::move(kind), save);
}

// Adds one row and lets the kind fill it. The kind is asked for its farm type because farm kinds
// also need the farm's index to start. It is moved into the list last, after its final use here; a
// kind that got no row is not kept.
void UIUpgrade::CalculateUpgradeContainer(std::unique_ptr<BaseTypeUpgradeToContainer> kind, SaveData& save) {
    PanelRows* rows = _parentUpgradeContainer.Get();
    if (!rows) return;
    GameObject& row = rows->Add();
    UpgradeContainer* container = row.GetComponent<UpgradeContainer>();
    if (!container) return;
    _upgradeContainers.push_back(container->Handle<UpgradeContainer>());
    if (auto* farmKind = dynamic_cast<BaseFarmUpdateToContainer*>(kind.get()))
        farmKind->StartUpgradeContainer(save, _currentFarmIndex, *container);
    else
        kind->StartUpgradeContainer(save, *container);
    _baseTypeUpgradeToContainers.push_back(std::move(kind));
}

// Returns the price factor of the first running price manager belonging to this area, or 1 when
// none is running. The running entry names its manager by index, so that index is checked against
// the area's list before use.
float UIUpgrade::DiscountFactor() const {
    SaveData& save = _saveDirector->GetSaveDate();
    TypeManager own = _currentTypeUpgrade == TypeUpgrade::Storage ? TypeManager::StorageManager
                      : _currentTypeUpgrade == TypeUpgrade::Farm  ? TypeManager::FarmManager
                                                                  : TypeManager::ElevatorManager;
    const std::vector<Manager>& list = own == TypeManager::StorageManager ? save.managerStorage.managers
                                       : own == TypeManager::FarmManager  ? save.managerFarm.managers
                                                                          : save.managerElevator.managers;
    // The first running price manager of this area's list; farm managers of any farm count for every farm.
    for (const RunningPriceManager& running : GetListManagerActivateEffectToFactorPrice(engine(), save))
        if (running.typeManager == own && running.indexManager < list.size())
            return list[running.indexManager].countFactorEffect;
    return 1.0f;
}

// Expects the undiscounted price, because the discount is applied here; passing
// _currentPriceUpgrade back in would discount it twice. The result is both what the label shows
// and what PurchaseUpgrade charges.
void UIUpgrade::CalculateTextCurrentUpgrade(const BigInteger& price) {
    _currentPriceUpgrade = DiscountedPrice(price, DiscountFactor());
    RecolourPrice();
}

// Shows the price again against the gold held now, without recomputing it. While a press is
// pending the button is then switched off again, so a refresh during the animation cannot leave it
// open to a second press.
void UIUpgrade::RecolourPrice() {
    if (PriceLabel* label = _textCurrentUpgrade.Get())
        label->Show(_currentPriceUpgrade, _saveDirector->GetSaveDate().allGold);
    if (PanelButton* buy = _buttonUpgrade.Get(); buy && buy->IsPending()) buy->SetInteractable(false);
}

// Prices the chosen number of levels and previews them in the rows and on the bar. Nothing in the
// save changes here.
void UIUpgrade::CalculatePriceUpgradeToCount(const IndexToCount& choice) {
    // 1. The dragged knob fires every frame; a choice already priced is not priced again.
    if (choice._index == _indexCalculate) return;
    // Between the press and the purchase the count and price must stay what the player pressed on.
    // Returning before _indexCalculate is set also means the skipped choice is not remembered as
    // priced.
    if (PanelButton* buy = _buttonUpgrade.Get(); buy && buy->IsPending()) return;
    AreaFigures figures;
    if (!Figures(figures)) return;

    // 2.-3.
    _countLevelUpgrade = 0;
    _indexCalculate = choice._index;
    const BigInteger& P = *figures.price;
    const int64_t p = figures.percent;
    // A level field never passes the largest int32.
    const int32_t room = INT32_MAX - std::max(*figures.level, 0);

    // Max asks for as many levels as the gold covers, limited by kMaxUpgradeTerms and by the room
    // left in the level field.
    if (choice._isMaxCountToGold) {
        // 4.
        LevelsPrice max = PriceMaxLevels(P, p, _saveDirector->GetSaveDate().allGold, std::min(kMaxUpgradeTerms, room));
        CalculateTextCurrentUpgrade(max.total);
        _countLevelUpgrade = max.count;
    } else {
        // 5. One level costs the stored price; n levels the sum that Max would charge for them.
        int32_t n = std::clamp(choice._count, 0, std::min(kMaxUpgradeTerms, room));
        // At level 2147483640 the room is 7, so a choice of 10 is priced as at most 7 levels. The
        // discount is applied once, to the whole sum.
        CalculateTextCurrentUpgrade(n == 1 ? P : PriceFixedLevels(P, p, n));
        _countLevelUpgrade = n;
    }
    // The rows get the count after clamping, so they preview the same number of levels that
    // PurchaseUpgrade will apply.
    for (auto& kind : _baseTypeUpgradeToContainers) kind->UpgradeContainerToCount(_countLevelUpgrade);

    // 6.
    if (LevelsUpgradeController* bar = _levelsUpgradeController.Get())
        bar->UpdateCalculateProgress(static_cast<int>(std::min<int64_t>(int64_t{*figures.level} + _countLevelUpgrade, INT32_MAX)));
}

void UIUpgrade::ShowInterstitial() { ShowInterstitialToTimer::Instance(engine()).ShowInterstitial(); }

// The tutorial component is optional; without it the press goes on as usual.
void UIUpgrade::ClickToUpgradeTutor() {
    if (auto* tutor = gameObject().GetComponent<UIUpgradeTutorialDirector>()) tutor->ClickToUpgrade();
}

// Takes no gold and changes no level. It closes the button and the selector for the length of the
// press animation, and OpenUpgrade at the end of PurchaseUpgrade releases the selector on both the
// bought and the refused path.
void UIUpgrade::BuyUpgrade() {
    // 1.-3. At the press; the purchase proper runs after the press animation.
    ClickToUpgradeTutor();
    ShowInterstitial();
    if (PanelButton* buy = _buttonUpgrade.Get()) buy->SetInteractable(false);
    if (SelectCountUpgrade* selector = _selectCountUpgrade.Get()) selector->SetLocked(true);
}

// Carries out the purchase with the count and price fixed at the press. The order matters: check,
// charge, log, raise level and price, apply the kinds, commit, rebuild.
void UIUpgrade::PurchaseUpgrade() {
    AreaFigures figures;
    SaveData& save = _saveDirector->GetSaveDate();
    const int n = _countLevelUpgrade;
    // Checked again now: the figures, the count, the price and the gold.
    if (!Figures(figures) || n <= 0 || _currentPriceUpgrade.Sign() <= 0 || save.allGold < _currentPriceUpgrade) {
        // A refused purchase changes nothing in the save. The rebuild unlocks the selector and
        // returns to a fresh one-level price.
        OpenUpgrade(_currentTypeUpgrade);
        return;
    }
    // Stays set until the commit is over, which keeps the save listener from OnCreate out of the
    // half-finished state.
    purchasing_ = true;

    // 4.1
    GameSounds::Play(engine(), TypeSound::LevelUp);
    save.allGold -= _currentPriceUpgrade;
    // With the price at 0, another run before the rebuild would fail the check above, so the same
    // price cannot be charged twice.
    _currentPriceUpgrade = 0;

    // 4.2
    const int32_t before = *figures.level;
    // The sum is made in 64 bits because a level near the int32 limit would overflow; it is then
    // capped, so 2147483640 plus 10 becomes 2147483647.
    const int32_t after = static_cast<int32_t>(std::min<int64_t>(int64_t{before} + n, INT32_MAX));
    // Logged before the save is written, with both levels passed in as values: buying 10 at level
    // 5 reports 5 and 15.
    switch (_currentTypeUpgrade) {
        case TypeUpgrade::Storage:
            BaseAnalyticsService().GameInterfaceLogEvents(
                LevelUpgradeData(EventName::kWarehouseUpgrade, before, after, "Storage"));
            break;
        // CurrentFarm cannot be null here, since Figures found the same farm above and the farm
        // list has not been touched since.
        case TypeUpgrade::Farm:
            BaseAnalyticsService().GameInterfaceLogEvents(
                FarmUpgrade(EventName::kMineUpgrade, before, after, "Farm", CurrentFarm()->indexFarm));
            break;
        case TypeUpgrade::Elevator:
            BaseAnalyticsService().GameInterfaceLogEvents(
                LevelUpgradeData(EventName::kElevatorUpgrade, before, after, "Elevator"));
            break;
    }

    // 4.3
    *figures.level = after;
    *figures.price = NextStoredPrice(*figures.price, figures.percent, n);

    // 4.4
    for (auto& kind : _baseTypeUpgradeToContainers) kind->UpdateSave(n);

    // 4.5
    _saveDirector->ChangeUpdateSaveData();
    // Lowered only after the commit, so that later save changes from elsewhere recolour the price
    // again.
    purchasing_ = false;

    // 4.6
    OpenUpgrade(_currentTypeUpgrade);
}

// Also runs when a farm's record has gone, so it reads nothing from the save.
void UIUpgrade::ClosedUpgrade() {
    if (UIPanelRoot* root = _mainObject.Get()) root->Close();
    ClearRows();
}

// Writes two entries: "upgrades" with the levels and prices of all areas, open or not, and
// "upgradePanel" with what the panel shows, or null when it is closed. Prices are written as
// strings because they are BigInteger values.
void UIUpgrade::ReportState(nlohmann::json& state) const {
    const SaveData& save = _saveDirector->GetSaveDate();
    nlohmann::json levels;
    levels["elevator"] = {{"level", save.elevatorSaveDate.levelElevator},
                          {"price", save.elevatorSaveDate.priceUpgradeElevator.ToString()}};
    levels["storage"] = {{"level", save.storage.levelStorage}, {"price", save.storage.priceUpgradeStorage.ToString()}};
    nlohmann::json farms = nlohmann::json::array();
    for (const auto& farm : save.farmSaveDatas)
        farms.push_back({{"level", farm.levelFarm}, {"price", farm.priceUpgradeFarm.ToString()}});
    levels["farms"] = std::move(farms);
    state["upgrades"] = std::move(levels);

    if (!IsOpen()) {
        state["upgradePanel"] = nullptr;
        return;
    }
    nlohmann::json panel;
    panel["area"] = TypeUpgradeName(_currentTypeUpgrade);
    // The farm index keeps its last value when another area is shown, so it is reported for the
    // farm area alone.
    panel["farm"] = _currentTypeUpgrade == TypeUpgrade::Farm ? nlohmann::json(_currentFarmIndex) : nlohmann::json(nullptr);
    UIText* title = _textTitle.Get();
    panel["title"] = title ? title->text : "";
    SelectCountUpgrade* selector = _selectCountUpgrade.Get();
    UIText* caption = selector ? selector->_textPosition.Get() : nullptr;
    panel["caption"] = caption ? caption->text : "";
    panel["count"] = _countLevelUpgrade;
    panel["price"] = _currentPriceUpgrade.ToString();
    panel["priceText"] = MathVuruzIzad::ReturnProcessedNumber(_currentPriceUpgrade);
    PanelButton* buy = _buttonUpgrade.Get();
    panel["buyable"] = buy && buy->interactable();
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& ref : _upgradeContainers) {
        const UpgradeContainer* row = ref.Get();
        // A handle whose row has gone is skipped, so the reported rows can be fewer than the
        // stored handles.
        if (!row) continue;
        rows.push_back({{"label", row->Description()},
                        {"current", row->CurrentText()},
                        {"increase", row->FutureText()},
                        {"perSecond", row->PerSecondShown()},
                        {"icon", row->IconSprite()}});
    }
    panel["rows"] = std::move(rows);
    if (const LevelsUpgradeController* bar = _levelsUpgradeController.Get()) {
        int next = bar->NextBoostLevel();
        // NextBoostLevel gives 0 past the last milestone, which is reported as null and not as a
        // level.
        panel["nextBoost"] = next > 0 ? nlohmann::json(next) : nlohmann::json(nullptr);
        panel["barCurrent"] = bar->CurrentWidth();
        panel["barPrediction"] = bar->PredictionWidth();
    }
    state["upgradePanel"] = std::move(panel);
}

}  // namespace slime
