#pragma once
// One row of the upgrade panel: the kind's icon and label, the current value
// and the increase the chosen purchase brings, and a per-second marker. The
// kinds write to it through the four setters; the last setter called decides
// whether the marker shows.

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/core/numbers/big_integer.h"
#include "game/ui/upgrade/type_upgrade.h"

namespace slime {

class UIImage;
class UIText;

class UpgradeContainer : public Component {
public:
    Ref<UIImage> _icon;  // the per-second marker
    Ref<UIText> _textDescription;
    Ref<UIText> _textCurrentProgressUpgrade;
    Ref<UIText> _textFutureProgressUpgrade;
    Ref<UIImage> _iconEffectBoost;  // the kind's icon

    void SetDescription(const std::string& text);
    void SetSpriteIconEffect(const std::string& sprite);
    void SetCurrentProgressUpgrade(const BigInteger& value, TypeUpgradeText kind = TypeUpgradeText::None);
    void SetFutureProgressUpgrade(const BigInteger& value, TypeUpgradeText kind = TypeUpgradeText::None);
    void SetCurrentProgressUpgrade(float value, TypeUpgradeText kind = TypeUpgradeText::None);
    void SetFutureProgressUpgrade(float value, TypeUpgradeText kind = TypeUpgradeText::None);

    // What the row shows, for the headless `state`.
    std::string Description() const;
    std::string CurrentText() const;
    std::string FutureText() const;
    std::string IconSprite() const;
    bool PerSecondShown() const;

    // "{0:f1}" of a float: one decimal place ("2.0"); a value of a million or
    // more in the big-number form instead, so that the row stays readable.
    static std::string FormatOneDecimal(float value);

private:
    void SetMarker(TypeUpgradeText kind);
};

}  // namespace slime
