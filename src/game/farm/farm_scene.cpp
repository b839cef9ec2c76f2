/*
 * Turns the "farm" data into the templates from which mine shafts and their workers are cloned.
 * The Read functions lay the data over the defaults written in the structs, and the result is kept
 * once, constant and shared by the templates. BuildFarm then assembles one shaft's object tree and
 * joins its components by handles, while BuildWorker does the same for a worker when the shaft's
 * controller asks for one. No farm is made here: FarmController clones its template once per
 * record after the scene starts. Values that cannot be used, such as a kind without sprites, stop
 * the reading before a template exists.
 */
#include "game/camera/tap_response.h"
#include "game/farm/farm_scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/drawables.h"
#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "game/farm/farm.h"
#include "game/farm/farm_animation_slime_to_paddock.h"
#include "game/farm/farm_animation_slime_to_portal.h"
#include "game/farm/farm_character_attack_slime.h"
#include "game/farm/farm_character.h"
#include "game/farm/farm_character_controller.h"
#include "game/farm/farm_character_particle_controller.h"
#include "game/farm/farm_controller.h"
#include "game/farm/farm_level.h"
#include "game/farm/farm_select_type.h"
#include "game/farm/farm_slime_to_character.h"
#include "game/manager/farm_manager.h"
#include "game/manager/manager_scene.h"

namespace slime {

namespace {

// The names Portal_1 to Portal_9 stand for the TypeFarm values 0 to 8. The cast in ReadTypeFarm
// and the table of seen kinds depend on that range, so a new kind needs this number, the enum and
// the error text changed together.
constexpr int kFarmKinds = 9;

// One sprite's look and its place in the parent's space. The values set in an initializer are the
// defaults that ReadBox leaves standing.
struct Box {
    Vec3 position;
    Vec2 size{1, 1};
    std::string sprite;
    Color color = Color::White();
    int sortingOrder = 0;
};

struct WorkerData {
    EditorValues<FarmCharacter> character;
    Box figure{{}, {0.45f, 0.6f}, "farm/worker", Color::Rgb(240, 216, 168), 5};
    Vec2 collider{0.45f, 0.7f};
    Box progressBack{{0, 0.5f, 0}, {0.6f, 0.1f}, "ui/bar_back", Color::Rgb(40, 30, 30), 6};
    // Placed in the space of the bar's back, whose child it becomes. Its width is also given to
    // the character as _progressWidth, so the two cannot drift apart.
    Box progressFill{{}, {0.6f, 0.1f}, "ui/bar_fill", Color::Rgb(120, 230, 90), 7};
    Vec3 particlesPosition{0.25f, 0.1f, 0};
    Color particlesColor = Color::Rgb(200, 255, 144);
    int particlesCount = 8;
    float particlesDuration = 0.4f;
};

// The little slimes: those flying between portal and bag (points in the
// worker's space), those hopping in the paddock and those jumping at the
// portal (in the paddock's and the portal's space).
struct SlimeData {
    Vec2 flyingSize{0.2f, 0.175f};
    int flyingSortingOrder = 6;
    EditorValues<FarmCharacterAttackSlime> attack;
    std::vector<Vec3> portalSide{{0.45f, 0.15f, 0}, {0.55f, 0.4f, 0}, {0.4f, 0.55f, 0}, {0.6f, -0.05f, 0}};
    Vec3 bag{-0.14f, 0.02f, 0};
    Vec2 size{0.24f, 0.21f};
    // One above the default -5 of the portal and the paddock, so the slimes are drawn over them.
    int sortingOrder = -4;
    std::vector<Vec3> paddockSlimes{{-0.22f, -0.02f, 0}, {0.05f, -0.08f, 0}, {0.25f, 0.0f, 0}};
    std::vector<Vec3> paddockSpots{{-0.25f, -0.06f, 0}, {-0.05f, 0.02f, 0}, {0.15f, -0.1f, 0}, {0.27f, 0.0f, 0}};
    EditorValues<FarmAnimationSlimeToPaddock> paddock;
    std::vector<Vec3> portalSlimes{{-0.3f, -0.42f, 0}, {0.02f, -0.46f, 0}, {0.32f, -0.42f, 0}};
    EditorValues<FarmAnimationSlimeToPortal> portal;
};

// A list in the data replaces the fallback as a whole; the two are not merged. Two points in the
// data give two points even if the fallback has four, and an empty list gives none.
std::vector<Vec3> Points(const DataNode& node, const char* key, std::vector<Vec3> fallback) {
    if (!node.Has(key)) return fallback;
    DataNode list = node[key];
    std::vector<Vec3> points;
    for (size_t i = 0; i < list.Size(); ++i) points.push_back(list.At(i).Vector());
    return points;
}

// The sizes and sorting orders are not read, so they stay as the struct sets them. The three sets
// of editor values share one node with the point lists, which means their field names must not
// clash.
SlimeData ReadSlimes(const DataNode& data) {
    SlimeData s;
    if (!data.Has("slimes")) return s;
    DataNode node = data["slimes"];
    s.attack = EditorValues<FarmCharacterAttackSlime>(node);
    s.portalSide = Points(node, "portalSide", s.portalSide);
    s.bag = node.Vector("bag", s.bag);
    s.paddockSlimes = Points(node, "paddockSlimes", s.paddockSlimes);
    s.paddockSpots = Points(node, "paddockSpots", s.paddockSpots);
    s.portalSlimes = Points(node, "portalSlimes", s.portalSlimes);
    s.paddock = EditorValues<FarmAnimationSlimeToPaddock>(node);
    s.portal = EditorValues<FarmAnimationSlimeToPortal>(node);
    return s;
}

struct FarmData {
    Vec3 pointFarm{0.05f, -0.3f, 0};
    Vec3 pointElevation{-2.1f, -0.3f, 0};
    // Workers appear here, shifted by the stand step. With the default step of 0.25 and 5 slots
    // the third worker stands at x = -2.1 + 2 * 0.25 = -1.6, and the sixth is back at -2.1.
    EditorValues<FarmCharacterController> characters;  // the stand places
    Box portal{{0.75f, 0.05f, 0}, {0.9f, 1.1f}, "farm/portal_1", Color::Rgb(170, 120, 230), -5};
    Box paddock{{-2.65f, -0.35f, 0}, {0.85f, 0.55f}, "farm/paddock", Color::Rgb(150, 110, 70), -5};
    Vec3 stockPosition{-2.85f, 0.3f, 0};  // the left end of the stock's room, just clear of the shaft
    // The room runs from x = -2.85 to -1.7, while the sign's left edge lies at -1.1 - 0.55 / 2 =
    // -1.375. Moving or widening either one has to keep that gap.
    float stockWidth = 1.15f;             // up to the level sign
    float stockFontSize = 0.26f;
    Box level{{-1.1f, 0.45f, 0}, {0.55f, 0.4f}, "farm/level", Color::Rgb(230, 200, 90), 4};
    Vec2 levelCollider{0.6f, 0.45f};
    float levelFontSize = 0.24f;
    // One constant table for the whole column: each shaft copies the pointer, not the rows.
    std::shared_ptr<const std::vector<TypeToSprite>> typeToSprites;
    WorkerData worker;
    SlimeData slimes;
};

// The data is read as a three-part vector and its z is dropped.
Vec2 Size(const DataNode& node, const char* key, Vec2 fallback) {
    Vec3 v = node.Vector(key, {fallback.x, fallback.y, 0});
    return {v.x, v.y};
}

// Works field by field on a box that already holds its defaults: data that gives only a size keeps
// the sprite, color, place and order. Without the key the box is left untouched.
void ReadBox(const DataNode& parent, const char* key, Box& box) {
    if (!parent.Has(key)) return;
    DataNode node = parent[key];
    box.position = node.Vector("position", box.position);
    box.size = Size(node, "size", box.size);
    box.sprite = node.String("sprite", box.sprite);
    if (node.Has("color")) box.color = node["color"].Colour();
    box.sortingOrder = node.Int("sortingOrder", box.sortingOrder);
}

// The names count from one and the enum from zero, so Portal_3 becomes value 2. The match is
// exact: Portal_03 is refused.
TypeFarm ReadTypeFarm(const DataNode& node) {
    std::string name = node.String();
    for (int i = 0; i < kFarmKinds; ++i)
        if (name == "Portal_" + std::to_string(i + 1)) return static_cast<TypeFarm>(i);
    // Fail does not return, which is why no value follows it.
    node.Fail("expected a farm kind, Portal_1 to Portal_9");
}

std::vector<TypeToSprite> ReadTypeToSprites(const DataNode& list) {
    std::vector<TypeToSprite> rows;
    std::array<bool, kFarmKinds> seen{};
    for (size_t i = 0; i < list.Size(); ++i) {
        DataNode row = list.At(i);
        TypeFarm kind = ReadTypeFarm(row["_typeFarm"]);
        rows.emplace_back(kind, row["_spritePortal"].String(), row["_spriteSlime"].String());
        seen[static_cast<size_t>(kind)] = true;
    }
    // Checked only after the whole list is read, since the rows may come in any order. A kind
    // without a row is reported here at loading rather than when a farm of that kind needs its
    // sprites.
    for (int i = 0; i < kFarmKinds; ++i)
        if (!seen[static_cast<size_t>(i)]) list.Fail("expected a row for every farm kind; Portal_" + std::to_string(i + 1) + " has none");
    return rows;
}

// The character's own editor fields lie directly in the worker's node, beside the boxes; only the
// particles have a node of their own.
WorkerData ReadWorker(const DataNode& node) {
    WorkerData w;
    w.character = EditorValues<FarmCharacter>(node);
    ReadBox(node, "figure", w.figure);
    w.collider = Size(node, "collider", w.collider);
    ReadBox(node, "progressBack", w.progressBack);
    ReadBox(node, "progressFill", w.progressFill);
    if (node.Has("particles")) {
        DataNode p = node["particles"];
        w.particlesPosition = p.Vector("position", w.particlesPosition);
        if (p.Has("color")) w.particlesColor = p["color"].Colour();
        w.particlesCount = p.Int("count", w.particlesCount);
        w.particlesDuration = p.Float("duration", w.particlesDuration);
    }
    return w;
}

FarmData ReadFarm(const DataNode& data) {
    FarmData f;
    DataNode farm = data["shaft"];
    f.pointFarm = farm.Vector("pointFarm", f.pointFarm);
    f.pointElevation = farm.Vector("pointElevation", f.pointElevation);
    f.characters = EditorValues<FarmCharacterController>(farm);
    ReadBox(farm, "portal", f.portal);
    ReadBox(farm, "paddock", f.paddock);
    f.stockPosition = farm.Vector("stockPosition", f.stockPosition);
    f.stockFontSize = farm.Float("stockFontSize", f.stockFontSize);
    f.stockWidth = farm.Float("stockWidth", f.stockWidth);
    // Written as a negated comparison so that NaN fails along with zero and negative numbers. The
    // default passes, so a failure means the data holds the key and the error can point at it.
    if (!(f.stockWidth > 0)) farm["stockWidth"].Fail("a number above 0");
    ReadBox(farm, "level", f.level);
    f.levelCollider = Size(farm, "levelCollider", f.levelCollider);
    f.levelFontSize = farm.Float("levelFontSize", f.levelFontSize);
    f.typeToSprites = std::make_shared<const std::vector<TypeToSprite>>(ReadTypeToSprites(data["_typeToSprites"]));
    f.worker = ReadWorker(data["worker"]);
    // Takes the whole document, because the slimes' section stands beside "shaft" and "worker",
    // not inside them.
    f.slimes = ReadSlimes(data);
    return f;
}

// Also moves the object to the box's place, so a caller that wants the object elsewhere must set
// its position afterwards.
SpriteRenderer& AddBox(GameObject& object, const Box& box) {
    object.localPosition = box.position;
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = box.sprite;
    renderer.size = box.size;
    renderer.color = box.color;
    renderer.sortingOrder = box.sortingOrder;
    return renderer;
}

void BuildFlyingSlimes(GameObject& worker, FarmCharacter& character, const SlimeData& data) {
    auto& attack = worker.AddComponent<FarmCharacterAttackSlime>();
    data.attack.ApplyTo(attack);
    // Only the points' local positions are read, in the worker's own frame, and
    // every worker of a shaft has the same ones (where slimes start, and the
    // bag): the first worker built puts them beside itself, and the later ones
    // share them (a worker built alone keeps its own).
    GameObject& holder = worker.parent() ? *worker.parent() : worker;
    // The name is the only link between the workers: a different name here or at AddChild below
    // would give each worker its own set of points. With the default data the second worker finds
    // the four points left by the first.
    for (auto& child : holder.children())
        if (child->name() == "Slime Start") attack._positionStartSlime.push_back(child->Handle());
    if (attack._positionStartSlime.empty()) {
        for (Vec3 p : data.portalSide) {
            GameObject& point = holder.AddChild("Slime Start");
            point.localPosition = p;
            attack._positionStartSlime.push_back(point.Handle());
        }
    }
    // The bag's point is shared the same way.
    GameObject* bag = holder.Child("Slime Bag");
    if (!bag) {
        // Made by the first worker only; later ones take the child found by name, and data.bag is
        // not read for them.
        bag = &holder.AddChild("Slime Bag");
        bag->localPosition = data.bag;
    }
    attack._positionEndSlime = bag->Handle();
    // Size and order are copied into the lambda, so the template does not depend on the reference
    // to data still being valid when a slime is cloned.
    attack._farmSlimeToCharacter = Template{"Flying Slime", [size = data.flyingSize, order = data.flyingSortingOrder](GameObject& o) {
                                                auto& look = o.AddComponent<FarmSlimeToCharacter>();
                                                auto& renderer = o.AddComponent<SpriteRenderer>();
                                                renderer.size = size;
                                                renderer.sortingOrder = order;
                                                look._spriteRenderer = renderer.Handle<SpriteRenderer>();
                                            }};
    character._farmCharacterAttackSlime = attack.Handle<FarmCharacterAttackSlime>();
}

void BuildWorker(GameObject& worker, const WorkerData& data, const SlimeData& slimes) {
    auto& character = worker.AddComponent<FarmCharacter>();
    SpriteRenderer& figure = AddBox(worker, data.figure);
    // AddBox has just moved the worker itself to the figure's place. Clearing that keeps a figure
    // position in the data from shifting the worker, whose place is chosen by the controller that
    // creates it.
    worker.localPosition = {};
    worker.AddComponent<Collider>().size = data.collider;
    worker.AddComponent<TapResponse>();
    character._animator = worker.AddComponent<Animator>().Handle<Animator>();
    character._spriteRenderer = figure.Handle<SpriteRenderer>();
    data.character.ApplyTo(character);

    GameObject& particles = worker.AddChild("Particles");
    particles.localPosition = data.particlesPosition;
    auto& emitter = particles.AddComponent<ParticleEmitter>();
    emitter.color = data.particlesColor;
    emitter.count = data.particlesCount;
    emitter.duration = data.particlesDuration;
    auto& particleController = worker.AddComponent<FarmCharacterParticleController>();
    particleController._particleAttack = emitter.Handle<ParticleEmitter>();
    character._farmCharacterParticleController = particleController.Handle<FarmCharacterParticleController>();

    GameObject& back = worker.AddChild("Progress");
    AddBox(back, data.progressBack);
    GameObject& fill = back.AddChild("Fill");
    AddBox(fill, data.progressFill);
    // The bar starts switched off. The back is what gets switched, with the fill as its child, and
    // the character receives a handle to each.
    back.SetActive(false);
    character._bgProgress = back.Handle();
    character._fillingIndicator = fill.Handle();
    character._progressWidth = data.progressFill.size.x;
    BuildFlyingSlimes(worker, character, slimes);
}

// Hidden at first: a delivery fades them in.
FarmAnimationSlimeToPaddock& BuildPaddockSlimes(GameObject& paddock, const SlimeData& data) {
    auto& animation = paddock.AddComponent<FarmAnimationSlimeToPaddock>();
    data.paddock.ApplyTo(animation);
    for (Vec3 p : data.paddockSlimes) {
        GameObject& slime = paddock.AddChild("Slime");
        slime.localPosition = p;
        auto& renderer = slime.AddComponent<SpriteRenderer>();
        renderer.size = data.size;
        renderer.sortingOrder = data.sortingOrder;
        renderer.color.a = 0;
        // Both lists grow in the same step, so entry i of each belongs to the same slime. Skipping
        // one of the two would pair a body with another slime's sprite.
        animation._transformSlimes.push_back(slime.Handle());
        animation._spriteRenderers.push_back(renderer.Handle<SpriteRenderer>());
    }
    // The spots are bare points without a sprite. Their number is independent of the slimes': by
    // default there are four spots for three slimes.
    for (Vec3 p : data.paddockSpots) {
        GameObject& spot = paddock.AddChild("Slime Spot");
        spot.localPosition = p;
        animation._positionMove.push_back(spot.Handle());
    }
    return animation;
}

// Unlike the paddock's slimes, these keep the renderer's default color and are not made
// transparent. The animation is given their renderers only, without handles to the objects.
FarmAnimationSlimeToPortal& BuildPortalSlimes(GameObject& portal, const SlimeData& data) {
    auto& animation = portal.AddComponent<FarmAnimationSlimeToPortal>();
    data.portal.ApplyTo(animation);
    for (Vec3 p : data.portalSlimes) {
        GameObject& slime = portal.AddChild("Slime");
        slime.localPosition = p;
        auto& renderer = slime.AddComponent<SpriteRenderer>();
        renderer.size = data.size;
        renderer.sortingOrder = data.sortingOrder;
        animation._spriteRenderers.push_back(renderer.Handle<SpriteRenderer>());
    }
    return animation;
}

// Puts the components on the shaft's root first, then adds the children and fills in the
// references between them. The controller, the type selector and the farm must share this one
// object: the workers' controller, for example, makes workers as children of its own object and
// reads the points below in the same space.
void BuildFarm(GameObject& object, const FarmData& data, const Template& worker, const ManagerSeatLook& seatLook) {
    auto& farm = object.AddComponent<Farm>();
    auto& characters = object.AddComponent<FarmCharacterController>();
    auto& selectType = object.AddComponent<FarmSelectType>();

    GameObject& portal = object.AddChild("Portal");
    selectType._spriteRendererPortal = AddBox(portal, data.portal).Handle<SpriteRenderer>();
    selectType._typeToSprites = data.typeToSprites;

    GameObject& paddock = object.AddChild("Paddock");
    AddBox(paddock, data.paddock);
    auto& paddockSlimes = BuildPaddockSlimes(paddock, data.slimes);
    // One animation with three users: the type selector, the controller (which passes it on to its
    // workers) and the farm. They have to hold the same one, or a delivery and a change of kind
    // would act on different slimes.
    auto paddockRef = paddockSlimes.Handle<FarmAnimationSlimeToPaddock>();
    selectType._farmAnimationSlimeToPaddock = paddockRef;
    selectType._farmAnimationSlimeToPortal = BuildPortalSlimes(portal, data.slimes).Handle<FarmAnimationSlimeToPortal>();
    characters._farmAnimationSlimeToPaddock = paddockRef;
    farm._farmAnimationSlimeToPaddock = paddockRef;

    GameObject& stock = object.AddChild("Stock");
    stock.localPosition = data.stockPosition;
    auto& stockText = stock.AddComponent<TextLabel>();
    stockText.fontSize = data.stockFontSize;
    // Left alignment makes stockPosition the fixed end of the text, so a growing number extends
    // towards the level sign and not back over the shaft's edge.
    stockText.align = TextLabel::Align::Left;
    stockText.maxWidth = data.stockWidth;
    farm._textCountFarm = stockText.Handle<TextLabel>();

    // Has to stay a direct child of the shaft: FarmLevel looks for the tutorial on its object's
    // parent, and one level deeper it would find none.
    GameObject& level = object.AddChild("Level");
    AddBox(level, data.level);
    level.AddComponent<Collider>().size = data.levelCollider;
    auto& levelText = level.AddComponent<TextLabel>();
    levelText.fontSize = data.levelFontSize;
    // With the default sign the text may take 0.55 * 0.8 = 0.44, which leaves a margin on both
    // sides.
    levelText.maxWidth = data.level.size.x * 0.8f;  // three digits and more shrink onto the sign
    levelText.color = Color::Rgb(60, 40, 20);
    levelText.outline = {0, 0, 0, 0};
    // The text and the sign's sprite are on the same object, so only the higher order puts the
    // number in front of the sign.
    levelText.sortingOrder = data.level.sortingOrder + 1;
    auto& farmLevel = level.AddComponent<FarmLevel>();
    // The sign is its own button, so the press animation moves the sprite and the number together.
    farmLevel._buttonLevel = level.Handle();
    farmLevel._textLevel = levelText.Handle<TextLabel>();

    // Both points are direct children of the shaft because their local positions are used as
    // places in the space of the workers, which are children of the shaft as well.
    GameObject& pointFarm = object.AddChild("Portal Point");
    pointFarm.localPosition = data.pointFarm;
    GameObject& pointElevation = object.AddChild("Paddock Point");
    pointElevation.localPosition = data.pointElevation;

    characters._farmCharacter = worker;
    characters._farmSelectType = selectType.Handle<FarmSelectType>();
    characters._pointFarm = pointFarm.Handle();
    characters._pointElevation = pointElevation.Handle();
    data.characters.ApplyTo(characters);

    // The link goes both ways: the seat learns its farm, and the controller asks the seat whether
    // workers may go on by themselves. Without the second link the controller answers no, unless
    // permission is forced.
    FarmManager& seat = BuildFarmManagerSeat(object, seatLook);
    seat.SetFarm(farm);
    characters._farmManager = seat.Handle<FarmManager>();

    // These must be set by the time the template has run, since FarmController uses the new farm's
    // level sign as soon as Instantiate returns.
    farm._farmCharacterController = characters.Handle<FarmCharacterController>();
    farm._farmLevel = farmLevel.Handle<FarmLevel>();
    farm._farmSelectType = selectType.Handle<FarmSelectType>();
}

}  // namespace

void BuildFarmScene(Engine& engine, GameObject& root) {
    DataNode data = engine.resources().Load("farm");
    // Shared ownership is needed because the templates run long after this function has returned;
    // the copies in their lambdas keep the data alive.
    auto farmData = std::make_shared<const FarmData>(ReadFarm(data));

    GameObject& object = engine.CreateObject("Farms", &root);
    auto& controller = object.AddComponent<FarmController>();
    // Optional: without this section the controller keeps its built-in place for a farm inside its
    // tile.
    if (data.Has("farmController")) ReadEditorFields(controller, data["farmController"]);

    Template worker{"Worker", [farmData](GameObject& o) { BuildWorker(o, farmData->worker, farmData->slimes); }};
    std::shared_ptr<const ManagerSeatLook> seatLook = ReadManagerSeatLook(engine);
    // The worker template is captured by value and handed to each shaft, so shafts and workers are
    // built from the same FarmData. It has to be assigned before the controller's OnStart, which
    // begins cloning.
    controller.farm = Template{"Mine Shaft", [farmData, worker, seatLook](GameObject& o) {
                                   BuildFarm(o, *farmData, worker, *seatLook);
                               }};
}

}  // namespace slime
