/*
 * Reads how manager seats look from the "manager" data asset and builds them, along with the
 * director and its time controller. ReadManagerSeatLook turns the asset into one constant
 * ManagerSeatLook, and the farm, elevator and storage builders pass it with their own place to the
 * shared BuildSeat. A seat is a small tree: placeholder and figure spot, boost glow, and the icon
 * with its countdown. The components are linked by handles while the tree is built, so the order
 * of steps inside BuildSeat matters.
 */
#include "game/manager/manager_scene.h"

#include <string>
#include <vector>

#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "game/manager/elevator_manager.h"
#include "game/manager/farm_manager.h"
#include "game/manager/manager_boost_effect.h"
#include "game/manager/manager_config.h"
#include "game/manager/manager_director.h"
#include "game/manager/manager_icon_indicator.h"
#include "game/manager/manager_time_controller.h"
#include "game/manager/manager_visual_controller.h"
#include "game/manager/storage_manager.h"
#include "game/core/base/scene_parts.h"

namespace slime {

// The initial values here are the defaults: ReadManagerSeatLook passes each as the fallback for
// its own key, so a key left out of the asset keeps the value written here.
struct ManagerSeatLook {
    std::shared_ptr<const ManagerConfig> config;
    Vec3 size{0.5f, 0.62f, 0}, collider{0.44f, 0.56f, 0};
    EditorValues<ManagerVisualController> visual;  // the placeholder's sprite and colour
    // With the defaults the layers of a seat stack as stand 2, glow 3, placeholder and figure spot
    // 4, icon background 14, effect 15, countdown 16. The stand, effect and countdown are offsets
    // from these orders and follow when the asset changes them.
    int order = 4;
    Vec3 iconPosition{0.42f, 0.3f, 0}, iconSize{0.36f, 0.36f, 0}, iconCollider{0.36f, 0.36f, 0};
    EditorValues<ManagerIconIndicator> icon;  // the background's sprites and places
    Vec3 effectSize{0.24f, 0.24f, 0};
    Vec3 timerPosition{0, 0.3f, 0};
    float timerFontSize = 0.17f;
    int iconOrder = 14;
    Vec3 boostSize{0.9f, 0.9f, 0};
    std::string boostSprite = "manager/boost_glow";
    int boostOrder = 3;
    std::shared_ptr<const std::vector<EffectToTypeManager>> boostGrades;
    // The part that differs between farm, elevator and storage; the rest of the look is common to
    // them.
    struct Place {
        Vec3 position;
        bool hasStand = false;
        std::string standSprite;
        Vec3 standSize, standPosition;
    } farm, elevator, storage;
};

namespace {
// Reads a size and refuses it unless width and height are both above zero; z isn't checked.
// Written as a negated test so that a NaN is refused as well, since it fails every comparison. For
// example [0.5, 0] is refused.
Vec3 Positive(const DataNode& node, const char* key, Vec3 fallback) {
    Vec3 v = node.Vector(key, fallback);
    if (!(v.x > 0 && v.y > 0)) node[key].Fail("a positive size [w, h]");
    return v;
}

ManagerSeatLook::Place ReadPlace(const DataNode& node, Vec3 fallback) {
    ManagerSeatLook::Place place;
    place.position = node.Vector("position", fallback);
    // The stand is optional: without the key hasStand stays false and BuildSeat makes none. An
    // empty stand entry still gives one, with the default sprite, size and offset.
    if (node.Has("stand")) {
        DataNode stand = node["stand"];
        place.hasStand = true;
        place.standSprite = stand.String("sprite", "manager/stand");
        place.standSize = Positive(stand, "size", {0.62f, 0.3f, 0});
        place.standPosition = stand.Vector("position", {0, -0.42f, 0});
    }
    return place;
}
}  // namespace

// Reads the whole look in one go, so a wrong value shows up at the build of the scene and not when
// a seat is made. The result is constant and can be shared between seats.
std::shared_ptr<const ManagerSeatLook> ReadManagerSeatLook(Engine& engine) {
    DataNode data = engine.resources().Load("manager");
    auto look = std::make_shared<ManagerSeatLook>();
    look->config = ManagerConfig::Load(engine.resources());
    DataNode seat = data["seat"];
    look->size = Positive(seat, "size", look->size);
    look->collider = Positive(seat, "collider", look->collider);
    // Kept as a set of values, because no component exists yet; BuildSeat applies them to each
    // seat's own component.
    look->visual = EditorValues<ManagerVisualController>(seat);
    look->order = seat.Int("sortingOrder", look->order);
    DataNode icon = seat["icon"];
    look->iconPosition = icon.Vector("position", look->iconPosition);
    look->iconSize = Positive(icon, "size", look->iconSize);
    look->iconCollider = Positive(icon, "collider", look->iconCollider);
    look->icon = EditorValues<ManagerIconIndicator>(icon);
    look->effectSize = Positive(icon, "effectSize", look->effectSize);
    look->timerPosition = icon.Vector("timerPosition", look->timerPosition);
    look->timerFontSize = icon.Float("timerFontSize", look->timerFontSize);
    if (!(look->timerFontSize > 0)) icon["timerFontSize"].Fail("a positive number");
    look->iconOrder = icon.Int("sortingOrder", look->iconOrder);
    DataNode boost = seat["boost"];
    look->boostSize = Positive(boost, "size", look->boostSize);
    look->boostSprite = boost.String("sprite", look->boostSprite);
    look->boostOrder = boost.Int("sortingOrder", look->boostOrder);
    DataNode grades = boost["grades"];
    std::vector<EffectToTypeManager> boostGrades;
    // Entries keep the asset's order, and a grade named twice gives two entries. An unknown grade
    // name is refused; a missing colour keeps the entry's default.
    for (size_t i = 0; i < grades.Size(); ++i) {
        DataNode e = grades.At(i);
        EffectToTypeManager entry;
        if (!GradeFromName(e["_typeContainerManager"].String(), entry._typeContainerManager))
            e["_typeContainerManager"].Fail("a grade: Junior, Senior, Executive or Super");
        entry._nameTriggerEventToAnimator = e["_nameTriggerEventToAnimator"].String();
        entry._color = e.Colour("_color", entry._color);
        boostGrades.push_back(entry);
    }
    // One constant list is shared by the boost effects of all seats instead of a copy in each.
    look->boostGrades = std::make_shared<const std::vector<EffectToTypeManager>>(std::move(boostGrades));
    look->farm = ReadPlace(data["farm"], {-0.42f, 0.18f, 0});
    look->elevator = ReadPlace(data["elevator"], {1.05f, 0.92f, 0});
    look->storage = ReadPlace(data["storage"], {0.3f, 0.92f, 0});
    return look;
}

void BuildManagerScene(Engine& engine, GameObject& root) {
    // The durations are needed at the first hire; a broken asset stops the start now.
    RandomTimeToTypeManagerConfig::Load(engine.resources());
    GameObject& object = engine.CreateObject("Managers", &root);
    auto& director = object.AddComponent<ManagerDirector>();
    auto& timer = object.AddComponent<ManagerTimeController>();
    // The two components need each other: the controller announces its steps through the
    // director's event and finds records through it. Both have to exist before either handle can
    // be set.
    director._managerTimeController = timer.Handle<ManagerTimeController>();
    timer._managerDirector = director.Handle<ManagerDirector>();
}

namespace {
// The seats differ only in the component type Seat and the place; everything else is the same for
// the three. Returns the seat with its three part handles set.
template <class Seat>
Seat& BuildSeat(GameObject& parent, const ManagerSeatLook& look, const ManagerSeatLook::Place& place) {
    if (place.hasStand) {
        GameObject& stand = parent.AddChild("Manager Stand");
        // The stand is a sibling of the seat, not its child, so the seat's position is added by
        // hand. A farm's defaults give (-0.42, 0.18) + (0, -0.42) = (-0.42, -0.24).
        stand.localPosition = place.position + place.standPosition;
        AddSprite(stand, place.standSprite, place.standSize, look.order - 2, Color::White());
    }
    GameObject& object = parent.AddChild("Manager");
    object.localPosition = place.position;
    auto& seat = object.AddComponent<Seat>();
    object.AddComponent<Collider>().size = look.collider.xy();

    // The empty seat's placeholder, and the spot the figure takes.
    auto& visual = object.AddComponent<ManagerVisualController>();
    // Has to come before the placeholder is made, which takes its sprite and colour from these
    // fields.
    look.visual.ApplyTo(visual);
    visual.SetManagerConfig(look.config);
    GameObject& placeholder = object.AddChild("Placeholder");
    visual._spriteRenderer = AddSprite(placeholder, visual._placeholderSprite, look.size, look.order, visual._colorDisable)
                                 .Handle<SpriteRenderer>();
    visual._figureSize = look.size.xy();
    GameObject& spot = object.AddChild("Figure Spot");
    // Only the renderer is switched off; the object stays active and gives the figure its place.
    AddSprite(spot, "", look.size, look.order, Color::White()).SetEnabled(false);
    visual._meshRenderer = spot.Handle();

    // The boost glow behind the figure.
    GameObject& boostObject = object.AddChild("Boost");
    auto& boost = boostObject.AddComponent<ManagerBoostEffect>();
    boost._animatorEffect = boostObject.AddComponent<Animator>().Handle<Animator>();
    GameObject& glow = boostObject.AddChild("Glow");
    boost._glow = AddSprite(glow, look.boostSprite, look.boostSize, look.boostOrder, Color::White()).Handle<SpriteRenderer>();
    boost._objectAnimation = glow.Handle();
    boost._effectToTypeManagers = look.boostGrades;
    // Only the glow is hidden. The effect component and its animator sit on the parent, which
    // stays active.
    glow.SetActive(false);

    // The boost icon above.
    GameObject& iconObject = object.AddChild("Icon");
    iconObject.localPosition = look.iconPosition;
    auto& icon = iconObject.AddComponent<ManagerIconIndicator>();
    // Applied before the background is made, because its place and sprite are read from the icon's
    // fields.
    look.icon.ApplyTo(icon);
    icon.SetManagerConfig(look.config);
    iconObject.AddComponent<Collider>().size = look.iconCollider.xy();
    GameObject& background = iconObject.AddChild("Background");
    background.localPosition = icon._localPositionNotActivate;
    icon._bgIcon = AddSprite(background, icon._spriteNotActiveBgIcon, look.iconSize, look.iconOrder, Color::White())
                       .Handle<SpriteRenderer>();
    // The effect picture is a child of the background and moves with it between the idle and
    // running places. The countdown below hangs on the icon object, so it stays where it is.
    GameObject& effect = background.AddChild("Effect");
    icon._spriteIconEffect = AddSprite(effect, "", look.effectSize, look.iconOrder + 1, Color::White()).Handle<SpriteRenderer>();
    GameObject& timerObject = iconObject.AddChild("Timer");
    timerObject.localPosition = look.timerPosition;
    icon._textTimer = AddLabel(timerObject, "", look.timerFontSize, look.iconOrder + 2).Handle<TextLabel>();
    // Hidden separately from the icon object, so showing the icon doesn't bring up the countdown
    // with it.
    timerObject.SetActive(false);
    iconObject.SetActive(false);

    // The seat component was added before its parts existed, so these handles are set only now,
    // with the tree complete.
    seat._managerIconIndicator = icon.Handle<ManagerIconIndicator>();
    seat._managerBoostEffect = boost.Handle<ManagerBoostEffect>();
    seat._managerVisualController = visual.Handle<ManagerVisualController>();
    return seat;
}
}  // namespace

FarmManager& BuildFarmManagerSeat(GameObject& farm, const ManagerSeatLook& look) {
    return BuildSeat<FarmManager>(farm, look, look.farm);
}

AbstractManager& BuildElevatorManagerSeat(GameObject& elevator, const ManagerSeatLook& look) {
    return BuildSeat<ElevatorManager>(elevator, look, look.elevator);
}

AbstractManager& BuildStorageManagerSeat(GameObject& storage, const ManagerSeatLook& look) {
    return BuildSeat<StorageManager>(storage, look, look.storage);
}

}  // namespace slime
