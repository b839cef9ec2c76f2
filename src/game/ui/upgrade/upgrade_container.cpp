/*
 * Fills one row of the upgrade panel and reads it back. The setters format a value, add the unit
 * and write it to a label; the getters return what the labels and icons hold, which the panel uses
 * for its state report. Widgets are looked up through handles on each call, and a missing one is
 * skipped on writing and read as empty or false.
 */
#include "game/ui/upgrade/upgrade_container.h"

#include <cmath>
#include <cstdio>

#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/core/numbers/math_vuruz_izad.h"

namespace slime {

namespace {
const char* Suffix(TypeUpgradeText kind) { return kind == TypeUpgradeText::Second ? "/s" : ""; }
void Write(const Ref<UIText>& label, std::string text) {
    if (UIText* t = label.Get()) t->text = std::move(text);
}
std::string Read(const Ref<UIText>& label) {
    UIText* t = label.Get();
    return t ? t->text : std::string();
}
}  // namespace

std::string UpgradeContainer::FormatOneDecimal(float value) {
    // From a million up, and for infinities and NaN, the shared number format takes over. What is
    // left is short, at most nine characters such as "-999999.9", so the buffer is ample.
    if (!std::isfinite(value) || std::fabs(value) >= 1e6f) return MathVuruzIzad::ReturnProcessedNumber(value);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
    return buffer;
}

// The row has one marker for both values, and the last setter called decides it. Give the current
// and future setters the same kind, or the marker will follow the later call.
void UpgradeContainer::SetMarker(TypeUpgradeText kind) {
    if (UIImage* marker = _icon.Get()) marker->gameObject().SetActive(kind == TypeUpgradeText::Second);
}

void UpgradeContainer::SetDescription(const std::string& text) { Write(_textDescription, text); }

void UpgradeContainer::SetSpriteIconEffect(const std::string& sprite) {
    if (UIImage* icon = _iconEffectBoost.Get()) {
        icon->sprite = sprite;
        icon->SetEnabled(!sprite.empty());  // no entry in the icon table: an empty icon
    }
}

void UpgradeContainer::SetCurrentProgressUpgrade(const BigInteger& value, TypeUpgradeText kind) {
    Write(_textCurrentProgressUpgrade, MathVuruzIzad::ReturnProcessedNumber(value) + Suffix(kind));
    SetMarker(kind);
}

void UpgradeContainer::SetFutureProgressUpgrade(const BigInteger& value, TypeUpgradeText kind) {
    std::string text(1, '+');
    text += MathVuruzIzad::ReturnProcessedNumber(value);
    text += Suffix(kind);
    Write(_textFutureProgressUpgrade, std::move(text));
    SetMarker(kind);
}

void UpgradeContainer::SetCurrentProgressUpgrade(float value, TypeUpgradeText kind) {
    Write(_textCurrentProgressUpgrade, FormatOneDecimal(value) + Suffix(kind));
    SetMarker(kind);
}

void UpgradeContainer::SetFutureProgressUpgrade(float value, TypeUpgradeText kind) {
    // Unlike the current value, the increase skips FormatOneDecimal and uses the shared number
    // format, so the two may show decimals differently.
    std::string text(1, '+');
    text += MathVuruzIzad::ReturnProcessedNumber(value);
    text += Suffix(kind);
    Write(_textFutureProgressUpgrade, std::move(text));
    SetMarker(kind);
}

std::string UpgradeContainer::Description() const { return Read(_textDescription); }
std::string UpgradeContainer::CurrentText() const { return Read(_textCurrentProgressUpgrade); }
std::string UpgradeContainer::FutureText() const { return Read(_textFutureProgressUpgrade); }
std::string UpgradeContainer::IconSprite() const {
    UIImage* icon = _iconEffectBoost.Get();
    // A disabled icon reads as no sprite, matching how SetSpriteIconEffect treats an empty key.
    return icon && icon->enabled() ? icon->sprite : std::string();
}
bool UpgradeContainer::PerSecondShown() const {
    UIImage* marker = _icon.Get();
    return marker && marker->gameObject().activeSelf();
}

}  // namespace slime
