/*
 * Registers the built-in sprites: each entry joins a string key, a native size and a border to the
 * function that draws it. BuiltInSprites fills the catalog on its first call and returns the same
 * one afterwards. Drawings are added directly, through small lambdas that fix an extra argument
 * such as a kind, pose or grade, or through Scaled when they were designed at another size. UI
 * code refers to sprites by these keys, for example "ui/coin" and "upgrade/per_second", so a
 * renamed key must be changed there as well.
 */
#include <functional>
#include <string>
#include <utility>

#include "render/art/farm_art.h"
#include "render/art/manager_art.h"
#include "render/art/sprites.h"
#include "render/atlas.h"

namespace slime {

namespace {
// Art designed at one size and registered at another: the drawing is scaled,
// outlines included. Native sizes match the world size of each sprite at the
// reference layout's 128 pixels per unit, so the frame copies them pixel for
// pixel instead of resampling.
std::function<void(cairo_t*, double, double)> Scaled(std::function<void(cairo_t*, double, double)> draw, double w0, double h0) {
    // The returned function owns the drawing, moved into its capture, so it stays valid after
    // Scaled returns.
    return [draw = std::move(draw), w0, h0](cairo_t* cr, double w, double h) {
        cairo_save(cr);
        // The two axes scale separately. A farm slime designed at 96 by 84 and registered at 30 by
        // 26 is scaled by 0.3125 across and about 0.3095 down, so a 4 unit outline ends up a
        // little over one pixel wide.
        cairo_scale(cr, w / w0, h / h0);
        // The drawing is given its design size, not the target size, so its fixed offsets and line
        // widths keep their intended proportions. The save and restore around it keep the scale
        // from reaching whatever is drawn next.
        draw(cr, w0, h0);
        cairo_restore(cr);
    };
}
}  // namespace

const SpriteCatalog& BuiltInSprites() {
    // A function-local static is initialised once, even when several threads make the first call
    // together, and the returned reference stays valid until the program shuts down.
    static const SpriteCatalog catalog = [] {
        SpriteCatalog c;
        //     key         native w, h   border  drawing
        c.Add({"white", 8, 8, 0, art::DrawWhite});
        c.Add({"circle", 64, 64, 32, art::DrawCircle});
        c.Add({"panel", 96, 96, 30, art::DrawPanel});
        c.Add({"button", 96, 96, 30, art::DrawButton});
        c.Add({"bar", 64, 32, 15, art::DrawBar});
        c.Add({"bar_fill", 64, 32, 15, art::DrawBarFill});
        c.Add({"slime", 128, 112, 0, art::DrawSlime});

        // The game's own art, at its world size in reference pixels (128 a unit).
        for (int kind = 0; kind < 9; ++kind) {
            // Keys count from 1 while the drawings count from 0, so kind 0 is registered as
            // "farm/slime_1" and kind 8 as "farm/slime_9".
            const std::string n = std::to_string(kind + 1);
            // The kind is captured by value because the function is stored in the catalog and
            // outlives the loop variable.
            c.Add({"farm/slime_" + n, 30, 26, 0, Scaled([kind](cairo_t* cr, double w, double h) { art::DrawFarmSlime(cr, w, h, kind); }, 96, 84)});
            c.Add({"farm/portal_" + n, 115, 140, 0, [kind](cairo_t* cr, double w, double h) { art::DrawPortal(cr, w, h, kind); }});
        }
        using art::WorkerPose;
        // The four poses share one design size and one native size, so changing from one to
        // another keeps the figure's scale. From 64 by 84 to 57 by 76 the factors are about 0.89
        // and 0.90.
        c.Add({"farm/worker", 57, 76, 0, Scaled([](cairo_t* cr, double w, double h) { art::DrawWorker(cr, w, h, WorkerPose::Stand); }, 64, 84)});
        c.Add({"farm/worker_walk", 57, 76, 0, Scaled([](cairo_t* cr, double w, double h) { art::DrawWorker(cr, w, h, WorkerPose::Walk); }, 64, 84)});
        c.Add({"farm/worker_raise", 57, 76, 0, Scaled([](cairo_t* cr, double w, double h) { art::DrawWorker(cr, w, h, WorkerPose::Raise); }, 64, 84)});
        c.Add({"farm/worker_strike", 57, 76, 0, Scaled([](cairo_t* cr, double w, double h) { art::DrawWorker(cr, w, h, WorkerPose::Strike); }, 64, 84)});
        c.Add({"farm/paddock", 108, 70, 0, Scaled(art::DrawPaddock, 110, 72)});
        // The same sign drawing also serves the elevator and the storage under their own keys, at
        // 64 by 64 instead of 70 by 51, so a change to it shows in all three places.
        c.Add({"farm/level", 70, 51, 0, art::DrawLevelSign});
        c.Add({"tutor/arrow", 70, 90, 0, art::DrawTutorArrow});
        c.Add({"ground/tile", 820, 196, 0, art::DrawGroundTile});
        c.Add({"ground/top", 820, 196, 0, art::DrawGroundTop});
        c.Add({"ground/bottom", 820, 196, 0, art::DrawGroundBottom});
        c.Add({"ground/side", 820, 196, 0, art::DrawGroundSide});
        c.Add({"ground/side_top", 820, 196, 0, art::DrawGroundSideTop});
        c.Add({"ground/barrier", 819, 64, 0, art::DrawBarrierWall});
        c.Add({"ground/lock", 89, 89, 0, art::DrawLock});
        c.Add({"ground/button_unlock", 307, 89, 0, art::DrawButtonUnlock});
        c.Add({"ground/button_locked", 307, 89, 0, art::DrawButtonLocked});
        c.Add({"ground/buy_spot", 691, 153, 0, art::DrawBuySpot});
        c.Add({"ground/button_gold", 294, 102, 0, art::DrawButtonGold});
        c.Add({"ground/button_super_cash", 294, 102, 0, art::DrawButtonSuperCash});
        c.Add({"elevator/compartment", 128, 192, 0, art::DrawShaftCompartment});
        c.Add({"elevator/shaft_end", 128, 38, 0, art::DrawShaftEnd});
        c.Add({"elevator/car", 115, 128, 0, art::DrawElevatorCar});
        c.Add({"elevator/pile", 89, 51, 0, art::DrawCargoPile});
        c.Add({"elevator/operator", 38, 64, 0, Scaled(art::DrawOperator, 40, 64)});
        c.Add({"elevator/house", 179, 307, 0, art::DrawElevatorHouse});
        c.Add({"elevator/level", 64, 64, 0, art::DrawLevelSign});
        c.Add({"storage/building", 243, 307, 0, art::DrawStorageBuilding});
        c.Add({"storage/transporter", 89, 70, 0, [](cairo_t* cr, double w, double h) { art::DrawTransporter(cr, w, h, false); }});
        c.Add({"storage/transporter_walk", 89, 70, 0, [](cairo_t* cr, double w, double h) { art::DrawTransporter(cr, w, h, true); }});
        // Shares its drawing with "elevator/pile", which is registered one pixel smaller in each
        // direction.
        c.Add({"storage/heap", 90, 52, 0, art::DrawCargoPile});
        c.Add({"storage/stream", 40, 96, 0, art::DrawCargoStream});
        c.Add({"storage/level", 64, 64, 0, art::DrawLevelSign});
        // Back and fill are given identical design and native sizes, so the fill lines up with the
        // back when both are drawn at the same place.
        c.Add({"ui/bar_back", 76, 12, 0, Scaled(art::DrawProgressBack, 128, 20)});
        c.Add({"ui/bar_fill", 76, 12, 0, Scaled(art::DrawProgressFill, 128, 20)});
        c.Add({"ui/wallet_back", 240, 150, 40, art::DrawWalletBack});
        c.Add({"ui/coin", 64, 64, 0, art::DrawCoin});
        c.Add({"ui/crate", 40, 40, 0, art::DrawCrate});
        c.Add({"ui/gear", 52, 52, 0, art::DrawGear});
        c.Add({"ui/super_cash", 64, 64, 0, art::DrawSuperCash});
        c.Add({"ui/button_shop", 64, 64, 0, art::DrawButtonShop});
        c.Add({"fx/spark", 24, 24, 0, art::DrawSpark});

        // Managers: figures at 0.5 x 0.62 units, icons at 0.36 and 0.24.
        static const char* const kGrades[] = {"junior", "senior", "executive", "super"};
        // The loop index is both the position in kGrades and the grade passed to the drawings, so
        // reordering the names would attach them to different art.
        for (int grade = 0; grade < 4; ++grade) {
            const std::string g = kGrades[grade];
            // The 0.5 by 0.62 unit figure is 64 by 79.36 reference pixels, registered as 64 by 79.
            c.Add({"manager/figure_" + g, 64, 79, 0, [grade](cairo_t* cr, double w, double h) { art::DrawManager(cr, w, h, grade); }});
            c.Add({"manager/portrait_" + g, 128, 128, 0, [grade](cairo_t* cr, double w, double h) { art::DrawManagerPortrait(cr, w, h, grade); }});
            c.Add({"manager/card_" + g, 96, 96, 30, [grade](cairo_t* cr, double w, double h) { art::DrawManagerCard(cr, w, h, grade); }});
        }
        // Passes -1, a value outside the grades 0 to 3, at the same size as the real figures, so
        // the placeholder can take a figure's place without changing the layout.
        c.Add({"manager/placeholder", 64, 79, 0, [](cairo_t* cr, double w, double h) { art::DrawManager(cr, w, h, -1); }});
        c.Add({"manager/stand", 79, 38, 0, art::DrawManagerStand});
        // Idle and active come from one drawing and differ just in the flag passed, which keeps
        // the two states the same size.
        c.Add({"manager/icon_idle", 46, 46, 0, [](cairo_t* cr, double w, double h) { art::DrawBoostIconBack(cr, w, h, false); }});
        c.Add({"manager/icon_active", 46, 46, 0, [](cairo_t* cr, double w, double h) { art::DrawBoostIconBack(cr, w, h, true); }});
        c.Add({"manager/boost_glow", 115, 115, 0, art::DrawBoostGlow});
        using art::EffectIcon;
        const std::pair<const char*, EffectIcon> kEffectIcons[] = {
            {"price", EffectIcon::Price}, {"cargo", EffectIcon::Cargo}, {"loading", EffectIcon::Loading},
            {"walk", EffectIcon::Walk}, {"mining", EffectIcon::Mining}, {"move", EffectIcon::Move}};
        // One row in the table above is enough to register another effect. The prefix is made a
        // std::string first because two C strings cannot be joined with a plus.
        for (auto [name, icon] : kEffectIcons)
            c.Add({std::string("manager/effect_") + name, 64, 64, 0, [icon](cairo_t* cr, double w, double h) { art::DrawEffectIcon(cr, w, h, icon); }});
        // The upgrade rows' icons, at the size a row shows them.
        c.Add({"upgrade/elevator_total_transportation", 84, 84, 0, art::DrawIconElevatorTotal});
        // The 84 pixel size matches the icon in a default upgrade row, which is the row height of
        // 106 less 22. Changing the row height in the data makes the icons resample.
        c.Add({"upgrade/elevator_load", 84, 84, 0, art::DrawIconElevatorLoad});
        c.Add({"upgrade/elevator_movement_speed", 84, 84, 0, art::DrawIconElevatorSpeed});
        c.Add({"upgrade/elevator_unloading_speed", 84, 84, 0, art::DrawIconElevatorLoading});
        c.Add({"upgrade/storage_speed_loading", 84, 84, 0, art::DrawIconStorageLoading});
        c.Add({"upgrade/storage_speed_move_trolley", 84, 84, 0, art::DrawIconStorageSpeed});
        c.Add({"upgrade/storage_trolleys_cargo", 84, 84, 0, art::DrawIconStorageCargo});
        c.Add({"upgrade/storage_count_trolleys", 84, 84, 0, art::DrawIconStorageCount});
        c.Add({"upgrade/farm_cargo_character", 84, 84, 0, art::DrawIconFarmMiners});
        c.Add({"upgrade/farm_count_character", 84, 84, 0, art::DrawIconFarmCapacity});
        c.Add({"upgrade/farm_booty_character", 84, 84, 0, art::DrawIconFarmMining});
        c.Add({"upgrade/farm_speed_move_character", 84, 84, 0, art::DrawIconFarmWalking});
        c.Add({"upgrade/farm_total_extraction", 84, 84, 0, art::DrawIconFarmTotal});
        // Registered at 36 by 36, the size BuildRow gives the badge on a row's icon.
        c.Add({"upgrade/per_second", 36, 36, 0, art::DrawIconPerSecond});
        return c;
    }();
    // The reference is const, so callers can read the shared catalog but not add to it.
    return catalog;
}

}  // namespace slime
