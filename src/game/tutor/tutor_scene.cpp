/*
 * Adds the tutorial to a scene that already stands, driven by the "tutor" resource.
 * BuildTutorScene looks up the components the tutorial hangs on, creates the director, then
 * attaches step components and their arrows. Objects that exist already are extended in place;
 * spots and farms are reached by wrapping the build function of their template, so the additions
 * run each time one is built. Object paths in the data are resolved to handles while building, and
 * a path that is not found is reported through the data node that held it.
 */
#include "game/tutor/tutor_scene.h"

#include <memory>
#include <string>

#include "engine/drawables.h"
#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "engine/resources.h"
#include "engine/ui.h"
#include "game/farm/farm_controller.h"
#include "game/ground/back_ground_controller.h"
#include "game/ground/creator_farm.h"
#include "game/ground/creator_farm_controller.h"
#include "game/ground/ground_barrier.h"
#include "game/manager/ui_manager.h"
#include "game/storage/storage_controller.h"
#include "game/tutor/creator_farm_tutorial_director.h"
#include "game/tutor/elevator_tutor_director.h"
#include "game/tutor/farm_tutorial_director.h"
#include "game/tutor/ground_barrier_tutor_director.h"
#include "game/tutor/ground_tutorial_controller.h"
#include "game/tutor/manager_tutorial_controller.h"
#include "game/tutor/storage_tutor_director.h"
#include "game/tutor/tutor_director.h"
#include "game/tutor/tutorial_arrow.h"
#include "game/tutor/ui_button_boost_tutorial_director.h"
#include "game/tutor/ui_button_shop_tutorial_director.h"
#include "game/tutor/ui_manager_tutorial_director.h"
#include "game/tutor/ui_passive_farm_tutor_director.h"
#include "game/tutor/ui_upgrade_tutorial_director.h"
#include "game/tutor/ui_wallet_tutorial_director.h"
#include "game/ui/ui_passive_farm.h"
#include "game/ui/upgrade/ui_upgrade.h"

namespace slime {

namespace {

// The look shared by the arrows made here. The template builders hold their own copy, so it stays
// valid after BuildTutorScene has returned. Only x and y of the two sizes are used.
struct ArrowLook {
    Vec3 size;
    Vec3 uiSize;
    EditorValues<TutorialArrow> arrow;
};

ArrowLook ReadArrowLook(const DataNode& data) {
    return {data.Vector("size", {0.55f, 0.7f, 0}), data.Vector("uiSize", {70, 90, 0}), EditorValues<TutorialArrow>(data)};
}

// The object is switched off because a new TutorialArrow counts itself as hidden. Left active, it
// would be visible at once, and SetShown(false) would return early without hiding it.
TutorialArrow& SetUpArrow(GameObject& object, const ArrowLook& look) {
    auto& arrow = object.AddComponent<TutorialArrow>();
    look.arrow.ApplyTo(arrow);
    object.SetActive(false);
    return arrow;
}

// An arrow in the world, pointing down at what lies below `position`.
Ref<TutorialArrow> WorldArrow(GameObject& parent, Vec3 position, const ArrowLook& look) {
    // The position is local to the parent, so the arrow follows a parent that moves.
    GameObject& object = parent.AddChild("Tutorial Arrow");
    object.localPosition = position;
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.sprite = "tutor/arrow";
    sprite.size = look.size.xy();
    sprite.sortingOrder = 40;
    return SetUpArrow(object, look).Handle<TutorialArrow>();
}

// An arrow on a screen control, over its top edge; it pulses without the drop-in.
Ref<TutorialArrow> ScreenArrow(GameObject& control, const ArrowLook& look) {
    GameObject& object = control.AddChild("Tutorial Arrow");
    auto& rect = object.AddComponent<UIRect>();
    // Both anchors sit on the middle of the control's top edge, so the size does not stretch with
    // the control. With the default height of 90 the offset below is 49.5 upwards.
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.sizeDelta = look.uiSize.xy();
    rect.anchoredPosition = {0, look.uiSize.y * 0.55f};
    auto& image = object.AddComponent<UIImage>();
    image.sprite = "tutor/arrow";
    // The arrow lies over a control that must still receive the tap, so it takes no raycasts
    // itself.
    image.raycastTarget = false;
    image.preserveAspect = true;
    TutorialArrow& arrow = SetUpArrow(object, look);
    // This flag is not among the arrow's editor fields, so the data cannot set it and it is set
    // here. It makes Show and Hide leave localPosition alone.
    arrow._isNotMovePosition = true;
    return arrow.Handle<TutorialArrow>();
}

// The node serves only to report the failure. Fail must not return, since the pointer is
// dereferenced straight after it.
GameObject& FindOrFail(GameObject& from, const std::string& path, const DataNode& node) {
    GameObject* object = from.Find(path);
    if (!object) node.Fail("the path of an object in the scene (no \"" + path + "\")");
    return *object;
}

// Paths are looked up from `from`: the scene root for components of the scene, the single farm for
// those of a farm. The entries keep the order of the data.
std::vector<ActivateObjectsToStepTutor> ReadObjects(GameObject& from, const DataNode& list) {
    std::vector<ActivateObjectsToStepTutor> entries;
    for (size_t i = 0; i < list.Size(); ++i) {
        DataNode entry = list.At(i);
        ActivateObjectsToStepTutor record;
        record._stepTutor = entry["_stepTutor"].Int();
        DataNode paths = entry["_gameObjects"];
        for (size_t k = 0; k < paths.Size(); ++k)
            record._gameObjects.push_back(FindOrFail(from, paths.At(k).String(), paths.At(k)).Handle());
        entries.push_back(std::move(record));
    }
    return entries;
}

// A step component with its editor values and its object lists from `data`.
template <class Tutor>
Tutor& AddTutor(GameObject& holder, const DataNode& data) {
    return ReadEditorFields(holder.AddComponent<Tutor>(), data);
}

// The component goes on `holder` while its paths start at `root`, so it can switch objects that
// are not below its own. The list is filled separately because resolving a path needs a live
// object.
template <class Tutor>
Tutor& AddObjectsTutor(GameObject& holder, GameObject& root, const DataNode& data) {
    auto& tutor = AddTutor<Tutor>(holder, data);
    tutor._activateObjects = ReadObjects(root, data["_activateObjects"]);
    return tutor;
}

// Call this once per controller and before its spots are built: a second call would wrap the
// wrapper and add a second tutor, and a spot built earlier gets none.
void WrapSpotTemplate(CreatorFarmController& controller, const DataNode& data, const ArrowLook& look) {
    EditorValues<CreatorFarmTutorialDirector> values(data);
    Vec3 arrowAt = data.Vector("arrow", {-1.25f, 0.95f, 0});
    // The earlier build function is copied out before the member is replaced. Reading the member
    // from inside the new one would make it call itself without end.
    auto inner = controller._creatorFarm.build;
    controller._creatorFarm.build = [=](GameObject& spot) {
        // The original build runs first, because the CreatorFarm looked up below is expected to be
        // on the spot by then.
        inner(spot);
        auto& tutor = spot.AddComponent<CreatorFarmTutorialDirector>();
        values.ApplyTo(tutor);
        if (auto* creator = spot.GetComponent<CreatorFarm>()) tutor._creatorFarm = creator->Handle<CreatorFarm>();
        tutor._tutorialArrow = WorldArrow(spot, arrowAt, look);
    };
}

// Works as WrapSpotTemplate does, for a farm and the manager seat inside it. Values and offsets
// are read once here, while object paths wait until there is a farm to search.
void WrapFarmTemplate(FarmController& controller, const DataNode& farm, const DataNode& seat, const ArrowLook& look) {
    // The node is kept for the later path lookups. Sharing it lets copies of the builder use one
    // node.
    auto farmData = std::make_shared<DataNode>(farm);
    EditorValues<FarmTutorialDirector> farmValues(farm);
    Vec3 workerAt = farm.Vector("arrowWorker", {0, 1.3f, 0});
    Vec3 upgradeAt = farm.Vector("arrowUpgrade", {0, 0.75f, 0});
    EditorValues<ManagerTutorialController> seatValues(seat);
    Vec3 mainAt = seat.Vector("arrowMain", {0, 0.8f, 0});
    Vec3 effectAt = seat.Vector("arrowEffect", {0, 0.7f, 0});
    auto seatData = std::make_shared<DataNode>(seat);
    auto inner = controller.farm.build;
    controller.farm.build = [=](GameObject& object) {
        inner(object);
        auto& tutor = object.AddComponent<FarmTutorialDirector>();
        farmValues.ApplyTo(tutor);
        // Searching from this farm gives each farm handles to its own objects, not to those of a
        // neighbour.
        tutor._activateObjects = ReadObjects(object, (*farmData)["_activateObjects"]);
        // Past the tutorial every step of a farm's tutors is over and its
        // arrows could never show, so a mine of many farms does not carry
        // them (the tutors stay: the seat's hides its objects at the start).
        const TutorDirector* director = TutorDirector::Instance.Get();
        // Decided when a farm is built, not when the template is wrapped, so farms built before
        // and after the end of the tutorial can differ. Without a director the arrows are made.
        const bool arrows = !director || !director->IsCompleteTutor();
        // The offset is added to the drop point's local position: a point at (2, 0, 0) with the
        // default offset puts the arrow at (2, 1.3, 0). Without that point the offset counts from
        // the farm's origin.
        GameObject* drop = object.Find("Paddock Point");
        if (arrows) tutor._tutorialArrow = WorldArrow(object, (drop ? drop->localPosition : Vec3{}) + workerAt, look);
        if (GameObject* level = object.Find("Level"); level && arrows)
            tutor._tutorialArrowUpgrade = WorldArrow(*level, upgradeAt, look);
        GameObject* seatObject = object.Find("Manager");
        // A farm without a seat keeps the farm tutor set up above and gets no seat tutor.
        if (!seatObject) return;
        auto& manager = seatObject->AddComponent<ManagerTutorialController>();
        seatValues.ApplyTo(manager);
        // The seat's paths also start at the farm, not at the seat.
        manager._activateObjects = ReadObjects(object, (*seatData)["_activateObjects"]);
        if (!arrows) return;
        manager._tutorialArrowMain = WorldArrow(*seatObject, mainAt, look);
        if (GameObject* icon = seatObject->Find("Icon")) manager._tutorialArrowEffect = WorldArrow(*icon, effectAt, look);
    };
}

}  // namespace

void BuildTutorScene(Engine& engine, GameObject& root) {
    DataNode data = engine.resources().Load("tutor");
    // A missing "enabled" counts as false. Returning before the lookups means a scene without the
    // tutorial is not required to have the components below.
    if (!data.Bool("enabled", false)) return;
    ArrowLook look = ReadArrowLook(data["arrow"]);

    auto* ground = root.GetComponentInChildren<BackGroundController>();
    auto* spots = root.GetComponentInChildren<CreatorFarmController>();
    auto* farms = root.GetComponentInChildren<FarmController>();
    auto* barrier = root.GetComponentInChildren<GroundBarrier>();
    auto* storage = root.GetComponentInChildren<StorageController>();
    auto* upgrade = root.GetComponentInChildren<UIUpgrade>();
    auto* managers = root.GetComponentInChildren<UIManager>();
    auto* passive = root.GetComponentInChildren<UIPassiveFarm>();
    // Checked together before the first change to the scene, so a missing component stops the
    // build with nothing of the tutorial added.
    if (!ground || !spots || !farms || !barrier || !storage || !upgrade || !managers || !passive)
        throw StartError("The tutorial is built after the ground, farms, storage and panels");

    // Made first of the tutorial, so the step components find it when they start.
    GameObject& holder = engine.CreateObject("Tutor", &root);
    // The director's own fields are read from the top level of the data, the step components' from
    // the named sections.
    auto& director = ReadEditorFields(holder.AddComponent<TutorDirector>(), data);
    director._backGroundController = ground->Handle<BackGroundController>();

    auto& groundTutor = AddTutor<GroundTutorialController>(ground->gameObject(), data["ground"]);
    groundTutor._backGroundController = ground->Handle<BackGroundController>();

    // Wrapping affects only what is built from the templates afterwards, so both calls must come
    // before the first spot or farm is made.
    WrapSpotTemplate(*spots, data["creatorFarm"], look);
    WrapFarmTemplate(*farms, data["farm"], data["managerSeat"], look);

    AddTutor<GroundBarrierTutorDirector>(barrier->gameObject(), data["barrier"]);

    DataNode elevatorData = data["elevator"];
    GameObject& car = FindOrFail(root, "Elevator/Car", elevatorData);
    // The tutor sits on the car's parent, but its arrow hangs on the car and so travels with it.
    auto& elevator = AddObjectsTutor<ElevatorTutorDirector>(*car.parent(), root, elevatorData);
    elevator._elevator = car.Handle();
    elevator._tutorialArrow = WorldArrow(car, elevatorData.Vector("arrow", {0, 1, 0}), look);

    DataNode storageData = data["storage"];
    auto& storageTutor = AddObjectsTutor<StorageTutorDirector>(storage->gameObject(), root, storageData);
    GameObject& firstTransporterSpot = storage->gameObject();
    storageTutor._tutorialArrow = WorldArrow(firstTransporterSpot, storageData.Vector("arrow", {0, 1, 0}), look);

    DataNode upgradeData = data["upgradePanel"];
    auto& upgradeTutor = AddTutor<UIUpgradeTutorialDirector>(upgrade->gameObject(), upgradeData);
    // The path starts at the panel, so renaming or moving the button there needs the same change
    // here.
    upgradeTutor._tutorialArrow = ScreenArrow(FindOrFail(upgrade->gameObject(), "Panel/Body/Buy", upgradeData), look);

    DataNode managerData = data["managerPanel"];
    auto& managerTutor = AddTutor<UIManagerTutorialDirector>(managers->gameObject(), managerData);
    managerTutor._tutorialArrow = ScreenArrow(FindOrFail(managers->gameObject(), "Root/Panel/Hire", managerData), look);

    // These three control interface objects from the shared holder, so their paths start at the
    // scene root.
    AddObjectsTutor<UIWalletTutorialDirector>(holder, root, data["wallet"]);
    AddObjectsTutor<UIButtonBoostTutorialDirector>(holder, root, data["boostButton"]);
    AddObjectsTutor<UIButtonShopTutorialDirector>(holder, root, data["shopButton"]);

    AddTutor<UIPassiveFarmTutorDirector>(passive->gameObject(), data["passiveFarm"]);
}

}  // namespace slime
