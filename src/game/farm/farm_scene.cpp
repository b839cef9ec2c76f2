#include "game/farm/farm_scene.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "game/farm/farm.h"
#include "game/farm/farm_character.h"
#include "game/farm/farm_character_controller.h"
#include "game/farm/farm_character_particle_controller.h"
#include "game/farm/farm_controller.h"
#include "game/farm/farm_level.h"
#include "game/farm/farm_select_type.h"
#include "game/ground/ground_scene.h"

namespace slime {

namespace {

constexpr int kFarmKinds = 9;

struct Box {
    Vec3 position;
    Vec2 size{1, 1};
    std::string sprite;
    Color color = Color::White();
    int sortingOrder = 0;
};

struct WorkerData {
    float timeMoveToPoint = 0.9f;
    float rotationYLeft = 0;
    float rotationYRight = 180;
    float timeCheckManager = 0.45f;
    float timeAttackCharacterPortal = 4;
    float timeAttackCharacterPaddock = 1;
    Box figure{{}, {0.45f, 0.6f}, "farm/worker", Color::Rgb(240, 216, 168), 5};
    Vec2 collider{0.45f, 0.7f};
    Box progressBack{{0, 0.5f, 0}, {0.6f, 0.1f}, "ui/bar_back", Color::Rgb(40, 30, 30), 6};
    Box progressFill{{}, {0.6f, 0.1f}, "ui/bar_fill", Color::Rgb(120, 230, 90), 7};
    Vec3 particlesPosition{0.25f, 0.1f, 0};
    Color particlesColor = Color::Rgb(200, 255, 144);
    int particlesCount = 8;
    float particlesDuration = 0.4f;
};

struct FarmData {
    Vec3 pointFarm{0.05f, -0.3f, 0};
    Vec3 pointElevation{-2.1f, -0.3f, 0};
    Vec3 standStep{0.25f, 0, 0};
    int standSlots = 5;
    Box portal{{0.75f, 0.05f, 0}, {0.9f, 1.1f}, "farm/portal_1", Color::Rgb(170, 120, 230), -5};
    Box paddock{{-2.65f, -0.35f, 0}, {0.85f, 0.55f}, "farm/paddock", Color::Rgb(150, 110, 70), -5};
    Vec3 stockPosition{-2.65f, 0.3f, 0};
    float stockFontSize = 0.26f;
    Box level{{-1.1f, 0.45f, 0}, {0.55f, 0.4f}, "farm/level", Color::Rgb(230, 200, 90), 4};
    Vec2 levelCollider{0.6f, 0.45f};
    float levelFontSize = 0.24f;
    std::vector<TypeToSprite> typeToSprites;
    WorkerData worker;
};

float PositiveSeconds(const DataNode& node, const char* key, float fallback) {
    float value = node.Float(key, fallback);
    if (!(value > 0)) node[key].Fail("expected a number of seconds above 0");
    return value;
}

float Seconds(const DataNode& node, const char* key, float fallback) {
    float value = node.Float(key, fallback);
    if (!(value >= 0)) node[key].Fail("expected a number of seconds, 0 or more");
    return value;
}

Vec2 Size(const DataNode& node, const char* key, Vec2 fallback) {
    Vec3 v = node.Vector(key, {fallback.x, fallback.y, 0});
    return {v.x, v.y};
}

void ReadBox(const DataNode& parent, const char* key, Box& box) {
    if (!parent.Has(key)) return;
    DataNode node = parent[key];
    box.position = node.Vector("position", box.position);
    box.size = Size(node, "size", box.size);
    box.sprite = node.String("sprite", box.sprite);
    if (node.Has("color")) box.color = node["color"].Colour();
    box.sortingOrder = node.Int("sortingOrder", box.sortingOrder);
}

TypeFarm ReadTypeFarm(const DataNode& node) {
    std::string name = node.String();
    for (int i = 0; i < kFarmKinds; ++i)
        if (name == "Portal_" + std::to_string(i + 1)) return static_cast<TypeFarm>(i);
    node.Fail("expected a farm kind, Portal_1 to Portal_9");
}

std::vector<TypeToSprite> ReadTypeToSprites(const DataNode& list) {
    std::vector<TypeToSprite> rows;
    std::array<bool, kFarmKinds> seen{};
    for (size_t i = 0; i < list.Size(); ++i) {
        DataNode row = list.At(i);
        TypeFarm kind = ReadTypeFarm(row["typeFarm"]);
        rows.emplace_back(kind, row["spritePortal"].String(), row["spriteSlime"].String());
        seen[static_cast<size_t>(kind)] = true;
    }
    for (int i = 0; i < kFarmKinds; ++i)
        if (!seen[static_cast<size_t>(i)]) list.Fail("expected a row for every farm kind; Portal_" + std::to_string(i + 1) + " has none");
    return rows;
}

WorkerData ReadWorker(const DataNode& node) {
    WorkerData w;
    w.timeMoveToPoint = PositiveSeconds(node, "timeMoveToPoint", w.timeMoveToPoint);
    w.rotationYLeft = node.Float("rotationYLeft", w.rotationYLeft);
    w.rotationYRight = node.Float("rotationYRight", w.rotationYRight);
    w.timeCheckManager = Seconds(node, "timeCheckManager", w.timeCheckManager);
    w.timeAttackCharacterPortal = Seconds(node, "timeAttackCharacterPortal", w.timeAttackCharacterPortal);
    w.timeAttackCharacterPaddock = Seconds(node, "timeAttackCharacterPaddock", w.timeAttackCharacterPaddock);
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
    DataNode farm = data["farm"];
    f.pointFarm = farm.Vector("pointFarm", f.pointFarm);
    f.pointElevation = farm.Vector("pointElevation", f.pointElevation);
    f.standStep = farm.Vector("standStep", f.standStep);
    f.standSlots = farm.Int("standSlots", f.standSlots);
    if (f.standSlots < 1) farm["standSlots"].Fail("expected a whole number, 1 or more");
    ReadBox(farm, "portal", f.portal);
    ReadBox(farm, "paddock", f.paddock);
    f.stockPosition = farm.Vector("stockPosition", f.stockPosition);
    f.stockFontSize = farm.Float("stockFontSize", f.stockFontSize);
    ReadBox(farm, "level", f.level);
    f.levelCollider = Size(farm, "levelCollider", f.levelCollider);
    f.levelFontSize = farm.Float("levelFontSize", f.levelFontSize);
    f.typeToSprites = ReadTypeToSprites(data["typeToSprites"]);
    f.worker = ReadWorker(data["worker"]);
    return f;
}

SpriteRenderer& AddBox(GameObject& object, const Box& box) {
    object.localPosition = box.position;
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = box.sprite;
    renderer.size = box.size;
    renderer.color = box.color;
    renderer.sortingOrder = box.sortingOrder;
    return renderer;
}

void BuildWorker(GameObject& worker, const WorkerData& data) {
    auto& character = worker.AddComponent<FarmCharacter>();
    SpriteRenderer& figure = AddBox(worker, data.figure);
    worker.localPosition = {};
    worker.AddComponent<Collider>().size = data.collider;
    character._animator = &worker.AddComponent<Animator>();
    character._spriteRenderer = &figure;
    character._timeMoveToPoint = data.timeMoveToPoint;
    character._rotationYLeft = data.rotationYLeft;
    character._rotationYRight = data.rotationYRight;
    character._timeCheckManager = data.timeCheckManager;
    character._timeAttackCharacterPortal = data.timeAttackCharacterPortal;
    character._timeAttackCharacterPaddock = data.timeAttackCharacterPaddock;

    GameObject& particles = worker.AddChild("Particles");
    particles.localPosition = data.particlesPosition;
    auto& emitter = particles.AddComponent<ParticleEmitter>();
    emitter.color = data.particlesColor;
    emitter.count = data.particlesCount;
    emitter.duration = data.particlesDuration;
    auto& particleController = worker.AddComponent<FarmCharacterParticleController>();
    particleController._particleAttack = &emitter;
    character._farmCharacterParticleController = &particleController;

    GameObject& back = worker.AddChild("Progress");
    AddBox(back, data.progressBack);
    GameObject& fill = back.AddChild("Fill");
    AddBox(fill, data.progressFill);
    back.SetActive(false);
    character._bgProgress = &back;
    character._fillingIndicator = &fill;
    character._progressWidth = data.progressFill.size.x;
}

void BuildFarm(GameObject& object, const FarmData& data, const Template& worker) {
    auto& farm = object.AddComponent<Farm>();
    auto& characters = object.AddComponent<FarmCharacterController>();
    auto& selectType = object.AddComponent<FarmSelectType>();

    GameObject& portal = object.AddChild("Portal");
    selectType._spriteRendererPortal = &AddBox(portal, data.portal);
    selectType._typeToSprites = data.typeToSprites;

    GameObject& paddock = object.AddChild("Paddock");
    AddBox(paddock, data.paddock);

    GameObject& stock = object.AddChild("Stock");
    stock.localPosition = data.stockPosition;
    auto& stockText = stock.AddComponent<TextLabel>();
    stockText.fontSize = data.stockFontSize;
    farm._textCountFarm = &stockText;

    GameObject& level = object.AddChild("Level");
    AddBox(level, data.level);
    level.AddComponent<Collider>().size = data.levelCollider;
    auto& levelText = level.AddComponent<TextLabel>();
    levelText.fontSize = data.levelFontSize;
    levelText.color = Color::Rgb(60, 40, 20);
    levelText.outline = {0, 0, 0, 0};
    levelText.sortingOrder = data.level.sortingOrder + 1;
    auto& farmLevel = level.AddComponent<FarmLevel>();
    farmLevel._buttonLevel = &level;
    farmLevel._textLevel = &levelText;

    GameObject& pointFarm = object.AddChild("Portal Point");
    pointFarm.localPosition = data.pointFarm;
    GameObject& pointElevation = object.AddChild("Paddock Point");
    pointElevation.localPosition = data.pointElevation;

    characters._farmCharacter = worker;
    characters._farmSelectType = &selectType;
    characters._pointFarm = &pointFarm;
    characters._pointElevation = &pointElevation;
    characters._standStep = data.standStep;
    characters._standSlots = data.standSlots;

    farm._farmCharacterController = &characters;
    farm._farmLevel = &farmLevel;
    farm._farmSelectType = &selectType;
}

}  // namespace

void BuildFarmScene(Engine& engine, GameObject& root) {
    BuildGroundScene(engine, root);

    DataNode data = engine.resources().Load("farm");
    auto farmData = std::make_shared<const FarmData>(ReadFarm(data));

    GameObject& object = engine.CreateObject("Farms", &root);
    auto& controller = object.AddComponent<FarmController>();
    if (data.Has("farmController"))
        controller._positionSpawnToGround =
            data["farmController"].Vector("positionSpawnToGround", controller._positionSpawnToGround);

    Template worker{"Worker", [farmData](GameObject& o) { BuildWorker(o, farmData->worker); }};
    controller.farm = Template{"Mine Shaft", [farmData, worker](GameObject& o) { BuildFarm(o, *farmData, worker); }};
}

}  // namespace slime
