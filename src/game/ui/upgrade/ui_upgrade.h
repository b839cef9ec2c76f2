#pragma once
// The upgrade panel: the one screen where levels are bought for a farm, the
// elevator or the storage. The level signs open it for their area. It shows
// the area's name and level, one row per upgrade kind, a count selector (x1,
// x10, x50, Max), the price with the manager discount, the milestone bar and
// the buy button.
//
// A purchase takes one press: the buy button and the selector ignore input
// from the press until the purchase has run, and the purchase itself checks
// again that the count and the price are above 0 and that the gold still
// covers the price. It charges the gold, raises the level and the stored
// price, lets every kind apply the levels, commits, reports the analytics
// event and rebuilds the panel. The panel names a farm by its index and
// closes when that farm's record has gone.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/registry.h"
#include "engine/ui.h"
#include "game/core/numbers/big_integer.h"
#include "game/ui/panel/index_to_count.h"
#include "game/ui/upgrade/type_upgrade.h"

namespace slime {

class BaseTypeUpgradeToContainer;
class LevelsUpgradeController;
class PanelButton;
class PanelRows;
class PriceLabel;
class SaveDirector;
class SelectCountUpgrade;
class UIPanelRoot;
class UpgradeContainer;
struct FarmSaveData;
struct SaveData;

class TypeToSpite {
public:
    TypeToSpite(TypeUpgrade area, std::string sprite) : _typeUpgrade(area), _iconSprite(std::move(sprite)) {}
    bool IsThisTypeUpgrade(TypeUpgrade area) const { return _typeUpgrade == area; }
    const std::string& GetSpriteIcon() const { return _iconSprite; }

private:
    TypeUpgrade _typeUpgrade;
    std::string _iconSprite;
};

class UIUpgrade : public Component {
public:
    // The milestone levels 10, 50, 100, 200, 400.
    static const std::vector<int32_t>& ListLevels();

    // Set when the panel is built.
    Ref<UIPanelRoot> _mainObject;  // shows, hides and scales in the panel
    Ref<UIText> _textTitle;
    Ref<PriceLabel> _textCurrentUpgrade;
    Ref<SelectCountUpgrade> _selectCountUpgrade;
    Ref<PanelButton> _buttonUpgrade;
    Ref<PanelButton> _buttonClose;
    Ref<PanelRows> _parentUpgradeContainer;  // its row template is the row of a kind
    Ref<LevelsUpgradeController> _levelsUpgradeController;
    Ref<UIImage> _imageIcon;
    std::vector<TypeToSpite> _typeToSpites;

    void SetFarmData(const FarmSaveData& farmSaveData);
    void OpenUpgrade(TypeUpgrade typeUpgrade);
    void BuyUpgrade();
    void ClosedUpgrade();

    bool IsOpen() const;
    TypeUpgrade GetCurrentTypeUpgrade() const { return _currentTypeUpgrade; }
    const BigInteger& GetCurrentPriceUpgrade() const { return _currentPriceUpgrade; }
    int GetCountLevelUpgrade() const { return _countLevelUpgrade; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void CalculateUpgradeContainer(std::unique_ptr<BaseTypeUpgradeToContainer> kind, SaveData& save);
    void CalculatePriceUpgradeToCount(const IndexToCount& choice);
    static std::string CalculateTextLevel(const std::string& nameUpgrade, int level);
    void CalculateTextCurrentUpgrade(const BigInteger& price);
    void PurchaseUpgrade();
    void ClearRows();
    void RecolourPrice();
    void ReportState(nlohmann::json& state) const;

    // The area's level, stored price and price percent; false when the farm has gone.
    struct AreaFigures {
        int32_t* level = nullptr;
        BigInteger* price = nullptr;
        int32_t percent = 0;
    };
    bool Figures(AreaFigures& out) const;
    FarmSaveData* CurrentFarm() const;
    float DiscountFactor() const;

    // The panel's tutorial step, on this object, hears of the purchase.
    void ClickToUpgradeTutor();
    // Asks the interstitial gate for an ad (at most one a second, only when one is ready).
    void ShowInterstitial();

    Inject<SaveDirector> _saveDirector{this};
    TypeUpgrade _currentTypeUpgrade = TypeUpgrade::Elevator;
    BigInteger _currentPriceUpgrade;
    int _countLevelUpgrade = 1;
    int _indexCalculate = -1;
    int _currentFarmIndex = -1;  // the farm shown, by its index in the save's farm list
    std::vector<Ref<UpgradeContainer>> _upgradeContainers;
    std::vector<std::unique_ptr<BaseTypeUpgradeToContainer>> _baseTypeUpgradeToContainers;
    bool purchasing_ = false;
    Subscription countChanged_;
};

}  // namespace slime
