/*
 * Builds the wallet header from validated layout data and connects it to a UIWallet component.
 * Small helpers place each rectangle, text and icon; BuildWalletHeader stacks gold over its income
 * rate on the left and puts super cash beside the shop button on the right. The UIWallet is added
 * early because the shop button's subscription needs it, and it gets its texts at the end, once
 * they exist.
 */
#include "game/ui/wallet_scene.h"

#include "engine/engine.h"
#include "engine/ui.h"
#include "game/camera/animation_button_controller.h"
#include "game/ui/ui_wallet.h"

namespace slime {

namespace {

// Uses one point as both anchor and pivot, so a position is the distance between the matching
// corners of object and parent. Anchor {1, 1} with position {-20, -20} puts the top right corner
// 20 units inside the parent's.
UIRect& AddRect(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto& rect = object.AddComponent<UIRect>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.pivot = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return rect;
}

UIText& AddText(GameObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, float fontSize,
                UIText::Align align, Color color) {
    GameObject& object = parent.AddChild(name);
    AddRect(object, anchor, position, size);
    auto& text = object.AddComponent<UIText>();
    text.fontSize = fontSize;
    text.align = align;
    text.color = color;
    return text;
}

GameObject& AddIcon(GameObject& parent, const char* name, const std::string& sprite, Vec2 anchor, Vec2 position,
                    float size, Color color) {
    GameObject& object = parent.AddChild(name);
    AddRect(object, anchor, position, {size, size});
    auto& image = object.AddComponent<UIImage>();
    image.sprite = sprite;
    image.color = color;
    image.preserveAspect = true;
    return object;
}

}  // namespace

void BuildWalletHeader(Engine& engine, GameObject& safeArea) {
    DataNode data = engine.resources().Load("wallet");
    float height = data.Float("height", 150);
    float fontSize = data.Float("fontSize", 44);
    float rateFontSize = data.Float("rateFontSize", 30);
    float icon = data.Float("iconSize", 64);
    Color back = data.Has("background") ? data["background"].Colour() : Color{0.08f, 0.05f, 0.12f, 1};
    Color rateColour = data.Has("rateColour") ? data["rateColour"].Colour() : Color::Rgb(150, 240, 120);
    // Negating the comparison rejects NaN as well as zero and negative values.
    if (!(height > 0)) data["height"].Fail("a positive number");
    if (!(fontSize > 0)) data["fontSize"].Fail("a positive number");
    if (!(rateFontSize > 0)) data["rateFontSize"].Fail("a positive number");
    if (!(icon > 0)) data["iconSize"].Fail("a positive number");

    GameObject& header = safeArea.AddChild("Wallet");
    auto& rect = header.AddComponent<UIRect>();
    // The anchors span the parent's full width, so a sizeDelta.x of 0 means exactly that width,
    // and the top pivot makes the header hang down by its height.
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.sizeDelta = {0, height};
    auto& image = header.AddComponent<UIImage>();
    image.sprite = "ui/wallet_back";
    image.color = back;
    auto& wallet = header.AddComponent<UIWallet>();

    // At the default height of 150 a row is 54 units tall.
    const float pad = 20, row = height * 0.36f;
    GameObject& gold = header.AddChild("Gold");
    AddRect(gold, {0, 1}, {pad, -pad}, {330, row + 10});
    AddIcon(gold, "Icon", "ui/coin", {0, 0.5f}, {0, 0}, icon, Color::Rgb(255, 205, 60));
    UIText& goldText = AddText(gold, "Text", {0, 0.5f}, {icon + 12, 0}, {330 - icon - 12, row + 10}, fontSize,
                               UIText::Align::Left, Color::White());
    goldText.shrinkToFit = true;

    GameObject& goldSecond = header.AddChild("GoldSecond");
    // Indented by the icon and its gap, so the rate lines up under the gold amount at x = 96. It
    // starts 88 below the top, 4 units under the gold box, which ends at 84.
    AddRect(goldSecond, {0, 1}, {pad + icon + 12, -pad - row - 14}, {300, row});
    UIText& rateText = AddText(goldSecond, "Text", {0, 0.5f}, {0, 0}, {300, row}, rateFontSize, UIText::Align::Left,
                               rateColour);

    GameObject& superCash = header.AddChild("SuperCash");
    // Shifted left by the shop button's width plus 10, so the two never share space.
    AddRect(superCash, {1, 1}, {-pad - icon - 10, -pad}, {300, row + 10});
    AddIcon(superCash, "Icon", "ui/super_cash", {1, 0.5f}, {0, 0}, icon, Color::Rgb(120, 230, 255));
    UIText& superCashText = AddText(superCash, "Text", {1, 0.5f}, {-icon - 12, 0}, {300 - icon - 12, row + 10},
                                    fontSize, UIText::Align::Right, Color::White());
    superCashText.shrinkToFit = true;

    GameObject& shop = header.AddChild("Shop");
    AddRect(shop, {1, 1}, {-pad, -pad - 4}, {icon, icon});
    auto& shopImage = shop.AddComponent<UIImage>();
    shopImage.sprite = "ui/button_shop";
    shopImage.color = Color::Rgb(90, 200, 90);
    shopImage.cornerRadius = 12;
    auto& plus = AddText(shop, "Label", {0.5f, 0.5f}, {0, 0}, {icon, icon}, icon * 0.8f, UIText::Align::Center,
                         Color::White());
    plus.text.assign(1, '+');  // GCC 12 -O3 warns (falsely) on assigning the literal
    auto& button = shop.AddComponent<UIButton>();
    Ref<UIWallet> walletRef = wallet.Handle<UIWallet>();
    Ref<GameObject> shopRef = shop.Handle();
    // The subscription is tied to the wallet's alive token, and the lambdas hold Refs instead of
    // pointers. Each Ref is checked when it is used, since the wallet may be gone by the time the
    // animation calls back to open the shop.
    button.onClick.Subscribe(wallet.aliveToken(), [walletRef, shopRef] {
        if (GameObject* target = shopRef.Get())
            AnimationButtonController::AnimationButton(*target, [walletRef] {
                if (UIWallet* w = walletRef.Get()) w->OpenShop();
            });
    });

    wallet.SetParts({&goldSecond, &rateText, &goldText, &superCashText});
}

}  // namespace slime
