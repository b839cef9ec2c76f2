/*
 * Assembles the elevator's object tree from its data and wires the parts into the controller and
 * the car through handles. The controller is made first so that each later section can fill in its
 * fields. The car's own fields are read before its pile is built, because the pile's starting
 * place and scale come from them. For compartments only two templates are stored here, which
 * ElevatorController::CalculateCompartments instantiates as the farm count grows.
 */
#include "game/camera/tap_response.h"
#include "game/elevator/elevator_scene.h"

#include "engine/drawables.h"
#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "game/core/base/scene_parts.h"
#include "game/elevator/compartment.h"
#include "game/elevator/elevator.h"
#include "game/elevator/elevator_controller.h"
#include "game/elevator/elevator_level.h"
#include "game/manager/abstract_manager.h"
#include "game/manager/manager_scene.h"

namespace slime {

namespace {

// A bar that fills from its left end: the fill's pivot sits on that end, so
// its x scale is the progress.
GameObject& AddProgressBar(GameObject& parent, Vec3 position, Vec3 size, int order) {
    GameObject& back = parent.AddChild("Progress");
    back.localPosition = position;
    AddSprite(back, "ui/bar_back", size, order, Color::Rgb(40, 30, 50));
    GameObject& fill = back.AddChild("Fill");
    // Fill is the left pivot and Bar is pushed back by half the width. For a width of 0.8, Fill
    // sits at -0.4 and Bar at 0.4 inside it: at x scale 1 the bar is centred on its back, at 0.5
    // its centre is at -0.2 and it is half as wide.
    fill.localPosition = {-size.x / 2, 0, 0};
    // An x scale of 0 is an empty bar; y stays at 1 so that only the length changes.
    fill.localScale = {0, 1, 1};
    GameObject& bar = fill.AddChild("Bar");
    bar.localPosition = {size.x / 2, 0, 0};
    AddSprite(bar, "ui/bar_fill", {size.x * 0.94f, size.y * 0.7f, 0}, order + 1, Color::Rgb(120, 230, 110));
    // The whole bar starts switched off at its root. The fill is returned because its scale is the
    // progress, and the caller reaches the root through parent().
    back.SetActive(false);
    return fill;
}

// Shared by both shaft templates, so that the end piece takes the same color as the compartments.
struct CompartmentLook {
    Vec3 size{1.0f, 1.5f, 0};
    Vec3 numberPosition{-0.3f, -0.58f, 0};  // low in the compartment: the loading car's labels stay clear
    Color color = Color::Rgb(92, 74, 64);
    Vec3 endSize{1.0f, 0.3f, 0};
    Vec3 endOffset{0, 0.6f, 0};
};

}  // namespace

GameObject& BuildElevatorScene(Engine& engine, GameObject& root) {
    DataNode data = engine.resources().Load("elevator");

    GameObject& object = engine.CreateObject("Elevator", &root);
    object.localPosition = data.Vector("position", {-2.0f, 0, 0});
    auto& controller = object.AddComponent<ElevatorController>();
    // The controller lists only _distanceCompartment in its EditorFields; its other scene fields
    // are wired by hand below.
    ReadEditorFields(controller, data);

    // The house, with the count of what waits for the transporters.
    DataNode house = data["house"];
    GameObject& houseObject = object.AddChild("House");
    houseObject.localPosition = house.Vector("position", {0, 1.2f, 0});
    AddSprite(houseObject, "elevator/house", house.Vector("size", {1.4f, 2.4f, 0}), 1,
              house.Colour("color", Color::Rgb(150, 110, 80)));
    controller._animatorHouseElevator = houseObject.AddComponent<Animator>().Handle<Animator>();
    GameObject& houseCount = houseObject.AddChild("Count");
    // Above the wheel, clear of the level sign: a crate, then the count.
    houseCount.localPosition = house.Vector("countPosition", {-0.3f, 1.55f, 0});
    TextLabel& houseLabel = AddLabel(houseCount, "0", 0.26f, 12);
    houseLabel.align = TextLabel::Align::Left;
    houseLabel.maxWidth = house.Float("countWidth", 1.0f);
    AddCountIcon(houseCount, "ui/crate", 0.3f, 12);
    controller._textCount = houseLabel.Handle<TextLabel>();

    // The level sign.
    LevelSign sign = AddLevelSign(object, data["level"], "elevator/level", {0.55f, 2.15f, 0});
    sign.object.AddComponent<ElevatorLevel>()._textCountLevel = sign.label.Handle<TextLabel>();

    // The shaft: compartments are laid out below its origin, one step per farm.
    DataNode shaft = data["shaft"];
    GameObject& shaftObject = object.AddChild("Shaft");
    shaftObject.localPosition = shaft.Vector("position", {0, 0.55f, 0});
    // If this were left empty, the compartments would hang from the controller's own object and
    // lose the shaft's offset.
    controller._parentCompartment = shaftObject.Handle();
    CompartmentLook look;
    look.size = shaft.Vector("compartmentSize", look.size);
    look.numberPosition = shaft.Vector("numberPosition", look.numberPosition);
    look.color = shaft.Colour("color", look.color);
    look.endSize = shaft.Vector("endSize", look.endSize);
    look.endOffset = shaft.Vector("endOffset", look.endOffset);
    // The look is captured by value because the template is used long after this function's locals
    // are gone. The builder adds the Compartment itself, with its number label wired; the one
    // CalculateCompartments adds as a fallback would have no label.
    controller._compartment = {"Compartment", [look](GameObject& o) {
                                   AddSprite(o, "elevator/compartment", look.size, 0, look.color);
                                   auto& compartment = o.AddComponent<Compartment>();
                                   GameObject& number = o.AddChild("Number");
                                   number.localPosition = look.numberPosition;
                                   TextLabel& label = AddLabel(number, "", 0.2f, 11);
                                   label.maxWidth = 0.36f;
                                   compartment._textIndexFarm = label.Handle<TextLabel>();
                               }};
    controller._compartmentLast = {"Shaft End", [look](GameObject& o) {
                                       o.AddComponent<CompartmentLast>();
                                       GameObject& piece = o.AddChild("Piece");
                                       // Lifts the art out of its slot, which lies one step below
                                       // the last compartment. With the default step of -0.903 and
                                       // offset of 0.6, the piece is centred 0.303 below that
                                       // compartment's origin.
                                       piece.localPosition = look.endOffset;
                                       AddSprite(piece, "elevator/shaft_end", look.endSize, 0, look.color);
                                   }};

    // The parking stop at the house, and the car.
    DataNode car = data["car"];
    // A sibling of the car, not its child: the parking stop has to stay in place while the car
    // travels. The car starts exactly on it.
    GameObject& park = object.AddChild("Park");
    park.localPosition = car.Vector("park", {0, 0.55f, 0});
    GameObject& carObject = object.AddChild("Car");
    carObject.localPosition = park.localPosition;
    Vec3 carSize = car.Vector("size", {0.9f, 1.0f, 0});
    AddSprite(carObject, "elevator/car", carSize, 5, car.Colour("color", Color::Rgb(200, 200, 210)));
    // The tap area takes the sprite's size, so a change of size in the data keeps the two
    // together.
    carObject.AddComponent<Collider>().size = carSize.xy();
    carObject.AddComponent<TapResponse>().guarded = false;  // the car takes every tap
    auto& elevator = carObject.AddComponent<Elevator>();
    elevator._startPositionElevator = park.Handle();
    // Must come before the pile, which reads _fillingMinYPosition and _fillingMinYScale; read
    // later, the pile would start from the built-in values while the car used the loaded ones.
    ReadEditorFields(elevator, car);

    GameObject& pile = carObject.AddChild("Pile");
    pile.localPosition = {0, elevator._fillingMinYPosition, 0};
    pile.localScale = {1, elevator._fillingMinYScale, 1};
    AddSprite(pile, "elevator/pile", car.Vector("pileSize", {0.7f, 0.4f, 0}), 6, Color::Rgb(120, 230, 110));
    elevator._filling = pile.Handle();

    GameObject& operatorObject = carObject.AddChild("Operator");
    operatorObject.localPosition = car.Vector("operatorPosition", {0.25f, 0.05f, 0});
    AddSprite(operatorObject, "elevator/operator", {0.3f, 0.5f, 0}, 7, Color::White());
    elevator._animatorElevatorOperator = operatorObject.AddComponent<Animator>().Handle<Animator>();

    GameObject& cargo = carObject.AddChild("Cargo");
    // On the car itself, with a slime for what it carries.
    cargo.localPosition = car.Vector("cargoPosition", {-0.1f, 0.22f, 0});
    TextLabel& cargoLabel = AddLabel(cargo, "0", 0.22f, 12);
    cargoLabel.align = TextLabel::Align::Left;
    cargoLabel.maxWidth = 0.52f;
    AddCountIcon(cargo, "slime", 0.24f, 12);
    elevator._textCountElevatorCargo = cargoLabel.Handle<TextLabel>();

    GameObject& fill = AddProgressBar(carObject, car.Vector("progressPosition", {0, 0.6f, 0}), {0.8f, 0.12f, 0}, 13);
    // The car needs both ends of the bar: the fill to scale as loading goes on, and the root to
    // show or hide it. The parent is there in every case, since AddProgressBar makes the fill a
    // child of the root.
    elevator._fillingIndicator = fill.Handle();
    elevator._bgProgress = fill.parent()->Handle();

    // The controller's OnCreate reaches the car only through this handle, so it must be set before
    // OnCreate runs; otherwise the car would get neither its controller nor its record there.
    controller._elevator = elevator.Handle<Elevator>();

    std::shared_ptr<const ManagerSeatLook> seatLook = ReadManagerSeatLook(engine);
    controller._managerSeat = BuildElevatorManagerSeat(object, *seatLook).Handle<AbstractManager>();
    return object;
}

}  // namespace slime
