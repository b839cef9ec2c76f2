/*
 * Builds the owner of the buying spots and the ground barrier from two data assets. Looks that an
 * asset may change start from values written here and are overridden part by part; a bad size or
 * font size fails while the scene is being built. The spot is stored as a template for the
 * controller, whereas the barrier is built at once, with its lock and timer hidden. The ground
 * must already exist, since the barrier's settings are checked against its number of fixed tiles.
 */
#include "game/camera/tap_response.h"
#include "game/ground/world_expansion_scene.h"

#include <string>

#include "engine/drawables.h"
#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "game/ground/back_ground_controller.h"
#include "game/ground/creator_farm.h"
#include "game/ground/creator_farm_button.h"
#include "game/ground/creator_farm_button_super_cash.h"
#include "game/ground/creator_farm_controller.h"
#include "game/ground/ground_barrier.h"
#include "game/ground/ground_barrier_button_unlocked.h"
#include "game/ground/ground_barrier_click_to_reward.h"
#include "game/ground/ground_barrier_timer.h"

namespace slime {

namespace {

struct Look {
    std::string sprite;
    Color color;
    Vec2 size;
    Vec3 position;
    int sortingOrder = 0;
};

// Takes the width and height and ignores the third number. The test is a negated "above 0" so that
// NaN is refused along with zero and negative values.
Vec2 Size(const DataNode& node, const char* key, Vec2 fallback) {
    Vec3 v = node.Vector(key, {fallback.x, fallback.y, 0});
    if (!(v.x > 0 && v.y > 0)) node[key].Fail("a size [w, h] above 0");
    return {v.x, v.y};
}

// A look from `key` in the data, each part falling back to the game's own.
Look ReadLook(const DataNode& data, const char* key, Look look) {
    // Without the key the whole default stands. With it only the parts given change: a "sign"
    // holding just the size [6, 1.2] keeps its sprite, colour, position and order of -10.
    if (!data.Has(key)) return look;
    DataNode node = data[key];
    look.sprite = node.String("sprite", look.sprite);
    if (node.Has("color")) look.color = node["color"].Colour();
    look.size = Size(node, "size", look.size);
    look.position = node.Vector("position", look.position);
    look.sortingOrder = node.Int("sortingOrder", look.sortingOrder);
    return look;
}

// The position is relative to the parent. The new object is returned so that a collider, an icon
// or a price can be hung on it.
GameObject& AddSprite(GameObject& parent, const char* name, const Look& look) {
    GameObject& object = parent.AddChild(name);
    object.localPosition = look.position;
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = look.sprite;
    renderer.color = look.color;
    renderer.size = look.size;
    renderer.sortingOrder = look.sortingOrder;
    return object;
}

TextLabel& AddLabel(GameObject& parent, const char* name, Vec3 position, float fontSize, int sortingOrder,
                    float maxWidth) {
    GameObject& object = parent.AddChild(name);
    object.localPosition = position;
    auto& label = object.AddComponent<TextLabel>();
    label.fontSize = fontSize;
    label.sortingOrder = sortingOrder;
    label.maxWidth = maxWidth;
    return label;
}

// Every tappable piece here answers the press at once (tap guard as its action has it).
void AddCollider(GameObject& object, Vec2 size, bool guarded = true) {
    object.AddComponent<Collider>().size = size;
    object.AddComponent<TapResponse>().guarded = guarded;
}

// The asset is read and checked once, here. The returned function copies the looks and the font
// size, because it runs after this call's locals are gone; a bad value therefore shows up at scene
// building and not at the first spot.
Template BuildSpotTemplate(Engine& engine) {
    DataNode data = engine.resources().Load("creator_farm");
    Look sign = ReadLook(data, "sign", {"ground/buy_spot", Color{0.2f, 0.14f, 0.1f, 0.85f}, {5.4f, 1.2f}, {0, 0, 0}, -10});
    Look gold = ReadLook(data, "buttonGold",
                         {"ground/button_gold", Color::Rgb(232, 170, 40), {2.3f, 0.8f}, {-1.25f, 0, 0}, -5});
    Look superCash = ReadLook(data, "buttonSuperCash",
                              {"ground/button_super_cash", Color::Rgb(60, 170, 220), {2.3f, 0.8f}, {1.25f, 0, 0}, -5});
    float fontSize = data.Float("fontSize", 0.32f);
    if (!(fontSize > 0)) data["fontSize"].Fail("a number above 0");

    return Template{"Buy Farm", [=](GameObject& spot) {
                        auto& creatorFarm = spot.AddComponent<CreatorFarm>();
                        AddSprite(spot, "Sign", sign);

                        GameObject& goldButton = AddSprite(spot, "Gold", gold);
                        AddCollider(goldButton, gold.size);
                        goldButton.AddComponent<CreatorFarmButton>().SetCreatorFarm(creatorFarm);
                        // The icon follows the button's width: at 2.3 wide it sits at -2.3 / 2 +
                        // 0.35 = -0.8, near the left end. Orders stack from the button's own, by
                        // default -5 for the button, -4 for the icon and -3 for the price.
                        AddSprite(goldButton, "Icon",
                                  {"ui/coin", Color::Rgb(255, 205, 60), {0.45f, 0.45f},
                                   {-gold.size.x / 2 + 0.35f, 0, 0}, gold.sortingOrder + 1});
                        // The width left for the price is 2.3 - 0.9 = 1.4 by default, so a button
                        // size set in the asset has to be wider than 0.9.
                        TextLabel& goldPrice = AddLabel(goldButton, "Price", {0.2f, 0, 0}, fontSize, gold.sortingOrder + 2,
                                                        gold.size.x - 0.9f);

                        GameObject& superButton = AddSprite(spot, "SuperCash", superCash);
                        AddCollider(superButton, superCash.size);
                        superButton.AddComponent<CreatorFarmButtonSuperCash>().SetCreatorFarm(creatorFarm);
                        AddSprite(superButton, "Icon",
                                  {"ui/super_cash", Color::Rgb(120, 230, 255), {0.45f, 0.45f},
                                   {-superCash.size.x / 2 + 0.35f, 0, 0}, superCash.sortingOrder + 1});
                        TextLabel& superPrice =
                            AddLabel(superButton, "Price", {0.2f, 0, 0}, fontSize, superCash.sortingOrder + 2,
                                     superCash.size.x - 0.9f);

                        creatorFarm.SetParts({&goldPrice, &superPrice, &superButton});
                    }};
}

void BuildBarrier(Engine& engine, GameObject& root, const BackGroundController& ground) {
    DataNode data = engine.resources().Load("barrier");
    GameObject& object = engine.CreateObject("Barrier", &root);
    auto& barrier = object.AddComponent<GroundBarrier>();
    ReadEditorFields(barrier, data);
    size_t fixedTiles = ground.GetListTransformDefaultGround().size();
    // There must be more fixed tiles than farms per barrier, and at least 3 whatever the count:
    // with a count of 5, five tiles are refused and six pass.
    if (fixedTiles <= static_cast<size_t>(barrier._countFarmToBarrier) || fixedTiles < 3)
        data["_countFarmToBarrier"].Fail("fewer farms per barrier than the ground's fixed tiles (" +
                                         std::to_string(fixedTiles) + ")");

    Look wall = ReadLook(data, "wall", {"ground/barrier", Color::Rgb(70, 70, 84), {6.4f, 0.5f}, {0, 0.55f, 0}, -8});
    Look lockIcon = ReadLook(data, "lockIcon", {"ground/lock", Color::Rgb(230, 200, 80), {0.7f, 0.7f}, {-1.9f, 0, 0}, -4});
    Look open = ReadLook(data, "buttonUnlocked",
                         {"ground/button_unlock", Color::Rgb(80, 190, 80), {2.4f, 0.7f}, {0, 0, 0}, -5});
    Look closed = ReadLook(data, "buttonLocked",
                           {"ground/button_locked", Color::Rgb(120, 120, 120), {2.4f, 0.7f}, {0, 0, 0}, -5});
    Look barBack = ReadLook(data, "barBack", {"ui/bar_back", Color::Rgb(40, 30, 30), {3.0f, 0.3f}, {0, -0.25f, 0}, -5});
    Look barFill = ReadLook(data, "barFill", {"ui/bar_fill", Color::Rgb(90, 210, 90), {3.0f, 0.3f}, {0, 0, 0}, -4});
    float fontSize = data.Float("fontSize", 0.3f);
    if (!(fontSize > 0)) data["fontSize"].Fail("a number above 0");

    AddSprite(object, "Wall", wall);

    GameObject& lock = object.AddChild("Lock");
    AddSprite(lock, "Icon", lockIcon);
    // The collider and the button component sit on this holder and the two faces are its children,
    // so swapping the faces leaves the tap area, sized by the open face, as it is.
    GameObject& unlock = lock.AddChild("Unlock");
    unlock.localPosition = {0, -0.25f, 0};
    // The button says what it does: "Unlock" and the price, on the button itself.
    TextLabel& price = AddLabel(lock, "Price", {0, -0.25f, 0}, fontSize, open.sortingOrder + 2, open.size.x - 0.3f);
    AddCollider(unlock, open.size, false);
    unlock.AddComponent<GroundBarrierButtonUnlocked>().SetGroundBarrier(barrier);
    GameObject& openButton = AddSprite(unlock, "Open", open);
    GameObject& closedButton = AddSprite(unlock, "Closed", closed);
    lock.SetActive(false);

    GameObject& timerObject = object.AddChild("Timer");
    auto& timer = timerObject.AddComponent<GroundBarrierTimer>();
    // Wider than the bar, 3.0 + 0.4 = 3.4 by default, and 1.0 high, to take in both the thin bar
    // and the time above it.
    AddCollider(timerObject, {barBack.size.x + 0.4f, 1.0f}, false);
    timerObject.AddComponent<GroundBarrierClickToReward>().SetGroundBarrierTimer(timer);
    AddSprite(timerObject, "Back", barBack);
    // The bar grows from its left end: its holder sits there and scales along x.
    GameObject& filling = timerObject.AddChild("Filling");
    // By default the holder sits at x = -1.5 with the fill's centre 1.5 to its right: at full
    // scale the bar spans -1.5 to 1.5, at half scale -1.5 to 0.
    filling.localPosition = {barBack.position.x - barBack.size.x / 2, barBack.position.y, 0};
    // Replaces any position given for barFill in the asset: scaling keeps the left edge still only
    // while that edge lies on the holder's origin.
    barFill.position = {barFill.size.x / 2, 0, 0};
    AddSprite(filling, "Fill", barFill);
    TextLabel& time = AddLabel(timerObject, "Time", {0, 0.2f, 0}, fontSize, 0, barBack.size.x);
    // What a tap on the timer does.
    TextLabel& hint = AddLabel(timerObject, "Hint", {barBack.position.x + barBack.size.x / 2 + 0.5f, barBack.position.y, 0},
                               fontSize * 0.8f, 0, 0.85f);
    // U+2212 is the minus sign, not a hyphen. The text is fixed here, so it must be kept in step
    // with what the tap gives.
    hint.text = "\u221230 min";
    hint.color = Color::Rgb(150, 240, 120);
    timer.SetParts(time, filling);
    timerObject.SetActive(false);

    barrier.SetParts({&lock, &price, &closedButton, &openButton, &timer});
}

}  // namespace

void BuildWorldExpansionScene(Engine& engine, GameObject& root) {
    auto* ground = root.GetComponentInChildren<BackGroundController>();
    // Checked before anything is created, so a wrong build order stops the start with a clear
    // message.
    if (!ground) throw StartError("The world expansion needs the ground (BackGroundController) built first");

    GameObject& buyFarms = engine.CreateObject("Buy Farms", &root);
    auto& controller = buyFarms.AddComponent<CreatorFarmController>();
    controller._creatorFarm = BuildSpotTemplate(engine);

    BuildBarrier(engine, root, *ground);
}

}  // namespace slime
