/*
 * Assembles the storage's object tree and wires its components together through handles.
 * BuildStorageScene creates the fixed parts directly, but for the transporters it only gives the
 * controller a template. The look behind that template is read once from the data, and
 * BuildTransporter turns it into a body, heap, stream, cargo count and progress bar whenever the
 * template is run.
 */
#include "game/camera/tap_response.h"
#include "game/storage/storage_scene.h"

#include "engine/drawables.h"
#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "game/core/base/scene_parts.h"
#include "game/manager/abstract_manager.h"
#include "game/manager/manager_scene.h"
#include "game/storage/storage.h"
#include "game/storage/storage_character.h"
#include "game/storage/storage_character_rainbow.h"
#include "game/storage/storage_controller.h"
#include "game/storage/storage_level.h"

namespace slime {

namespace {

// What every transporter is made of, read once at the start: the look the
// builder draws, and the two components' editor values.
struct TransporterLook {
    Vec3 size{0.7f, 0.55f, 0};
    Vec3 colliderSize{0.7f, 0.3f, 0};
    Color color = Color::Rgb(230, 160, 60);
    Vec3 heapSize{0.5f, 0.3f, 0};
    Vec3 streamSize{0.2f, 0.6f, 0};
    Vec3 cargoPosition{-0.5f, 0.5f, 0};  // the left end of the count; odd lanes shift it right
    Vec3 progressPosition{0, 0.72f, 0};
    int order = 20;
    EditorValues<StorageCharacter> character;
    EditorValues<StorageCharacterRainbow> stream;
};

// The data can change only the body's size, collider and colour, besides the two components'
// editor values. Heap, stream, cargo and progress bar keep the measures given in the struct.
TransporterLook ReadTransporterLook(const DataNode& node) {
    TransporterLook look;
    look.size = node.Vector("size", look.size);
    look.colliderSize = node.Vector("colliderSize", look.colliderSize);
    look.color = node.Colour("color", look.color);
    look.character = EditorValues<StorageCharacter>(node);
    // The stream's values sit in a node of their own; without it the default-constructed editor
    // values are applied.
    if (node.Has("stream")) look.stream = EditorValues<StorageCharacterRainbow>(node["stream"]);
    return look;
}

void BuildTransporter(GameObject& o, const TransporterLook& look) {
    auto& character = o.AddComponent<StorageCharacter>();
    o.AddComponent<Collider>().size = look.colliderSize.xy();
    o.AddComponent<TapResponse>();
    // The editor values have to be in place before the heap is built, because its starting
    // position and scale are taken from the character's filling minimums below.
    look.character.ApplyTo(character);
    character._animatorWorker = o.AddComponent<Animator>().Handle<Animator>();

    GameObject& visual = o.AddChild("Visual");
    AddSprite(visual, "storage/transporter", look.size, look.order, look.color);
    character._transformVisual = visual.Handle();

    GameObject& heap = o.AddChild("Heap");
    heap.localPosition = {0, character._fillingMinYPosition, 0};
    heap.localScale = {1, character._fillingMinYScale, 1};
    // Heap and stream take the two orders after the body's, 21 and 22 with the default of 20, so a
    // changed body order carries them along.
    AddSprite(heap, "storage/heap", look.heapSize, look.order + 1, Color::Rgb(120, 230, 110));
    character._transformRaidown = heap.Handle();

    GameObject& streamObject = o.AddChild("Stream");
    AddSprite(streamObject, "storage/stream", look.streamSize, look.order + 2, Color::Rgb(140, 240, 160, 0.85f));
    auto& stream = streamObject.AddComponent<StorageCharacterRainbow>();
    look.stream.ApplyTo(stream);
    // The stream starts switched off; the character gets a handle to its component, through which
    // it can still be reached.
    streamObject.SetActive(false);
    character._storageCharacterRainbow = stream.Handle<StorageCharacterRainbow>();

    GameObject& cargo = o.AddChild("Cargo");
    cargo.localPosition = look.cargoPosition;
    TextLabel& cargoLabel = AddLabel(cargo, "0", 0.22f, 30);
    cargoLabel.align = TextLabel::Align::Left;
    cargoLabel.maxWidth = 0.5f;
    AddCountIcon(cargo, "slime", 0.22f, 30);
    character._textCount = cargoLabel.Handle<TextLabel>();

    GameObject& back = o.AddChild("Progress");
    back.localPosition = look.progressPosition;
    Vec3 barSize{0.6f, 0.1f, 0};
    AddSprite(back, "ui/bar_back", barSize, 31, Color::Rgb(40, 30, 50));
    GameObject& fill = back.AddChild("Fill");
    // The fill is an empty pivot on the left edge of the back, and the bar hangs half a width to
    // its right, so scaling the pivot in x grows the bar from the left. With a width of 0.6 the
    // pivot stands at -0.3: at scale 0.5 the bar's centre falls at -0.15, at scale 1 at 0. It
    // starts at scale 0, which is empty.
    fill.localPosition = {-barSize.x / 2, 0, 0};
    fill.localScale = {0, 1, 1};
    GameObject& bar = fill.AddChild("Bar");
    bar.localPosition = {barSize.x / 2, 0, 0};
    AddSprite(bar, "ui/bar_fill", {barSize.x * 0.94f, barSize.y * 0.7f, 0}, 32, Color::Rgb(120, 230, 110));
    back.SetActive(false);
    character._bgProgress = back.Handle();
    character._fillingIndicator = fill.Handle();
}

}  // namespace

void BuildStorageScene(Engine& engine, GameObject& root) {
    DataNode data = engine.resources().Load("storage");
    // The transporters walk in this object's space; it stands at the world origin.
    GameObject& object = engine.CreateObject("Storage", &root);
    auto& controller = object.AddComponent<StorageController>();

    DataNode building = data["building"];
    GameObject& buildingObject = object.AddChild("Building");
    buildingObject.localPosition = building.Vector("position", {1.75f, 1.2f, 0});
    AddSprite(buildingObject, "storage/building", building.Vector("size", {1.9f, 2.4f, 0}), 1,
              building.Colour("color", Color::Rgb(110, 130, 170)));
    buildingObject.AddComponent<storage::Storage>();

    LevelSign sign = AddLevelSign(object, data["level"], "storage/level", {1.0f, 2.15f, 0});
    sign.object.AddComponent<StorageLevel>()._textLevel = sign.label.Handle<TextLabel>();

    DataNode points = data["points"];
    GameObject& pointElevator = object.AddChild("Point Elevator");
    pointElevator.localPosition = points.Vector("elevator", {-1.25f, 0.35f, 0});
    GameObject& pointStorage = object.AddChild("Point Storage");
    pointStorage.localPosition = points.Vector("storage", {0.95f, 0.35f, 0});
    controller._pointElevator = pointElevator.Handle();
    controller._pointStorage = pointStorage.Handle();

    // The lane and round settings come from the top level of the storage data, not from the
    // transporter's node.
    ReadEditorFields(controller, data);
    TransporterLook look = ReadTransporterLook(data["transporter"]);
    // The look is captured by value because the builder can run after this function has returned,
    // when a reference to the local would dangle.
    controller._storageCharacter = {"Transporter", [look](GameObject& o) { BuildTransporter(o, look); }};

    std::shared_ptr<const ManagerSeatLook> seatLook = ReadManagerSeatLook(engine);
    controller._managerSeat = BuildStorageManagerSeat(object, *seatLook).Handle<AbstractManager>();
}

}  // namespace slime
