/*
 * Builds the whole manager panel once, in code, and stores handles to the parts that change: in
 * UIManager for the panel, in ManagerContainer for a spare manager's card. No manager's data is
 * filled in here; those two components reach the pictures, texts and bars through the stored
 * handles. Control comes back through the buttons, each of which calls one method of its component
 * through a handle. The cards come from a template given to PanelRows, which runs BuildCard on a
 * row. The root is switched off as the last step, so the panel starts hidden.
 */
#include "game/manager/manager_panel_scene.h"

#include "engine/engine.h"
#include "game/manager/manager_config.h"
#include "game/manager/manager_container.h"
#include "game/manager/ui_manager.h"
#include "game/ui/panel/panel_bar.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/panel_kit.h"
#include "game/ui/panel/panel_rows.h"
#include "game/ui/panel/price_label.h"
#include "game/ui/panel/ui_panel_root.h"

namespace slime {

namespace {

// The parent's top left corner, with y pointing up, so places inside the parent have a negative y:
// {12, -16} is 12 to the right and 16 down.
constexpr Vec2 kTopLeft{0, 1};
// Shared by the card's background, the row's rect and the list's spacing, so a change here reaches
// all three. The places inside BuildCard are plain numbers and have to be refitted by hand.
constexpr float kCardWidth = 640, kCardHeight = 150;

// Two fills on one track: the working period (green) and the cool-down (blue).
struct Bars {
    // The track behind both fills; switching it off hides the two bars together.
    GameObject* group;
    PanelBar* working;
    PanelBar* cooling;
};
// Both bars get the full size of the track and lie one over the other, so one track serves both
// periods. The pointers in the result are meant for taking handles during the build, not for
// keeping.
Bars AddBars(GameObject& parent, Vec2 position, float width, float height) {
    GameObject& group = AddPanelChild(parent, "Progress", kTopLeft, position, {width, height});
    group.AddComponent<UIImage>().color = Color::Rgb(30, 20, 44);
    PanelBar& working = AddPanelBar(group, "Working", width, height, Color::Rgb(120, 230, 100));
    PanelBar& cooling = AddPanelBar(group, "Cooling", width, height, Color::Rgb(110, 170, 255));
    return {&group, &working, &cooling};
}

// A small round badge over the portrait: the effect's icon on green (working) or blue (cooling).
GameObject& AddIndicator(GameObject& parent, const char* name, Vec2 position, float size, Color colour, Ref<UIImage>& icon) {
    UIImage& back = AddPanelImage(parent, name, "circle", kTopLeft, position, {size, size}, colour);
    // Neither the disc nor the icon in it is a target for taps, so the badge doesn't catch a press
    // meant for something under it.
    back.raycastTarget = false;
    // The icon takes 70% of the disc and sits in its centre: a badge of 44 gets an icon of 30.8,
    // one of 56 an icon of 39.2.
    UIImage& image = AddPanelImage(back.gameObject(), "Icon", "", {0.5f, 0.5f}, {0, 0}, {size * 0.7f, size * 0.7f},
                                   Color::White());
    image.preserveAspect = true;
    image.raycastTarget = false;
    // Two things leave this function: the icon through the reference parameter, for changing its
    // picture, and the badge as the return value, for showing and hiding it.
    icon = image.Handle<UIImage>();
    // The icon is a child of the disc, so this one switch covers both.
    back.gameObject().SetActive(false);
    return back.gameObject();
}

// Fills one row with a card and wires it to the ManagerContainer added to the same row. The
// component goes in first because each part stores its handle there as soon as it is made. The
// caller has to give the row its rect; this function only adds the content.
void BuildCard(GameObject& row, const PanelStyle& style) {
    auto& card = row.AddComponent<ManagerContainer>();
    UIImage& back = AddPanelImage(row, "Back", "manager/card_junior", kTopLeft, {0, 0}, {kCardWidth, kCardHeight},
                                  Color::White());
    back.raycastTarget = false;
    card._imageBgManager = back.Handle<UIImage>();
    UIImage& portrait = AddPanelImage(row, "Portrait", "", kTopLeft, {12, -16}, {110, 110}, Color::White());
    portrait.preserveAspect = true;
    card._imageIconManager = portrait.Handle<UIImage>();
    // Working and cooling badges share one place over the portrait's lower right corner. The
    // portrait ends at 12 + 110 = 122 across and 126 down, the badge at 128 and 132, so it hangs
    // over by 6. Sharing the spot relies on only one of them being shown at a time.
    card._objetcIndicatorWorking =
        AddIndicator(row, "Working", {84, -88}, 44, Color::Rgb(90, 200, 90), card._iconEffectWorking).Handle();
    card._objetcIndicatorRepeat =
        AddIndicator(row, "Cooling", {84, -88}, 44, Color::Rgb(90, 140, 230), card._iconEffectRepeat).Handle();
    // The text column lies between the portrait and the buttons: the portrait ends at 122, the
    // column runs from 134 to 134 + 366 = 500, and the buttons start at 510 and end at 628 of the
    // card's 640.
    const float x = 134, width = 366;
    card._textNameManager = AddPanelText(row, "Name", kTopLeft, {x, -8}, {width, 38}, 28, UIText::Align::Left,
                                         style.text).Handle<UIText>();
    card._textTypeManager = AddPanelText(row, "Grade", kTopLeft, {x, -46}, {124, 32}, 24, UIText::Align::Left,
                                         style.text).Handle<UIText>();
    // The grade, the effect's icon and its factor share one line: the grade takes 124 from x, the
    // icon starts at x + 126 and ends at x + 160, and the factor follows at x + 166. Widening one
    // means moving those after it.
    UIImage& effect = AddPanelImage(row, "Effect", "", kTopLeft, {x + 126, -44}, {34, 34}, Color::White());
    effect.preserveAspect = true;
    card._iconEffect = effect.Handle<UIImage>();
    card._textEffectFactor = AddPanelText(row, "Factor", kTopLeft, {x + 166, -44}, {100, 34}, 28, UIText::Align::Left,
                                          style.title).Handle<UIText>();
    card._textEffectDescription = AddPanelText(row, "Description", kTopLeft, {x, -82}, {width, 28}, 20,
                                               UIText::Align::Left, style.text).Handle<UIText>();
    card._textTimeeffect = AddPanelText(row, "Ready", kTopLeft, {x, -110}, {width, 26}, 20, UIText::Align::Left,
                                        style.muted).Handle<UIText>();
    // The thin bar sits at the card's foot: it starts 138 down and is 8 high, so it ends at 146 of
    // 150.
    Bars bars = AddBars(row, {x, -138}, width, 8);
    card._mainObjectFillingProgress = bars.group->Handle();
    card._imageFillingWorking = bars.working->Handle<PanelBar>();
    card._imageFillingRepeat = bars.cooling->Handle<PanelBar>();
    bars.group->SetActive(false);

    // The button actions outlive this function, so they hold a handle and not a reference to the
    // card. They ask for the component at each press and do nothing when it is gone.
    Ref<ManagerContainer> ref = card.Handle<ManagerContainer>();
    PanelButton& assign = AddPanelButton(row, "Assign", "Assign", kTopLeft, {510, -16}, {118, 54},
                                         Color::Rgb(90, 170, 240), 24);
    assign.SetAction([ref] {
        if (ManagerContainer* c = ref.Get()) c->ClickToAssingSelectThisManager();
    });
    // The card keeps the button itself as well as being called by it, so that it can change the
    // button's state later.
    card._transformAssing = assign.Handle<PanelButton>();
    PanelButton& activate = AddPanelButton(row, "Activate", "Boost", kTopLeft, {510, -80}, {118, 54}, style.accent, 24);
    activate.SetAction([ref] {
        if (ManagerContainer* c = ref.Get()) c->ActivateEffect();
    });
    card._activateEffect = activate.Handle<PanelButton>();
}

}  // namespace

// Makes the holder and its root first, then the frame, the assigned manager's block, the list of
// spares and the two hiring buttons. Call it once per scene, since each call adds another
// "Manager" object under the given area.
void BuildManagerPanel(Engine& engine, GameObject& safeArea) {
    PanelStyle style = PanelStyle::Load(engine);
    // The panel component lives on an object that stays active, so that it is
    // made and injected with the scene; its root below shows and hides.
    GameObject& holder = safeArea.AddChild("Manager");
    holder.AddComponent<UIRect>().SetStretch();
    auto& panel = holder.AddComponent<UIManager>();
    GameObject& root = holder.AddChild("Root");
    root.AddComponent<UIRect>().SetStretch();
    root.AddComponent<UIImage>().color = style.dim;
    panel._managerConfig = ManagerConfig::Load(engine.resources());
    // Taken once and copied into the panel's button actions below, which check it at each press.
    Ref<UIManager> ref = panel.Handle<UIManager>();

    UIImage& bodyImage = AddPanelImage(root, "Panel", "panel", {0.5f, 0.5f}, {0, -30}, {680, 1010}, style.card, 24);
    GameObject& body = bodyImage.gameObject();
    auto& rootPanel = holder.AddComponent<UIPanelRoot>();
    style.panelRoot.ApplyTo(rootPanel);
    // The root is the dimmed full-screen layer and the body the framed card on it. UIPanelRoot
    // sits on the holder, outside both, so it stays active when the root is switched off.
    rootPanel.SetParts(root, body);
    panel._panelRoot = rootPanel.Handle<UIPanelRoot>();

    panel._textTitle = AddPanelText(body, "Title", {0.5f, 1}, {0, -24}, {520, 64}, style.titleSize,
                                    UIText::Align::Center, style.title).Handle<UIText>();
    PanelButton& close = AddPanelButton(body, "Close", "X", {1, 1}, {-18, -18}, {76, 76}, style.close, 40);
    close.SetAction([ref] {
        if (UIManager* p = ref.Get()) p->Closed();
    });

    // The assigned manager's block.
    UIImage& blockImage = AddPanelImage(body, "Current", "", {0.5f, 1}, {0, -104}, {640, 280}, style.inset, 18);
    GameObject& block = blockImage.gameObject();
    panel._objectCurrentManager = block.Handle();
    // The portrait below is inset by 10 on each side of this background: it starts at 16 + 10 = 26
    // and measures 170 - 20 = 150. Change the two together.
    UIImage& blockBack = AddPanelImage(block, "Back", "manager/card_junior", kTopLeft, {16, -16}, {170, 170}, Color::White());
    blockBack.raycastTarget = false;
    panel._imageBgCurrentManager = blockBack.Handle<UIImage>();
    UIImage& portrait = AddPanelImage(block, "Portrait", "", kTopLeft, {26, -26}, {150, 150}, Color::White());
    portrait.preserveAspect = true;
    portrait.raycastTarget = false;
    panel._imageIconCurrentManager = portrait.Handle<UIImage>();
    // As on a card, the two badges share one place and only their colour and icon tell them apart.
    panel._objetcIndicatorWorking =
        AddIndicator(block, "Working", {140, -140}, 56, Color::Rgb(90, 200, 90), panel._imageIconEffectWorking).Handle();
    panel._objetcIndicatorRepeat =
        AddIndicator(block, "Cooling", {140, -140}, 56, Color::Rgb(90, 140, 230), panel._imageIconEffectRepeat).Handle();
    panel._textNameCurrentManager = AddPanelText(block, "Name", kTopLeft, {204, -16}, {280, 44}, 28,
                                                 UIText::Align::Left, style.text).Handle<UIText>();
    panel._textTypeContainerManager = AddPanelText(block, "Grade", kTopLeft, {204, -62}, {260, 36}, style.smallSize,
                                                   UIText::Align::Left, style.text).Handle<UIText>();
    UIImage& effect = AddPanelImage(block, "Effect", "", kTopLeft, {204, -108}, {44, 44}, Color::White());
    effect.preserveAspect = true;
    panel._imageIconEffect = effect.Handle<UIImage>();
    panel._textEffect = AddPanelText(block, "EffectText", kTopLeft, {252, -108}, {234, 44}, 20, UIText::Align::Left,
                                     style.title).Handle<UIText>();
    panel._textTimeEffect = AddPanelText(block, "Time", kTopLeft, {204, -158}, {270, 36}, 26, UIText::Align::Left,
                                         style.muted).Handle<UIText>();
    // The same pair of fills as on a card, only thicker; note that the cooling bar's field has a
    // different name here than in ManagerContainer.
    Bars bars = AddBars(block, {204, -206}, 270, 18);
    panel._mainObjectFillingProgress = bars.group->Handle();
    panel._imageFillingWorking = bars.working->Handle<PanelBar>();
    panel._imageFillingNotWorking = bars.cooling->Handle<PanelBar>();
    bars.group->SetActive(false);
    PanelButton& unassign = AddPanelButton(block, "Unassign", "Unassign", kTopLeft, {490, -20}, {134, 60},
                                           Color::Rgb(200, 110, 90), 24);
    unassign.SetAction([ref] {
        if (UIManager* p = ref.Get()) p->ClickToButtonUnassign();
    });
    PanelButton& activate = AddPanelButton(block, "Activate", "Boost", kTopLeft, {490, -150}, {134, 80}, style.accent, 30);
    activate.SetAction([ref] {
        if (UIManager* p = ref.Get()) p->ActivateManagerEffect();
    });
    panel._activateManagerEffect = activate.Handle<PanelButton>();
    // The block and the "No manager assigned" text take turns in the same area. The panel starts
    // in the state without a manager, the block hidden and the text left on.
    block.SetActive(false);
    UIText& none = AddPanelText(body, "NoManager", {0.5f, 1}, {0, -200}, {600, 80}, style.textSize,
                                UIText::Align::Center, style.muted);
    none.text = "No manager assigned";
    panel._objectNoManager = none.gameObject().Handle();

    // The spare managers.
    GameObject& cards = AddPanelChild(body, "Cards", {0.5f, 1}, {0, -400}, {kCardWidth, 470});
    // Has to equal the height given to the cards object just above; both are written out as 470.
    panel._cardsHeight = 470;
    auto& rows = cards.AddComponent<PanelRows>();
    // The step from one row to the next: 150 for the card and 8 for the gap. Three cards take 3 *
    // 150 + 2 * 8 = 466, which fits in the height of 470.
    rows._spacing = kCardHeight + 8;
    // The template is stored and can run after this function has returned, so it keeps its own
    // copy of the style; a reference to the local one would dangle.
    rows._rowTemplate = {"Card", [style](GameObject& row) {
                             AddPanelRect(row, {0.5f, 1}, {0, 0}, {kCardWidth, kCardHeight});
                             BuildCard(row, style);
                         }};
    panel._parentManagerContainer = rows.Handle<PanelRows>();

    // Hiring.
    PanelButton& hire = AddPanelButton(body, "Hire", "", {0, 0}, {24, 24}, {306, 120}, style.accent, 30);
    hire.SetAction([ref] {
        if (UIManager* p = ref.Get()) p->BuyManager();
    });
    AddPanelText(hire.gameObject(), "Caption", {0.5f, 1}, {0, -8}, {290, 44}, 30, UIText::Align::Center, style.text).text =
        "Hire";
    UIText& price = AddPanelText(hire.gameObject(), "Price", {0.5f, 0}, {0, 10}, {290, 56}, 40, UIText::Align::Center,
                                 style.text);
    // The price label is a component on the text's own object and is given the button it belongs
    // to. UIManager gets a handle to the label, not to the text.
    auto& priceLabel = price.gameObject().AddComponent<PriceLabel>();
    style.priceLabel.ApplyTo(priceLabel);
    priceLabel.SetButton(hire.button());
    panel._buttonBuyManager = hire.Handle<PanelButton>();
    panel._textPriceNextManager = priceLabel.Handle<PriceLabel>();

    PanelButton& badge = AddPanelButton(body, "Badge", "", {1, 0}, {-24, 24}, {306, 120}, Color::Rgb(240, 170, 60), 30);
    badge.SetAction([ref] {
        if (UIManager* p = ref.Get()) p->BuyManagerBadge();
    });
    AddPanelText(badge.gameObject(), "Caption", {0.5f, 1}, {0, -8}, {290, 44}, 26, UIText::Align::Center, style.text).text =
        "Half price + video";
    UIText& badgePrice = AddPanelText(badge.gameObject(), "Price", {0.5f, 0}, {0, 10}, {290, 56}, 40,
                                      UIText::Align::Center, style.text);
    auto& badgeLabel = badgePrice.gameObject().AddComponent<PriceLabel>();
    style.priceLabel.ApplyTo(badgeLabel);
    badgeLabel.SetButton(badge.button());
    panel._buttonBuyManagerBadge = badge.Handle<PanelButton>();
    panel._textPriceNextManagerBadge = badgeLabel.Handle<PriceLabel>();

    root.SetActive(false);
}

}  // namespace slime
