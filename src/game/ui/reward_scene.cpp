/*
 * Builds the boost, bonus, shop, passive farm, test store and ad screens in code. Each builder
 * creates the visible objects under the safe area or the canvas, puts the screen's main component
 * on a separate object under `root`, and hands it the pieces through a setter. Buttons reach those
 * components through OnAction or are passed to them directly. BuildRewardScene calls the builders
 * in an order that also settles which screen draws above which.
 */
#include "game/ui/reward_scene.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/ads/ad_overlay.h"
#include "game/ads/boost_indicator_container.h"
#include "game/ads/u_indicator_boost_coin_to_second.h"
#include "game/ads/ui_boost_panel.h"
#include "game/ads/ui_bonus_button.h"
#include "game/ads/ui_bonus_panel.h"
#include "game/ads/ui_button_boost.h"
#include "game/ui/iap.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/price_label.h"
#include "game/ui/panel/ui_panel_root.h"
#include "game/ui/panel_frame.h"
#include "game/ui/test_store_question.h"
#include "game/ui/ui_passive_farm.h"
#include "game/ui/ui_shop.h"

namespace slime {

namespace {

// These colours are fixed in code, so editing the shared panel data does not change them.
const Color kGold = Color::Rgb(255, 205, 60);
const Color kSuperCash = Color::Rgb(120, 230, 255);
const Color kVideo = Color::Rgb(90, 150, 240);

// Makes a press call a method on `target`. A button holds one action, so a second call replaces
// the first. T is deduced from both the handle and the method, so a method inherited from a base
// class needs T spelled out.
template <class T>
void OnAction(PanelButton& button, Ref<T> target, void (T::*method)()) {
    // The action runs only after the press animation, by which time the target may be gone; the
    // handle is therefore resolved inside the lambda.
    button.SetAction([target, method] {
        if (T* t = target.Get()) (t->*method)();
    });
}

void BuildBoost(Engine& engine, GameObject& root, GameObject& safeArea) {
    PanelStyle style = PanelStyle::Load(engine);
    // The holder and where its indicators go, under the wallet's left side.
    GameObject& indicators = AddPanelChild(safeArea, "BoostIndicators", {0, 1}, {150, -168}, {230, 84});
    auto& holder = indicators.AddComponent<UIndicatorBoostCoinToSecond>();
    // The template may be instantiated after this function has returned, so the lambda keeps its
    // own copy of `style` instead of a reference to the local.
    holder.SetParts(indicators, Template{"Boost Indicator", [style](GameObject& object) {
                                             auto& rect = object.AddComponent<UIRect>();
                                             rect.SetStretch();
                                             auto& back = object.AddComponent<UIImage>();
                                             back.color = style.inset;
                                             back.cornerRadius = 20;
                                             UIText& x = AddPanelText(object, "X", {0, 0.5f}, {14, 0}, {70, 60},
                                                                      style.textSize, UIText::Align::Left, kGold);
                                             UIText& timer = AddPanelText(object, "Timer", {1, 0.5f}, {-14, 0},
                                                                          {150, 60}, style.smallSize,
                                                                          UIText::Align::Right, style.text);
                                             object.AddComponent<BoostIndicatorContainer>().SetTexts(&x, timer);
                                         }});

    PanelFrame frame = BuildPanelFrame(engine, safeArea, "BoostPanel", {620, 520}, "Coin boost", true);
    // Panels' components sit on objects that stay active, so they start with the scene.
    auto& panel = engine.CreateObject("UIBoostPanel", &root).AddComponent<UIBoostPanel>();
    // `frame` is a local, but its `panel` refers to a component on the frame's root object, which
    // outlives this function.
    panel.SetPanel(frame.panel);
    AddPanelText(frame.body, "Offer", {0.5f, 1}, {0, -130}, {560, 60}, style.textSize, UIText::Align::Center,
                 style.text)
        .text = "Double gold for 5 minutes";
    AddPanelText(frame.body, "Factor", {0.5f, 1}, {0, -210}, {300, 110}, 96, UIText::Align::Center, kGold).text = "x2";
    PanelButton& watch = AddPanelButton(frame.body, "Watch", "Watch video", {0.5f, 0}, {0, 50}, {360, 100}, kVideo,
                                        style.textSize);
    // Unlike the close button, this one gets no action here; UIButtonBoost is handed the button
    // and the panel instead.
    auto& boostButton = watch.gameObject().AddComponent<UIButtonBoost>();
    boostButton.SetParts(watch, panel);
    // `frame.close` may be dereferenced because the frame was built with `withClose` true.
    OnAction(*frame.close, panel.Handle<UIBoostPanel>(), &UIBoostPanel::ClosedBoostPanel);

    // Covers x from 20 to 136, which leaves 14 units before the indicators at 150; both are 84
    // high at the same y.
    PanelButton& open = AddPanelButton(safeArea, "BoostButton", "x2", {0, 1}, {20, -168}, {116, 84}, kGold,
                                       style.titleSize);
    open.gameObject().AddComponent<UIButtonBoostPanel>();
    OnAction(open, panel.Handle<UIBoostPanel>(), &UIBoostPanel::OpenBoostPanel);
}

void BuildBonus(Engine& engine, GameObject& root, GameObject& safeArea) {
    PanelStyle style = PanelStyle::Load(engine);
    PanelFrame frame = BuildPanelFrame(engine, safeArea, "BonusPanel", {620, 520}, "Bonus", true);
    auto& panel = engine.CreateObject("UIBonusPanel", &root).AddComponent<UIBonusPanel>();
    AddPanelText(frame.body, "Offer", {0.5f, 1}, {0, -130}, {560, 60}, style.textSize, UIText::Align::Center,
                 style.text)
        .text = "Watch a video for";
    UIText& gold = AddPanelText(frame.body, "Gold", {0.5f, 1}, {0, -210}, {520, 110}, 88, UIText::Align::Center, kGold);
    PanelButton& watch = AddPanelButton(frame.body, "Watch", "Watch video", {0.5f, 0}, {0, 50}, {360, 100}, kVideo,
                                        style.textSize);
    // The gold text is still empty at this point. No actions are bound here for the watch and
    // close buttons; the panel receives them along with the text.
    panel.SetParts(frame.panel, gold, watch, frame.close);

    // The button slides between a place on the screen's right edge and one beyond it.
    Vec2 size{150, 110};
    // The two places are plain rectangles without an image, so they draw nothing and only mark
    // positions. They share the button's anchor and size, which makes their coordinates directly
    // comparable with its own.
    GameObject& start = AddPanelChild(safeArea, "BonusStart", {1, 1}, {-20, -280}, size);
    GameObject& end = AddPanelChild(safeArea, "BonusEnd", {1, 1}, {size.x + 40, -280}, size);
    // Starts at the outer place: the right edge is 150 + 40 = 190 units beyond the safe area, so
    // the left edge is still 40 units outside it.
    PanelButton& button = AddPanelButton(safeArea, "Bonus", "Bonus", {1, 1}, {size.x + 40, -280}, size, kGold,
                                         style.textSize);
    auto& bonus = button.gameObject().AddComponent<UIBonusButton>();
    // button() needs a UIButton on the object, and AddPanelButton has already added one.
    bonus.SetParts(*button.gameObject().GetComponent<UIRect>(), *start.GetComponent<UIRect>(),
                   *end.GetComponent<UIRect>(), &button.button());
    OnAction(button, bonus.Handle<UIBonusButton>(), &UIBonusButton::OpenBonusPanel);
}

void BuildPassiveFarm(Engine& engine, GameObject& root, GameObject& safeArea) {
    PanelStyle style = PanelStyle::Load(engine);
    // Built without a close button, so `frame.close` is null here and must not be dereferenced;
    // the claim buttons are the controls this panel offers.
    PanelFrame frame = BuildPanelFrame(engine, safeArea, "PassiveFarm", {640, 700}, "Welcome back!", false);
    auto& passive = engine.CreateObject("UIPassiveFarm", &root).AddComponent<UIPassiveFarm>();
    UIText& away = AddPanelText(frame.body, "Away", {0.5f, 1}, {0, -110}, {560, 50}, style.textSize,
                                UIText::Align::Center, style.muted);
    AddPanelText(frame.body, "Earned", {0.5f, 1}, {0, -170}, {560, 50}, style.smallSize, UIText::Align::Center,
                 style.text)
        .text = "Your farms earned";
    UIText& amount = AddPanelText(frame.body, "Amount", {0.5f, 1}, {0, -230}, {560, 110}, 88, UIText::Align::Center,
                                  kGold);
    PanelButton& normal = AddPanelButton(frame.body, "Claim", "Claim", {0.5f, 0}, {0, 250}, {400, 96}, style.accent,
                                         style.textSize);
    // In the 640-wide body this covers x from 50 to 300 and x3 covers 340 to 590, a gap of 40.
    // Both end 210 above the bottom, 40 below the claim button.
    PanelButton& x2 = AddPanelButton(frame.body, "X2", "x2 video", {0, 0}, {50, 60}, {250, 150}, kVideo,
                                     style.textSize);
    // The empty label stops AddPanelButton from adding its centred text, because this button
    // stacks its own label above a price and an icon.
    PanelButton& x3 = AddPanelButton(frame.body, "X3", "", {1, 0}, {-50, 60}, {250, 150}, Color::Rgb(170, 90, 220),
                                     style.textSize);
    AddPanelText(x3.gameObject(), "Label", {0.5f, 1}, {0, -14}, {230, 56}, style.textSize, UIText::Align::Center,
                 style.text)
        .text = "x3";
    GameObject& priceObject = AddPanelChild(x3.gameObject(), "Price", {0.5f, 0}, {20, 18}, {160, 52});
    // PriceLabel::Show looks for a UIText on its own object, so both components go on
    // `priceObject`. No colour is set here because Show() writes it.
    auto& priceText = priceObject.AddComponent<UIText>();
    priceText.fontSize = style.smallSize;
    AddPanelImage(x3.gameObject(), "Icon", "ui/super_cash", {0.5f, 0}, {-70, 20}, {48, 48}, kSuperCash);
    auto& price = priceObject.AddComponent<PriceLabel>();
    style.priceLabel.ApplyTo(price);
    // From here on each Show() also decides whether x3 is interactable, so an amount that is too
    // small disables the button and not just the colour.
    price.SetButton(x3.button());
    passive.SetParts({&frame.panel, &amount, &away, &price, &normal, &x2, &x3});
}

// One line of the shop. `icon` and `label` are tested by their first character, so "" means none
// and a null pointer is not allowed.
struct ShopRow {
    const char* id;
    const char* name;
    const char* icon;
    const char* label;  // fixed text, or empty for a gold amount
};

void BuildShop(Engine& engine, GameObject& root, GameObject& safeArea) {
    PanelStyle style = PanelStyle::Load(engine);
    DataNode store = engine.resources().Load("services")["store"];
    auto& iap = engine.CreateObject("IAP", &root).AddComponent<IAP>();
    DataNode products = store["products"];
    // The ids for IAP come from the services data while the rows below are written in code.
    // Nothing here compares the two lists, so a change to an id has to be made in both.
    for (size_t i = 0; i < products.Size(); ++i) iap._products.push_back(products.At(i).String());

    const ShopRow rows[] = {
        {"quorvel.kelvadon.addcashx10", "Gold x10", "ui/coin", ""},
        {"quorvel.kelvadon.addcashx50", "Gold x50", "ui/coin", ""},
        {"quorvel.kelvadon.addcashx100", "Gold x100", "ui/coin", ""},
        {"quorvel.kelvadon.addsupercash100", "Super cash 100", "ui/super_cash", "100"},
        {"quorvel.kelvadon.addsupercash200", "Super cash 200", "ui/super_cash", "200"},
        {"quorvel.kelvadon.addsupercash400", "Super cash 400", "ui/super_cash", "400"},
        {"quorvel.kelvadon.addsupercash800", "Super cash 800", "ui/super_cash", "800"},
        {"quorvel.kelvadon.addsupercash1000", "Super cash 1000", "ui/super_cash", "1000"},
        {"quorvel.kelvadon.addsupercash2000", "Super cash 2000", "ui/super_cash", "2000"},
        {"quorvel.kelvadon.notadsnew", "No ads", "", "No ads"},
    };
    // Rows are 64 high with a gap of 8. The tenth starts at -104 - 9 * 72 = -752 and ends 816
    // below the top; the restore button begins at 890 in the 1000-high body.
    const float rowHeight = 72, top = -104;
    PanelFrame frame = BuildPanelFrame(engine, safeArea, "ShopPanel", {660, 1000}, "Shop", true);
    auto& shop = engine.CreateObject("UIShop", &root).AddComponent<UIShop>();
    std::vector<TitlePriceLabel> labels;
    std::vector<UIShop::ProductButton> buttons;
    // Filled in row order with the texts of the rows that have an empty label. SetParts below
    // dereferences all three entries, so the table needs at least three such rows.
    UIText* goldTexts[3] = {};
    int goldIndex = 0;
    for (size_t i = 0; i < std::size(rows); ++i) {
        const ShopRow& row = rows[i];
        // `row.name` only names the object; what the player reads in the line is `row.label`, or
        // the amount text the shop receives.
        GameObject& line = AddPanelChild(frame.body, row.name, {0.5f, 1}, {0, top - float(i) * rowHeight},
                                         {600, rowHeight - 8});
        auto& back = line.AddComponent<UIImage>();
        back.color = style.inset;
        back.cornerRadius = 16;
        float textLeft = 20;
        if (*row.icon) {
            AddPanelImage(line, "Icon", row.icon, {0, 0.5f}, {16, 0}, {48, 48},
                          std::string(row.icon) == "ui/coin" ? kGold : kSuperCash);
            // The icon ends at 16 + 48 = 64, so the text starts 12 units after it. At 320 wide it
            // ends at 396, before the buy button at 410.
            textLeft = 76;
        }
        UIText& amount = AddPanelText(line, "Amount", {0, 0.5f}, {textLeft, 0}, {320, 56}, style.textSize,
                                      UIText::Align::Left, style.text);
        amount.text = row.label;
        // The bound keeps a fourth row with an empty label from writing past the array.
        if (!*row.label && goldIndex < 3) goldTexts[goldIndex++] = &amount;
        PanelButton& buy = AddPanelButton(line, "Buy", "", {1, 0.5f}, {-10, 0}, {180, 58}, style.accent,
                                          style.smallSize);
        UIText& price = AddPanelText(buy.gameObject(), "Price", {0.5f, 0.5f}, {0, 0}, {170, 50}, style.smallSize,
                                     UIText::Align::Center, Color::White());
        // The price text and the buy button are stored under the same product id, which is how the
        // shop can tell which belongs to which product.
        labels.push_back({row.id, price.Handle<UIText>()});
        buttons.push_back({row.id, buy.Handle<PanelButton>()});
    }
    PanelButton& restore = AddPanelButton(frame.body, "Restore", "Restore purchases", {0.5f, 0}, {0, 30}, {420, 80},
                                          style.inset, style.smallSize);
    // The vectors are moved because they are not used again here.
    shop.SetParts(frame.panel, iap, *goldTexts[0], *goldTexts[1], *goldTexts[2], std::move(labels),
                  std::move(buttons));
    // The shop already received `iap` above; this second link has to wait until both components
    // exist.
    iap.SetShop(shop);
    OnAction(*frame.close, shop.Handle<UIShop>(), &UIShop::ClosedShop);
    // Restoring goes straight to IAP, while closing goes to the shop.
    OnAction(restore, iap.Handle<IAP>(), &IAP::RestorePurchases);
}

void BuildTestStoreQuestion(Engine& engine, GameObject& root, GameObject& canvas) {
    PanelStyle style = PanelStyle::Load(engine);
    // A child of the canvas and not of the safe area, so the stretched dim image covers the whole
    // canvas, margins included.
    GameObject& dialog = canvas.AddChild("TestStore");
    dialog.AddComponent<UIRect>().SetStretch();
    dialog.AddComponent<UIImage>().color = style.dim;
    GameObject& body = AddPanelChild(dialog, "Body", {0.5f, 0.5f}, {0, 0}, {600, 420});
    auto& card = body.AddComponent<UIImage>();
    card.color = style.card;
    card.cornerRadius = 28;
    AddPanelText(body, "Title", {0.5f, 1}, {0, -30}, {540, 60}, style.titleSize, UIText::Align::Center, style.title)
        .text = "Test store";
    AddPanelText(body, "Note", {0.5f, 1}, {0, -110}, {540, 50}, style.smallSize, UIText::Align::Center, style.muted)
        .text = "Nothing is charged here.";
    UIText& question = AddPanelText(body, "Question", {0.5f, 1}, {0, -180}, {540, 60}, style.textSize,
                                    UIText::Align::Center, style.text);
    PanelButton& buy = AddPanelButton(body, "Buy", "Buy", {0, 0}, {50, 40}, {230, 90}, style.accent, style.textSize);
    PanelButton& cancel =
        AddPanelButton(body, "Cancel", "Cancel", {1, 0}, {-50, 40}, {230, 90}, style.close, style.textSize);
    // On an object that stays active, so it can show and hide the dialog.
    auto& q = engine.CreateObject("TestStoreQuestion", &root).AddComponent<TestStoreQuestion>();
    // Only the question text is handed over for later changes; the title and the note keep the
    // strings set above.
    q.SetParts(dialog, question);
    OnAction(buy, q.Handle<TestStoreQuestion>(), &TestStoreQuestion::Confirm);
    OnAction(cancel, q.Handle<TestStoreQuestion>(), &TestStoreQuestion::Cancel);
}

void BuildAdOverlay(Engine& engine, GameObject& root, GameObject& canvas) {
    PanelStyle style = PanelStyle::Load(engine);
    // The overlay too hangs on the canvas. It is added after the test store dialog, so it draws
    // above that dialog and above the panels in the safe area.
    GameObject& overlay = canvas.AddChild("AdOverlay");
    overlay.AddComponent<UIRect>().SetStretch();
    overlay.AddComponent<UIImage>().color = Color::Rgb(16, 12, 28);
    UIText& title = AddPanelText(overlay, "Title", {0.5f, 0.5f}, {0, 120}, {640, 90}, 64, UIText::Align::Center,
                                 style.title);
    AddPanelText(overlay, "Note", {0.5f, 0.5f}, {0, 30}, {640, 50}, style.smallSize, UIText::Align::Center,
                 style.muted)
        .text = "A stand-in ad: no network, no tracking";
    UIText& countdown = AddPanelText(overlay, "Countdown", {0.5f, 0.5f}, {0, -60}, {640, 70}, style.titleSize,
                                     UIText::Align::Center, style.text);
    PanelButton& close =
        AddPanelButton(overlay, "Close", "X", {1, 1}, {-30, -30}, {90, 90}, style.close, style.titleSize);
    auto& ad = engine.CreateObject("AdOverlay", &root).AddComponent<AdOverlay>();
    ad.SetParts(overlay, title, countdown);
    // The press goes to the AdOverlay component and does not hide the object directly, so the
    // component decides what a press on X does.
    OnAction(close, ad.Handle<AdOverlay>(), &AdOverlay::Close);
}

}  // namespace

// Needs the canvas "UI" with its child "SafeArea" to exist below `root`, and throws StartError
// before building anything if either is missing. "Wallet" is optional.
void BuildRewardScene(Engine& engine, GameObject& root) {
    GameObject* canvas = root.Child("UI");
    GameObject* safeArea = canvas ? canvas->Child("SafeArea") : nullptr;
    if (!safeArea) throw StartError("The main canvas UI/SafeArea is missing");
    BuildBoost(engine, root, *safeArea);
    BuildBonus(engine, root, *safeArea);
    // The boost and bonus buttons belong with the header: every panel, opened
    // over them, draws above them (and takes the taps there).
    size_t under = safeArea->Child("Wallet") ? safeArea->Child("Wallet")->SiblingIndex() + 1 : 0;
    // The list order becomes the sibling order: with the wallet at index 2, BoostIndicators goes
    // to 3 and Bonus to 7. A name that is not found uses up no index.
    for (const char* name : {"BoostIndicators", "BoostButton", "BonusStart", "BonusEnd", "Bonus"})
        if (GameObject* button = safeArea->Child(name)) button->SetSiblingIndex(under++);
    // Built after the reordering, so these panels are added behind the moved buttons in the
    // sibling order and need no move of their own.
    BuildShop(engine, root, *safeArea);
    BuildPassiveFarm(engine, root, *safeArea);
    BuildTestStoreQuestion(engine, root, *canvas);
    BuildAdOverlay(engine, root, *canvas);
}

}  // namespace slime
