/*
 * Checks the building blocks of the game's panels on a bare engine, without a save or a running
 * game. The fixture builds a canvas with a hidden panel and a body, and the tests hang buttons,
 * rows, price labels, bars and selectors on that body. Input goes through the engine's pointer
 * queue, and animations advance only when a test runs frames. Tests that tap therefore open the
 * panel first and let its scale-in finish.
 */
#include <gtest/gtest.h>

#include "../../engine/engine_fixture.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "game/ui/panel/panel_bar.h"
#include "game/ui/panel/panel_button.h"
#include "game/ui/panel/panel_kit.h"
#include "game/ui/panel/panel_rows.h"
#include "game/ui/panel/price_label.h"
#include "game/ui/panel/select_count_upgrade.h"
#include "game/ui/panel/ui_panel_root.h"

namespace slime {
namespace {

// A small panel made of every piece, on a bare engine.
struct PanelPiecesTest : ::testing::Test, testing::EngineFixture {
    // Uses the engine in its initialiser, which works because the EngineFixture base is
    // constructed before the members of this class.
    GameObject& canvas = engine.CreateObject("UI");
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    UIPanelRoot* panel = nullptr;

    PanelPiecesTest() {
        canvas.AddComponent<Canvas>();
        root = &canvas.AddChild("Panel");
        root->AddComponent<UIRect>().SetStretch();
        root->AddComponent<UIImage>();
        body = &AddPanelChild(*root, "Body", {0.5f, 0.5f}, {0, 0}, {600, 900});
        panel = &root->AddComponent<UIPanelRoot>();
        panel->SetParts(*root, *body);
        // The panel starts hidden, because the scale-in runs only when Open() finds it hidden.
        root->SetActive(false);
        Frames(1);
    }
    // Presses and releases at the centre of the laid-out rectangle within one frame, so the object
    // must have been through layout.
    void Tap(GameObject& object) {
        Rect r = object.GetComponent<UIRect>()->ScreenRect();
        Vec2 p{r.x + r.w / 2, r.y + r.h / 2};
        engine.input().PushPointer(Input::Kind::Down, p);
        engine.input().PushPointer(Input::Kind::Up, p);
        Frames(1);
    }
};

TEST_F(PanelPiecesTest, RootScalesInFromHiddenOnlyAndCloses) {
    // Open() returns true when it brings the panel out of hiding and false when it is already
    // open. The body starts at 0.85, is still growing after 0.1 seconds, and has reached 1 by 0.3.
    EXPECT_TRUE(panel->Open());
    EXPECT_FLOAT_EQ(body->localScale.x, 0.85f);
    RunFor(0.1);
    EXPECT_GT(body->localScale.x, 0.85f);
    EXPECT_LT(body->localScale.x, 1.f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(body->localScale.x, 1.f);
    EXPECT_FALSE(panel->Open());  // a rebuild of an open panel: no second scale-in
    EXPECT_FLOAT_EQ(body->localScale.x, 1.f);
    panel->Close();
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(panel->Open());
    panel->Close();  // closed mid-scale: the next open starts over, the body is not left small
    EXPECT_FLOAT_EQ(body->localScale.x, 1.f);
}

TEST_F(PanelPiecesTest, ButtonActsAfterThePressAnimationOncePerPress) {
    panel->Open();
    PanelButton& button = AddPanelButton(*body, "Buy", "Buy", {0.5f, 0}, {0, 40}, {300, 100}, Color::White(), 30);
    int pressed = 0, acted = 0;
    // The two callbacks differ in timing: onPress runs in the frame of the tap, while the action
    // waits for the press animation. The counters keep them apart.
    button.onPress = [&] { ++pressed; };
    button.SetAction([&] { ++acted; });
    RunFor(0.3);
    Tap(button.gameObject());
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(acted, 0);
    EXPECT_TRUE(button.IsPending());
    Tap(button.gameObject());  // a second tap during the animation is ignored
    RunFor(0.3);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(acted, 1);
    EXPECT_FALSE(button.IsPending());
    EXPECT_FLOAT_EQ(button.gameObject().localScale.x, 1.f);

    // Hidden mid-press: no action, and the button takes the next press.
    Tap(button.gameObject());
    // Closing during the animation drops the pending action, so the count stays at 1. The next
    // press must then reach 2, which shows that the button was not left pending.
    panel->Close();
    RunFor(0.3);
    EXPECT_EQ(acted, 1);
    panel->Open();
    RunFor(0.3);
    Tap(button.gameObject());
    RunFor(0.3);
    EXPECT_EQ(acted, 2);

    button.SetInteractable(false);  // a button that is not interactable hears nothing
    Tap(button.gameObject());
    RunFor(0.3);
    EXPECT_EQ(acted, 2);
}

TEST_F(PanelPiecesTest, RowsComeFromTheTemplateAndARebuildInOneFrameFindsOnlyNewRows) {
    panel->Open();
    GameObject& list = AddPanelChild(*body, "Rows", {0.5f, 1}, {0, -100}, {560, 500});
    auto& rows = list.AddComponent<PanelRows>();
    rows._spacing = 110;
    rows._rowTemplate = {"Row", [](GameObject& row) {
                             AddPanelRect(row, {0.5f, 1}, {0, 0}, {560, 100});
                             AddPanelText(row, "Label", {0, 0.5f}, {0, 0}, {300, 50}, 30, UIText::Align::Left,
                                          Color::White());
                         }};
    for (int i = 0; i < 3; ++i) rows.Add();
    ASSERT_EQ(rows.Count(), 3u);
    // The first row sits at 0 and later ones go down by the spacing, so the third is at -2 * 110 =
    // -220.
    EXPECT_FLOAT_EQ(list.Find("Row 3")->GetComponent<UIRect>()->anchoredPosition.y, -220);
    GameObject* old = list.Find("Row 1");
    // Clearing and adding happen without a frame between them. Lookups by name must already skip
    // the cleared rows, or the rebuilt list would hand out an old "Row 1". After one frame the
    // cleared rows have left the children as well.
    rows.Clear();
    rows.Add();
    EXPECT_NE(list.Find("Row 1"), old);
    EXPECT_EQ(list.Find("Row 2"), nullptr);
    Frames(1);
    EXPECT_EQ(list.children().size(), 1u);
}

TEST_F(PanelPiecesTest, PriceLabelColourAndButtonFollowTheGold) {
    GameObject& label = AddPanelChild(*body, "Price", {0.5f, 0.5f}, {0, 0}, {200, 50});
    auto& text = label.AddComponent<UIText>();
    auto& price = label.AddComponent<PriceLabel>();
    price._colorEnough = Color::White();
    price._colorLacks = Color::Rgb(255, 0, 0);
    PanelButton& buy = AddPanelButton(*body, "Buy", "Buy", {0.5f, 0}, {0, 40}, {300, 100}, Color::White(), 30);
    price.SetButton(buy.button());
    struct Case {
        int price, gold;
        bool buyable;
    };
    // Gold equal to the price is enough, and one less is not. A price of zero or below is never
    // buyable, however much gold there is, so having the gold is not the only condition. The
    // return value, the button and the colour must agree in each case.
    for (Case c : {Case{1250, 1250, true}, Case{1250, 1249, false}, Case{0, 100, false}, Case{-5, 100, false}}) {
        EXPECT_EQ(price.Show(c.price, c.gold), c.buyable) << c.price << " " << c.gold;
        EXPECT_EQ(buy.interactable(), c.buyable);
        EXPECT_EQ(text.color, c.buyable ? price._colorEnough : price._colorLacks);
    }
    price.Show(BigInteger(1500), 0);
    EXPECT_EQ(text.text, "1.5k");
}

TEST_F(PanelPiecesTest, BarWidthIsClamped) {
    GameObject& track = AddPanelChild(*body, "Track", {0.5f, 0.5f}, {0, 0}, {220, 20});
    PanelBar& bar = AddPanelBar(track, "Fill", 220, 20, Color::White());
    // Widths are held between 0 and the full 220. NaN needs its own case, because comparisons with
    // it are false and a plain range check could let it through; it must give 0.
    for (auto [in, out] : {std::pair{99.f, 99.f}, {-3.f, 0.f}, {500.f, 220.f}, {NAN, 0.f}}) {
        bar.SetWidth(in);
        EXPECT_FLOAT_EQ(bar.width(), out);
    }
    bar.SetFraction(0.9f);
    // 0.9 of the full width: 0.9 * 220 = 198.
    EXPECT_FLOAT_EQ(bar.width(), 198);
}

TEST_F(PanelPiecesTest, SelectorTapsDragsAndLocks) {
    panel->Open();
    RunFor(0.3);
    // Each entry gives an index, a count and a flag that marks the maximum. The "Max" entry has
    // count 0, so its caption comes from the flag and not from the number.
    std::vector<IndexToCount> choices{{0, 1, false}, {1, 10, false}, {2, 50, false}, {3, 0, true}};
    CountSelectorLayout layout;
    SelectCountUpgrade& selector = AddCountSelector(*body, "Count", choices, layout);
    std::vector<int> fired;
    auto sub = selector.onChanheCountUpgrade.Connect([&](const IndexToCount& c) { fired.push_back(c._index); });
    Frames(1);
    GameObject& count = *body->Child("Count");
    GameObject& caption = *selector.gameObject().Child("Caption");
    EXPECT_EQ(caption.GetComponent<UIText>()->text, "x1");

    Tap(*count.Child("Max"));
    EXPECT_EQ(fired, std::vector<int>{3});
    EXPECT_EQ(caption.GetComponent<UIText>()->text, "Max");
    selector.SetDefaultPosition();
    EXPECT_EQ(caption.GetComponent<UIText>()->text, "x1");

    // Drag the knob right by one and a half steps: it passes x10 and stops on x50,
    // firing every frame of the drag.
    fired.clear();
    Rect k = selector.gameObject().GetComponent<UIRect>()->ScreenRect();
    Vec2 p{k.x + k.w / 2, k.y + k.h / 2};
    float step = layout.spacing;  // screen = reference pixels at 720 wide
    engine.input().PushPointer(Input::Kind::Down, p);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // The pointer moves in ten parts to 1.6 steps from the first choice. The nearest choice is
        // then 2, which is x50.
        engine.input().PushPointer(Input::Kind::Move, {p.x + step * 1.6f * float(i) / 10, p.y});
        Frames(1);
    }
    // The release carries the starting point, yet x50 must stay selected: the moves decide the
    // choice, and letting go does not pull the knob back.
    engine.input().PushPointer(Input::Kind::Up, p);
    Frames(1);
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired.back(), 2);
    EXPECT_EQ(selector.GetIndexPosition(), 2);
    EXPECT_EQ(caption.GetComponent<UIText>()->text, "x50");

    // Pressing the knob where it stands and barely moving keeps it there.
    fired.clear();
    // The knob has moved since the first drag, so its rectangle is read again; the old point would
    // miss it.
    k = selector.gameObject().GetComponent<UIRect>()->ScreenRect();
    p = {k.x + k.w / 2, k.y + k.h / 2};
    engine.input().PushPointer(Input::Kind::Down, p);
    engine.input().PushPointer(Input::Kind::Move, {p.x + 3, p.y});
    Frames(2);
    engine.input().PushPointer(Input::Kind::Up, p);
    Frames(1);
    EXPECT_EQ(selector.GetIndexPosition(), 2);

    selector.SetLocked(true);
    fired.clear();
    // The knob stands on x50, so this tap would be a real change if the selector were not locked.
    Tap(*count.Child("x10"));
    EXPECT_TRUE(fired.empty());
}

}  // namespace
}  // namespace slime
