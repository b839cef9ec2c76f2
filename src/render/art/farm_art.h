#pragma once
// The farm's sprites, the ground's and those of the chain above it. Each
// family is drawn by one function here, in a file of its own; the catalog
// binds keys to them (with the kind or pose where a family has several).

#include <cairo.h>

namespace slime::art {

enum class WorkerPose { Stand, Walk, Raise, Strike };

void DrawFarmSlime(cairo_t* cr, double w, double h, int kind);
void DrawPortal(cairo_t* cr, double w, double h, int kind);
void DrawPaddock(cairo_t* cr, double w, double h);
void DrawWorker(cairo_t* cr, double w, double h, WorkerPose pose);
void DrawLevelSign(cairo_t* cr, double w, double h);
// The tutorial's arrow: a fat golden arrow pointing down, inked.
void DrawTutorArrow(cairo_t* cr, double w, double h);

void DrawGroundTile(cairo_t* cr, double w, double h);
void DrawGroundTop(cairo_t* cr, double w, double h);
void DrawGroundBottom(cairo_t* cr, double w, double h);
// The ground beside the column on a wide screen: rock with buried finds, and the surface above it.
void DrawGroundSide(cairo_t* cr, double w, double h);
void DrawGroundSideTop(cairo_t* cr, double w, double h);
void DrawBarrierWall(cairo_t* cr, double w, double h);
void DrawLock(cairo_t* cr, double w, double h);
void DrawButtonUnlock(cairo_t* cr, double w, double h);
void DrawButtonLocked(cairo_t* cr, double w, double h);
void DrawBuySpot(cairo_t* cr, double w, double h);
void DrawButtonGold(cairo_t* cr, double w, double h);
void DrawButtonSuperCash(cairo_t* cr, double w, double h);

void DrawShaftCompartment(cairo_t* cr, double w, double h);
void DrawShaftEnd(cairo_t* cr, double w, double h);
void DrawElevatorCar(cairo_t* cr, double w, double h);
void DrawCargoPile(cairo_t* cr, double w, double h);
void DrawOperator(cairo_t* cr, double w, double h);
void DrawElevatorHouse(cairo_t* cr, double w, double h);

void DrawStorageBuilding(cairo_t* cr, double w, double h);
void DrawTransporter(cairo_t* cr, double w, double h, bool stride);
void DrawCargoStream(cairo_t* cr, double w, double h);

void DrawProgressBack(cairo_t* cr, double w, double h);
void DrawProgressFill(cairo_t* cr, double w, double h);
void DrawWalletBack(cairo_t* cr, double w, double h);
void DrawCoin(cairo_t* cr, double w, double h);
void DrawCrate(cairo_t* cr, double w, double h);
void DrawGear(cairo_t* cr, double w, double h);
void DrawSuperCash(cairo_t* cr, double w, double h);
void DrawButtonShop(cairo_t* cr, double w, double h);
void DrawSpark(cairo_t* cr, double w, double h);
// The upgrade rows' icons (upgrade_icons.cpp).
void DrawIconElevatorTotal(cairo_t* cr, double w, double h);
void DrawIconElevatorLoad(cairo_t* cr, double w, double h);
void DrawIconElevatorSpeed(cairo_t* cr, double w, double h);
void DrawIconElevatorLoading(cairo_t* cr, double w, double h);
void DrawIconStorageLoading(cairo_t* cr, double w, double h);
void DrawIconStorageSpeed(cairo_t* cr, double w, double h);
void DrawIconStorageCargo(cairo_t* cr, double w, double h);
void DrawIconStorageCount(cairo_t* cr, double w, double h);
void DrawIconFarmMiners(cairo_t* cr, double w, double h);
void DrawIconFarmCapacity(cairo_t* cr, double w, double h);
void DrawIconFarmMining(cairo_t* cr, double w, double h);
void DrawIconFarmWalking(cairo_t* cr, double w, double h);
void DrawIconFarmTotal(cairo_t* cr, double w, double h);
void DrawIconPerSecond(cairo_t* cr, double w, double h);

}  // namespace slime::art
