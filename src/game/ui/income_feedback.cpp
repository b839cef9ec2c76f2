/*
 * Shows arriving income as rising numbers in the world and coins flying across the canvas.
 * ShowIncome and FlyCoins only fill in entries of fixed pools; OnUpdate then moves, fades and
 * frees them. An age below zero marks an entry as free, and the counts for the state report rest
 * on the same test. Pop-ups are made in OnCreate, coins at the first flight that needs them.
 */
#include "game/ui/income_feedback.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "game/core/numbers/big_integer.h"
#include "game/core/numbers/math_vuruz_izad.h"
#include "game/settings/settings_director.h"

namespace slime {

namespace {
constexpr float kRise = 0.55f;  // world units a pop-up climbs
const char* kWalletCoin = "UI/SafeArea/Wallet/Gold/Icon";

// Whether SetPosition below `o` would store a world point unchanged: no
// object up the chain moves, turns or scales it. (Exactly +0, since taking
// away -0 would turn a -0 coordinate into +0.)
bool PlacesAsIs(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent()) {
        const Vec3 t = p->localPosition, s = p->localScale;
        // The bits are compared because -0 equals 0 as a float, yet has its sign bit set and so
        // fails here.
        if ((std::bit_cast<uint32_t>(t.x) | std::bit_cast<uint32_t>(t.y) | std::bit_cast<uint32_t>(t.z)) != 0) return false;
        if (p->localEuler.z != 0 || s.x != 1 || s.y != 1 || s.z != 1) return false;
    }
    return true;
}

Color KindColour(IncomeFeedback::Kind kind) {
    switch (kind) {
        case IncomeFeedback::Kind::Gold: return Color::Rgb(255, 215, 80);
        case IncomeFeedback::Kind::Cargo: return Color::Rgb(170, 240, 255);
        default: return Color::Rgb(150, 240, 120);
    }
}
}  // namespace

// Searches the scene on each call and gives null when there is no such component, so callers must
// check.
IncomeFeedback* IncomeFeedback::Of(Engine& engine) { return engine.sceneRoot().GetComponentInChildren<IncomeFeedback>(); }

void IncomeFeedback::OnCreate() {
    for (int i = 0; i < kPopups; ++i) {
        GameObject& o = gameObject().AddChild("Popup " + std::to_string(i + 1));
        auto& label = o.AddComponent<TextLabel>();
        label.fontSize = 0.24f;
        label.maxWidth = 1.3f;
        label.sortingOrder = 40;
        o.SetActive(false);
        _popups.push_back({label.Handle<TextLabel>(), {}, -1});
    }
    engine().onReportState.Subscribe(aliveToken(), [this](nlohmann::json& state) {
        state["feedback"] = {{"popups", popupsShown()},
                             {"coins", coinsFlying()},
                             {"shown", {{"stock", _shown[0]}, {"cargo", _shown[1]}, {"gold", _shown[2]}}}};
    });
}

void IncomeFeedback::ShowIncome(Vec2 world, const BigInteger& amount, Kind kind) {
    // Amounts of zero or less are dropped here, as are places outside the view and its margin of
    // 0.3, before a pool entry is used up.
    if (amount.Sign() <= 0 || !engine().IsNearView(world, 0.3f)) return;
    // The pool is taken in turn without looking for a free entry: the 25th pop-up reuses the
    // first, even if that one is still rising. OnCreate must have filled the pool, or the
    // remainder would divide by zero.
    Popup& p = _popups[_nextPopup];
    _nextPopup = (_nextPopup + 1) % _popups.size();
    TextLabel* label = p.label.Get();
    if (!label) return;
    label->text.assign(1, '+');  // GCC 12 -O3 warns (falsely) on "+" + string
    label->text += MathVuruzIzad::ReturnProcessedNumber(amount);
    // Setting the whole colour also replaces the alpha left by the label's last fade.
    label->color = KindColour(kind);
    label->gameObject().SetPosition({world.x, world.y, 0});
    label->gameObject().SetActive(true);
    p.from = world;
    p.age = 0;
    // The index is the Kind value, so the order of the enum must match the stock, cargo and gold
    // entries of the state report.
    ++_shown[int(kind)];
}

// Returns false and makes nothing while the canvas is absent, so a later call can try again.
bool IncomeFeedback::EnsureCoins() {
    if (!_coins.empty()) return true;
    GameObject* canvas = engine().Find("UI");
    if (!canvas || !canvas->GetComponent<Canvas>()) return false;
    for (int i = 0; i < kCoins; ++i) {
        GameObject& o = canvas->AddChild("Coin " + std::to_string(i + 1));
        auto& rect = o.AddComponent<UIRect>();
        // Both anchors are at the canvas's lower left corner, so anchoredPosition counts from
        // there.
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = {40, 40};
        auto& image = o.AddComponent<UIImage>();
        image.sprite = "ui/coin";
        image.raycastTarget = false;
        image.preserveAspect = true;
        o.SetActive(false);
        _coins.push_back({rect.Handle<UIRect>(), {}, {}, -1, 0});
    }
    return true;
}

void IncomeFeedback::FlyCoins(Vec2 world, int count) {
    SettingsDirector* settings = SettingsDirector::Find(engine());
    if (settings && settings->Get().reduceMotion) return;
    if (!engine().IsNearView(world, 0.3f) || !EnsureCoins()) return;
    GameObject* target = engine().Find(kWalletCoin);
    auto* canvasObject = engine().Find("UI");
    Canvas* canvas = canvasObject ? canvasObject->GetComponent<Canvas>() : nullptr;
    if (!target || !canvas) return;
    Rect to = target->GetComponent<UIRect>()->ScreenRect();
    // The target is worked out once per launch; coins in the air do not follow a wallet that
    // moves.
    Vec2 toCanvas = canvas->ScreenToCanvas({to.x + to.w / 2, to.y + to.h / 2});
    Vec2 fromCanvas = canvas->ScreenToCanvas(engine().WorldToScreen(world));
    int launched = 0;
    for (Coin& c : _coins) {
        // Launches at most `count` coins, and fewer when not enough are free. Coins already flying
        // are left alone.
        if (launched >= count) break;
        if (c.age >= 0) continue;
        // Starts are spread in rows of three: coin 0 is 24 to the left, coin 1 centred, coin 2 24
        // to the right, and coin 4 is centred again but 18 higher. With the delay below, coin 4
        // leaves after 0.28 seconds.
        c.from = fromCanvas + Vec2{float(launched % 3 - 1) * 24, float(launched / 3) * 18};
        c.to = toCanvas;
        c.age = 0;
        c.delay = 0.07f * float(launched);
        ++launched;
    }
}

int IncomeFeedback::popupsShown() const {
    return int(std::count_if(_popups.begin(), _popups.end(), [](const Popup& p) { return p.age >= 0; }));
}

int IncomeFeedback::coinsFlying() const {
    return int(std::count_if(_coins.begin(), _coins.end(), [](const Coin& c) { return c.age >= 0; }));
}

void IncomeFeedback::OnUpdate(float) {
    // Real time: a pop-up reads the same whatever the game's speed.
    float dt = engine().clock().unscaledDeltaTime;
    // The pop-ups hang below this object, which normally stands still at the
    // world's origin: then a world place is their local place as it is.
    const bool asIs = PlacesAsIs(gameObject());
    for (Popup& p : _popups) {
        if (p.age < 0) continue;
        p.age += dt;
        TextLabel* label = p.label.Get();
        if (!label) continue;
        float t = p.age / kPopupSeconds;
        if (t >= 1) {
            p.age = -1;
            label->gameObject().SetActive(false);
            continue;
        }
        // Fast at first, then slowing: halfway through its time a pop-up has made 0.75 of the
        // climb.
        float rise = 1 - (1 - t) * (1 - t);
        GameObject& shown = label->gameObject();
        const Vec3 at{p.from.x, p.from.y + kRise * rise, 0};
        // PlacesAsIs covers only this object and those above it, so the label must still hang
        // directly below it for the shortcut to hold.
        if (asIs && shown.parent() == &gameObject())
            shown.localPosition = at;
        else
            shown.SetPosition(at);
        // Opaque for the first 0.6 of its time, then fading evenly: at t = 0.8 the alpha is 0.5.
        label->color.a = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
    }
    for (Coin& c : _coins) {
        if (c.age < 0) continue;
        c.age += dt;
        UIRect* rect = c.rect.Get();
        if (!rect) continue;
        float t = (c.age - c.delay) / kCoinSeconds;
        // A delayed coin stays out of sight, but its age is already zero or more, so it counts as
        // flying and cannot be launched again.
        if (t < 0) continue;
        if (t >= 1) {
            c.age = -1;
            rect->gameObject().SetActive(false);
            continue;
        }
        rect->gameObject().SetActive(true);
        // An arc: up and over towards the wallet, quicker at the end.
        float e = t * t * (3 - 2 * t);
        Vec2 p = c.from + (c.to - c.from) * e;
        // The lift peaks at 120 halfway and falls to nothing at the end, so the arc still meets
        // the target.
        p.y += std::sin(t * 3.14159265f) * 120;
        rect->anchoredPosition = p;
        // Shrinks from 40 towards 26. The size is computed from 40 each time, so a reused coin
        // starts at full size.
        float s = 1 - 0.35f * t;
        rect->sizeDelta = {40 * s, 40 * s};
    }
}

}  // namespace slime
