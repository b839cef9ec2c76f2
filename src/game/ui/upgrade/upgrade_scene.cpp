/*
 * Assembles the upgrade panel in code from tuning data, checks that data first, and wires the
 * finished widgets into one UIUpgrade component. BuildUpgradePanel loads and validates, lays out
 * the header, progress bars, rows, count selector, price and buy button from the top down, then
 * hands their handles to UIUpgrade. Rows are not created here: a template calling BuildRow is
 * given to PanelRows. The bar width and the selector spacing come from the data, so the objects
 * that supply them are read before the pieces that depend on them.
 */
#include "game/ui/upgrade/upgrade_scene.h"

#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/ui/panel/panel_bar.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/panel_kit.h"
#include "game/ui/panel/panel_rows.h"
#include "game/ui/panel/price_label.h"
#include "game/ui/panel/select_count_upgrade.h"
#include "game/ui/panel/ui_panel_root.h"
#include "game/ui/upgrade/base_type_upgrade_to_container.h"
#include "game/ui/upgrade/levels_upgrade_controller.h"
#include "game/ui/upgrade/ui_upgrade.h"
#include "game/ui/upgrade/upgrade_container.h"

namespace slime {

namespace {

// Reads the count choices in list order and rejects data the selector could not index. A normal
// choice needs a count of at least 1; a Max choice carries no such limit, since its count is not
// checked.
std::vector<IndexToCount> ReadChoices(const DataNode& list) {
    std::vector<IndexToCount> choices;
    int maxEntries = 0;
    for (size_t i = 0; i < list.Size(); ++i) {
        DataNode entry = list.At(i);
        IndexToCount choice{entry["_index"].Int(), entry["_count"].Int(), entry["_isMaxCountToGold"].Bool()};
        // The stored index must equal the list position, so an entry's _index can be used directly
        // as its place in the returned vector.
        if (choice._index != static_cast<int>(i)) entry["_index"].Fail("expected the entry's position, " + std::to_string(i));
        if (!choice._isMaxCountToGold && choice._count < 1) entry["_count"].Fail("expected a count of at least 1");
        // The counter is incremented only for Max entries because of the short circuit: the first
        // brings it to 1 and passes, a second brings it to 2 and fails.
        if (choice._isMaxCountToGold && ++maxEntries > 1) entry["_isMaxCountToGold"].Fail("expected at most one Max choice");
        choices.push_back(choice);
    }
    // The emptiness check has to precede the next line, which reads the first element.
    if (choices.empty()) list.Fail("expected at least one choice");
    if (choices[0]._isMaxCountToGold || choices[0]._count != 1) list.At(0).Fail("expected the one-level choice first");
    return choices;
}

// Compares the text with TypeUpgradeName for each area, so the accepted spellings follow that
// function. The error text lists them by hand and must be kept in step. Nothing is returned after
// Fail, so the function relies on Fail not returning.
TypeUpgrade ReadArea(const DataNode& node) {
    std::string name = node.String();
    for (TypeUpgrade area : {TypeUpgrade::Elevator, TypeUpgrade::Farm, TypeUpgrade::Storage})
        if (name == TypeUpgradeName(area)) return area;
    node.Fail("expected \"Elevator\", \"Farm\" or \"Storage\"");
}

// One row: the kind's icon with the per-second badge, its label and current
// value on the left, the increase on the right.
void BuildRow(GameObject& row, const PanelStyle& style, Vec2 size) {
    AddPanelRect(row, {0.5f, 1}, {0, 0}, size);
    auto& back = row.AddComponent<UIImage>();
    back.color = style.inset;
    back.cornerRadius = 18;
    back.raycastTarget = false;
    // With the default row height of 106 the icon is 84 units square, the size at which the
    // upgrade icons are registered in the sprite catalog.
    const float icon = size.y - 22;
    UIImage& kindIcon = AddPanelImage(row, "Icon", "", {0, 0.5f}, {14, 0}, {icon, icon}, Color::White());
    kindIcon.preserveAspect = true;
    kindIcon.raycastTarget = false;
    // The badge is a child of the kind's icon, so its offset is measured from the icon's corner
    // and not from the row.
    UIImage& marker = AddPanelImage(kindIcon.gameObject(), "PerSecond", "upgrade/per_second", {1, 0},
                                    {8, -6}, {36, 36}, Color::White());
    marker.preserveAspect = true;
    marker.raycastTarget = false;
    // The text starts after the left margin, the icon and a gap: 14 + 84 + 18 = 116 at the default
    // height.
    const float textX = 14 + icon + 18;
    // The label has the top line to itself ("Load per Transporter" fits); the
    // current value and the increase share the line below.
    const float textWidth = size.x - textX - 18;
    UIText& label = AddPanelText(row, "Label", {0, 0.5f}, {textX, 20}, {textWidth, 42}, style.textSize - 4,
                                 UIText::Align::Left, style.text);
    // The current value takes 45% of the text width and the increase 55%, so together they fill
    // the line without overlapping. For a 620 wide row the text width is 486, split into about 219
    // and 267.
    UIText& current = AddPanelText(row, "Current", {0, 0.5f}, {textX, -22}, {textWidth * 0.45f, 40},
                                   style.smallSize, UIText::Align::Left, style.muted);
    UIText& increase = AddPanelText(row, "Increase", {1, 0.5f}, {-18, -22}, {textWidth * 0.55f, 40},
                                    style.smallSize + 2, UIText::Align::Right, style.accent);
    auto& container = row.AddComponent<UpgradeContainer>();
    // The _icon field receives the per-second badge, while the kind's own picture goes to
    // _iconEffectBoost.
    container._icon = marker.Handle<UIImage>();
    container._iconEffectBoost = kindIcon.Handle<UIImage>();
    container._textDescription = label.Handle<UIText>();
    container._textCurrentProgressUpgrade = current.Handle<UIText>();
    container._textFutureProgressUpgrade = increase.Handle<UIText>();
}

}  // namespace

// Expects a canvas that can take a child named "Upgrade". The data checks run before any object is
// added to it.
void BuildUpgradePanel(Engine& engine, GameObject& canvas) {
    DataNode data = engine.resources().Load("upgrade_panel");
    const PanelStyle style = PanelStyle::Load(engine);
    // The config is set on the type rather than on an instance, which makes it available before
    // any row exists.
    BaseTypeUpgradeToContainer::SetUpgradeConfig(UpgradeConfig::Load(engine));
    std::vector<IndexToCount> choices = ReadChoices(data["_indexToCounts"]);
    Vec3 body3 = data.Vector("bodySize", {660, 1120, 0});
    Vec3 row3 = data.Vector("rowSize", {620, 106, 0});
    const Vec2 bodySize = body3.xy(), rowSize = row3.xy();
    const float rowSpacing = data.Float("rowSpacing", 118);
    // The test is written as a negated conjunction so that a NaN, which fails every comparison, is
    // rejected too. The two checks below work the same way.
    if (!(bodySize.x >= 400 && bodySize.x <= 720 && bodySize.y >= 800 && bodySize.y <= 1280))
        data["bodySize"].Fail("expected [400 ... 720, 800 ... 1280]");
    if (!(rowSize.x > 0 && rowSize.x <= bodySize.x && rowSize.y > 0)) data["rowSize"].Fail("expected a row inside the panel");
    // Spacing runs from one row to the next, so a value below the row height would make rows
    // overlap. The defaults, 118 and 106, leave a gap of 12.
    if (!(rowSpacing >= rowSize.y)) data["rowSpacing"].Fail("expected at least the row height");

    // The holder stays active (it carries the panel component); the root below it shows and hides.
    GameObject& holder = canvas.AddChild("Upgrade");
    holder.AddComponent<UIRect>().SetStretch();
    GameObject& root = holder.AddChild("Panel");
    root.AddComponent<UIRect>().SetStretch();
    root.AddComponent<UIImage>().color = style.dim;  // takes the taps meant for the world behind
    GameObject& body = AddPanelChild(root, "Body", {0.5f, 0.5f}, {0, 0}, bodySize);
    auto& card = body.AddComponent<UIImage>();
    card.color = style.card;
    card.cornerRadius = 36;
    auto& panelRoot = holder.AddComponent<UIPanelRoot>();
    style.panelRoot.ApplyTo(panelRoot);
    panelRoot.SetParts(root, body);

    const float pad = 28;
    // Title and close.
    // One line from the left edge to the close button: "Mine Shaft 12 Level 400" fits.
    UIText& title = AddPanelText(body, "Title", {0, 1}, {pad + 6, -pad - 4}, {bodySize.x - 2 * pad - 90, 64},
                                 std::min(style.titleSize, 38.f), UIText::Align::Left, style.title);
    PanelButton& close = AddPanelButton(body, "Close", "X", {1, 1}, {-pad + 8, -pad + 8}, {72, 72}, style.close,
                                        style.textSize);

    // The area's picture, the next milestone and the bars.
    const float headerTop = -pad - 84;
    UIImage& picture = AddPanelImage(body, "Picture", "", {0, 1}, {pad + 6, headerTop}, {150, 150}, Color::White());
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    // The text and bars start to the right of the picture: 28 + 6 + 150 + 30 = 214.
    const float barX = pad + 6 + 150 + 30;
    UIText& nextBoost = AddPanelText(body, "NextBoost", {0, 1}, {barX, headerTop - 20}, {bodySize.x - barX - pad, 44},
                                     style.smallSize, UIText::Align::Left, style.muted);
    // The track is created with zero width because its real width is a field of
    // LevelsUpgradeController, which can only be read once that component has been added and
    // filled from the data.
    GameObject& track = AddPanelChild(body, "Progress", {0, 1}, {barX, headerTop - 84}, {0, 30});
    auto& levels = ReadEditorFields(track.AddComponent<LevelsUpgradeController>(), data);
    const float barWidth = levels._maxWidht;
    track.GetComponent<UIRect>()->sizeDelta.x = barWidth;
    auto& trackImage = track.AddComponent<UIImage>();
    trackImage.sprite = "bar";
    trackImage.color = style.inset;
    trackImage.raycastTarget = false;
    PanelBar& prediction = AddPanelBar(track, "Prediction", barWidth, 30, Color::Rgb(255, 214, 110));
    PanelBar& current = AddPanelBar(track, "Current", barWidth, 30, style.accent);
    // Both fills get the same full width as the track, so equal fractions of current and predicted
    // progress end at the same point.
    prediction._maxWidht = current._maxWidht = barWidth;
    levels._imageCurrentLevelFilling = current.Handle<PanelBar>();
    levels._imagePredictionLevelFilling = prediction.Handle<PanelBar>();
    levels._textNextBoost = nextBoost.Handle<UIText>();

    // The rows.
    const float rowsTop = headerTop - 150 - 24;
    // The area has room for five rows. With the defaults it begins 286 below the body's top and is
    // 590 tall, which leaves 244 of the 1120 for the selector and the price line.
    GameObject& rowsObject = AddPanelChild(body, "Rows", {0.5f, 1}, {0, rowsTop}, {rowSize.x, rowSpacing * 5});
    auto& rows = rowsObject.AddComponent<PanelRows>();
    rows._spacing = rowSpacing;
    // The style and size are captured by copy because the template is kept by PanelRows and can
    // run after this function's locals are gone.
    rows._rowTemplate = {"Row", [style, rowSize](GameObject& row) { BuildRow(row, style, rowSize); }};

    // The count selector, the price and the buy button.
    CountSelectorLayout layout;
    layout.anchor = {0.5f, 0};
    layout.position = {0, 170};
    // Divides the free width by the gaps between choices, with 140 as the ceiling. In a 660 wide
    // body 484 units are free: four choices give 161 and are capped at 140, five give 121. The
    // inner max avoids a division by zero for a single choice.
    layout.spacing = std::min(140.f, (bodySize.x - 2 * pad - 120) / float(std::max<size_t>(choices.size() - 1, 1)));
    layout.labelSize = {120, 66};
    layout.fontSize = style.textSize - 2;
    layout.track = style.inset;
    layout.knob = Color::Rgb(255, 180, 60);
    layout.label = style.muted;
    // The choices are moved out here, so the spacing above must be worked out first.
    SelectCountUpgrade& selector = AddCountSelector(body, "Count", std::move(choices), layout);

    // The 300 left out of the width holds the 280 wide buy button and a 20 unit gap.
    GameObject& priceBox = AddPanelChild(body, "Price", {0, 0}, {pad, pad}, {bodySize.x - 2 * pad - 300, 100});
    UIImage& coin = AddPanelImage(priceBox, "Coin", "ui/coin", {0, 0.5f}, {0, 0}, {58, 58}, Color::Rgb(255, 205, 60));
    coin.preserveAspect = true;
    coin.raycastTarget = false;
    UIText& priceText = AddPanelText(priceBox, "Text", {0, 0.5f}, {70, 0}, {bodySize.x - 2 * pad - 380, 80},
                                     style.titleSize, UIText::Align::Left, style.text);
    auto& price = priceText.gameObject().AddComponent<PriceLabel>();
    style.priceLabel.ApplyTo(price);
    PanelButton& buy = AddPanelButton(body, "Buy", "Upgrade", {1, 0}, {-pad, pad}, {280, 100}, Color::Rgb(80, 190, 80),
                                      style.textSize + 4);
    price.SetButton(buy.button());

    auto& panel = holder.AddComponent<UIUpgrade>();
    panel._mainObject = panelRoot.Handle<UIPanelRoot>();
    panel._textTitle = title.Handle<UIText>();
    panel._textCurrentUpgrade = price.Handle<PriceLabel>();
    panel._selectCountUpgrade = selector.Handle<SelectCountUpgrade>();
    panel._buttonUpgrade = buy.Handle<PanelButton>();
    panel._buttonClose = close.Handle<PanelButton>();
    panel._parentUpgradeContainer = rows.Handle<PanelRows>();
    panel._levelsUpgradeController = levels.Handle<LevelsUpgradeController>();
    panel._imageIcon = picture.Handle<UIImage>();
    DataNode pictures = data["_typeToSpites"];
    for (size_t i = 0; i < pictures.Size(); ++i)
        panel._typeToSpites.emplace_back(ReadArea(pictures.At(i)["_typeUpgrade"]), pictures.At(i)["_iconSprite"].String());

    root.SetActive(false);
}

}  // namespace slime
