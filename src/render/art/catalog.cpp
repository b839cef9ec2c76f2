#include <string>

#include "render/art/farm_art.h"
#include "render/art/sprites.h"
#include "render/atlas.h"

namespace slime {

const SpriteCatalog& BuiltInSprites() {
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

        // The game's own art, about 128 native pixels per world unit.
        for (int kind = 0; kind < 9; ++kind) {
            const std::string n = std::to_string(kind + 1);
            c.Add({"farm/slime_" + n, 96, 84, 0, [kind](cairo_t* cr, double w, double h) { art::DrawFarmSlime(cr, w, h, kind); }});
            c.Add({"farm/portal_" + n, 116, 140, 0, [kind](cairo_t* cr, double w, double h) { art::DrawPortal(cr, w, h, kind); }});
        }
        using art::WorkerPose;
        c.Add({"farm/worker", 64, 84, 0, [](cairo_t* cr, double w, double h) { art::DrawWorker(cr, w, h, WorkerPose::Stand); }});
        c.Add({"farm/worker_walk", 64, 84, 0, [](cairo_t* cr, double w, double h) { art::DrawWorker(cr, w, h, WorkerPose::Walk); }});
        c.Add({"farm/worker_raise", 64, 84, 0, [](cairo_t* cr, double w, double h) { art::DrawWorker(cr, w, h, WorkerPose::Raise); }});
        c.Add({"farm/worker_strike", 64, 84, 0, [](cairo_t* cr, double w, double h) { art::DrawWorker(cr, w, h, WorkerPose::Strike); }});
        c.Add({"farm/paddock", 110, 72, 0, art::DrawPaddock});
        c.Add({"farm/level", 72, 52, 0, art::DrawLevelSign});
        c.Add({"ground/tile", 820, 196, 0, art::DrawGroundTile});
        c.Add({"ground/top", 820, 196, 0, art::DrawGroundTop});
        c.Add({"ground/bottom", 820, 196, 0, art::DrawGroundBottom});
        c.Add({"ground/barrier", 820, 64, 0, art::DrawBarrierWall});
        c.Add({"ground/lock", 90, 90, 0, art::DrawLock});
        c.Add({"ground/button_unlock", 308, 90, 0, art::DrawButtonUnlock});
        c.Add({"ground/button_locked", 308, 90, 0, art::DrawButtonLocked});
        c.Add({"ground/buy_spot", 692, 154, 0, art::DrawBuySpot});
        c.Add({"ground/button_gold", 294, 102, 0, art::DrawButtonGold});
        c.Add({"ground/button_super_cash", 294, 102, 0, art::DrawButtonSuperCash});
        c.Add({"elevator/compartment", 128, 192, 0, art::DrawShaftCompartment});
        c.Add({"elevator/shaft_end", 128, 38, 0, art::DrawShaftEnd});
        c.Add({"elevator/car", 116, 128, 0, art::DrawElevatorCar});
        c.Add({"elevator/pile", 90, 52, 0, art::DrawCargoPile});
        c.Add({"elevator/operator", 40, 64, 0, art::DrawOperator});
        c.Add({"elevator/house", 180, 308, 0, art::DrawElevatorHouse});
        c.Add({"elevator/level", 64, 64, 0, art::DrawLevelSign});
        c.Add({"storage/building", 244, 308, 0, art::DrawStorageBuilding});
        c.Add({"storage/transporter", 90, 70, 0, [](cairo_t* cr, double w, double h) { art::DrawTransporter(cr, w, h, false); }});
        c.Add({"storage/transporter_walk", 90, 70, 0, [](cairo_t* cr, double w, double h) { art::DrawTransporter(cr, w, h, true); }});
        c.Add({"storage/heap", 90, 52, 0, art::DrawCargoPile});
        c.Add({"storage/stream", 40, 96, 0, art::DrawCargoStream});
        c.Add({"storage/level", 64, 64, 0, art::DrawLevelSign});
        c.Add({"ui/bar_back", 128, 20, 0, art::DrawProgressBack});
        c.Add({"ui/bar_fill", 128, 20, 0, art::DrawProgressFill});
        c.Add({"ui/wallet_back", 240, 150, 40, art::DrawWalletBack});
        c.Add({"ui/coin", 64, 64, 0, art::DrawCoin});
        c.Add({"ui/super_cash", 64, 64, 0, art::DrawSuperCash});
        c.Add({"ui/button_shop", 64, 64, 0, art::DrawButtonShop});
        c.Add({"fx/spark", 24, 24, 0, art::DrawSpark});
        return c;
    }();
    return catalog;
}

}  // namespace slime
