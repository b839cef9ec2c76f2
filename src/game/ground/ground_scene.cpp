#include "game/ground/ground_scene.h"

#include <string>

#include "engine/drawables.h"
#include "engine/editor_fields.h"
#include "engine/engine.h"
#include "game/ground/back_ground_controller.h"
#include "game/ground/ground_farm.h"

namespace slime {

namespace {

struct TileLook {
    std::string sprite;
    Color color;
    Vec2 size;
    int sortingOrder = -20;
    std::string side;  // the ground beside the column, seen on wide screens
};

// Tiles of ground to each side of the column: enough for a 21:9 screen.
constexpr int kSidePieces = 2;

TileLook ReadTileLook(const DataNode& node, const std::string& sprite, Color color, Vec2 size,
                      const std::string& side) {
    TileLook look{node.String("sprite", sprite), color, size, -20, {}};
    if (node.Has("color")) look.color = node["color"].Colour();
    look.sortingOrder = node.Int("sortingOrder", look.sortingOrder);
    look.side = node.String("side", side);
    return look;
}

void Dress(GameObject& tile, const TileLook& look) {
    auto& renderer = tile.AddComponent<SpriteRenderer>();
    renderer.sprite = look.sprite;
    renderer.color = look.color;
    renderer.size = look.size;
    renderer.sortingOrder = look.sortingOrder;
    if (look.side.empty()) return;
    // The side pieces hang on the tile itself, each at its offset: a column of
    // thousands of tiles would otherwise carry four more objects a tile.
    for (int i = 1; i <= kSidePieces; ++i)
        for (int dir : {-1, 1}) {
            auto& side = tile.AddComponent<SpriteRenderer>();
            side.offset = {dir * look.size.x * float(i), 0};
            side.sprite = look.side;
            side.color = look.color;
            side.size = look.size;
            side.sortingOrder = look.sortingOrder;
            side.flipX = (dir > 0) != (i % 2 == 0);  // mirrored in turn, so the sides do not repeat
        }
}

}  // namespace

void BuildGroundScene(Engine& engine, GameObject& root) {
    DataNode data = engine.resources().Load("ground");
    GameObject& ground = engine.CreateObject("Ground", &root);
    auto& controller = ground.AddComponent<BackGroundController>();
    ReadEditorFields(controller, data);

    Vec3 size = data.Vector("tileSize", {6.4f, 1.526f, 0});
    Vec2 tileSize{size.x, size.y};

    TileLook tileLook = ReadTileLook(data.Has("groundFarm") ? data["groundFarm"] : data, "ground/tile",
                                     Color::Rgb(122, 86, 58), tileSize, "ground/side");
    controller._groundFarm = Template{"Tile", [tileLook](GameObject& tile) {
                                          tile.AddComponent<GroundFarm>();
                                          Dress(tile, tileLook);
                                      }};

    // The fixed tiles: the first is the top one, the rest go under the column.
    DataNode fixed = data["defaultGrounds"];
    if (fixed.Size() < 1) fixed.Fail("expected a list holding at least the top tile");
    for (size_t i = 0; i < fixed.Size(); ++i) {
        DataNode entry = fixed.At(i);
        std::string name = entry.String("name", i == 0 ? "Top" : "Bottom " + std::to_string(i));
        TileLook look = ReadTileLook(entry, i == 0 ? "ground/top" : "ground/bottom",
                                     i == 0 ? Color::Rgb(96, 168, 72) : Color::Rgb(84, 60, 44), tileSize,
                                     i == 0 ? "ground/side_top" : "ground/bottom");
        GameObject& tile = ground.AddChild(name);
        Dress(tile, look);
        tile.localPosition = {0, controller._distanceToGround * static_cast<float>(i), 0};
        controller._defaultGrounds.push_back(tile.Handle());
    }
}

}  // namespace slime
