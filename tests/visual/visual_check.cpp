// visual_check write DIR         a save with two farms (kinds 1 and 2, two workers each)
// visual_check check DIR FILE    FILE is what the window showed after five seconds of that save
//
// The check does not compare against a stored picture. It builds the same
// scene without a window, at the picture's size, asks where the scene puts
// the key pieces (the two portals, their farms' ground, the elevator house,
// the storage, the sky, the wallet header) and samples the picture there:
// each must have its own colour (green and blue portals, a blue warehouse,
// brown ground...). A blank picture, a missing sprite (drawn magenta) or a
// piece in the wrong place fails, with one line per fault. Then the layout:
// the elevator house with its wheel, the level signs and the buying spot must
// stand wholly on the screen and clear of the wallet header, and the header
// must be whole and no taller than its natural height.

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "driver/launch.h"
#include "engine/date_time.h"
#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui.h"
#include "game/save/get_save_data.h"
#include "game/save/nrbf_writer.h"
#include "game/save/save_director.h"
#include "game/save/save_file.h"

namespace slime {
namespace {

struct Mean {
    double r = 0, g = 0, b = 0;
    int n = 0;
};

class Picture {
public:
    explicit Picture(const std::string& file) : surface_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Picture() { cairo_surface_destroy(surface_); }
    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(surface_); }
    int height() const { return cairo_image_surface_get_height(surface_); }
    uint32_t At(int x, int y) const {
        const uint8_t* row = cairo_image_surface_get_data(surface_) + size_t(y) * size_t(cairo_image_surface_get_stride(surface_));
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffff;
    }
    // The mean colour of a box centred on (x, y), clipped to the picture.
    Mean Around(float x, float y, float halfW, float halfH) const {
        Mean m;
        for (int py = int(y - halfH); py <= int(y + halfH); ++py)
            for (int px = int(x - halfW); px <= int(x + halfW); ++px) {
                if (px < 0 || py < 0 || px >= width() || py >= height()) continue;
                uint32_t c = At(px, py);
                m.r += (c >> 16) & 255, m.g += (c >> 8) & 255, m.b += c & 255, ++m.n;
            }
        if (m.n) m.r /= m.n, m.g /= m.n, m.b /= m.n;
        return m;
    }

private:
    cairo_surface_t* surface_;
};

int Write(const std::filesystem::path& dir) {
    SaveData save = GetSaveData::ResetToDefault();
    for (int i = 0; i < 2; ++i) {
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        farm.indexFarm = i;
        farm.typeFarm = static_cast<TypeFarm>(i);
        farm.countFarmCharacter = 2;
        save.farmSaveDatas.push_back(farm);
    }
    save.buyFarm.countBuyFarm = 2;
    save.tutorData.isCompleteTutor = true;
    std::string error;
    if (!WriteFileAtomically(SaveFilePath(dir.string()), WriteSaveData(save), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}

int Check(const std::filesystem::path& dir, const std::string& file) {
    Picture picture(file);
    if (!picture.ok()) {
        std::fprintf(stderr, "%s: not a readable PNG\n", file.c_str());
        return 1;
    }
    const int w = picture.width(), h = picture.height();
    int faults = 0;
    auto fault = [&faults](const std::string& what) {
        std::fprintf(stderr, "%s\n", what.c_str());
        ++faults;
    };

    // Not blank: a drawn mine has many colours; and no sprite is missing.
    std::set<uint32_t> colours;
    long magenta = 0;
    for (int y = 0; y < h; y += 2)
        for (int x = 0; x < w; x += 2) {
            uint32_t c = picture.At(x, y);
            if (colours.size() < 4096) colours.insert(c);
            if (c == 0xff00ff) ++magenta;
        }
    if (colours.size() < 200) fault("the picture is nearly blank: " + std::to_string(colours.size()) + " colours");
    if (magenta > 20) fault("a sprite is missing: " + std::to_string(magenta) + " magenta pixels");

    // The same scene without a window, at the picture's size, to ask where things are.
    std::filesystem::path copy = dir / "positions";
    std::filesystem::create_directories(copy);
    std::filesystem::copy_file(SaveFilePath(dir.string()), SaveFilePath(copy.string()),
                               std::filesystem::copy_options::overwrite_existing);
    LaunchOptions options;
    options.width = w;
    options.height = h;
    const char* assets = std::getenv("SLIMEMINE_ASSETS");
    auto engine = CreateGame(options, assets ? assets : "assets", copy.string(), std::make_unique<FakeDateTime>());
    for (int i = 0; i < 120 && engine->sceneName() != "Main"; ++i) engine->Step(1.f / 60);
    for (int i = 0; i < 30; ++i) engine->Step(1.f / 60);
    const float ppu = engine->PixelsPerWorldUnit();

    struct Piece {
        std::string name, path;
        Vec2 offset;  // world units from the object
        Vec2 half;    // world units
        std::function<bool(const Mean&)> looks;
        std::string expected;
    };
    auto green = [](const Mean& m) { return m.g > m.r + 25 && m.g > m.b + 15; };
    auto blue = [](const Mean& m) { return m.b > m.r + 40 && m.b > m.g; };
    auto earthy = [](const Mean& m) { return m.r > m.b + 20 && m.r < 220; };
    auto sky = [](const Mean& m) { return m.b > 200 && m.b > m.r + 60; };
    const std::vector<Piece> pieces = {
        {"farm 1's portal", "Ground/Tile 1/Mine Shaft 1/Portal", {0, 0.05f}, {0.2f, 0.25f}, green, "green"},
        {"farm 2's portal", "Ground/Tile 2/Mine Shaft 2/Portal", {0, 0.05f}, {0.2f, 0.25f}, blue, "blue"},
        {"farm 1's tunnel", "Ground/Tile 1", {0.4f, 0.1f}, {0.3f, 0.2f}, earthy, "brown"},
        {"farm 2's tunnel", "Ground/Tile 2", {0.4f, 0.1f}, {0.3f, 0.2f}, earthy, "brown"},
        {"the storage building", "Storage/Building", {-0.55f, -0.2f}, {0.12f, 0.2f}, blue, "blue"},
        {"the sky", "Ground/Top", {0, 1.6f}, {1.5f, 0.15f}, sky, "sky blue"},
    };
    for (const Piece& piece : pieces) {
        GameObject* object = engine->Find(piece.path);
        if (!object) {
            fault("the scene has no " + piece.path);
            continue;
        }
        Vec2 world = object->Position().xy() + piece.offset;
        Vec2 at = engine->WorldToScreen(world);
        if (at.x < 0 || at.y < 0 || at.x >= w || at.y >= h) {
            fault(piece.name + " is off the screen at " + std::to_string(at.x) + ", " + std::to_string(at.y));
            continue;
        }
        Mean m = picture.Around(at.x, at.y, piece.half.x * ppu, piece.half.y * ppu);
        char line[256];
        std::snprintf(line, sizeof line, "%s at (%.0f, %.0f): mean colour %.0f %.0f %.0f", piece.name.c_str(), at.x, at.y, m.r,
                      m.g, m.b);
        if (piece.looks(m))
            std::printf("ok   %s\n", line);
        else
            fault(std::string("bad  ") + line + ", expected " + piece.expected);
    }
    // The wallet header across the top: a dark band with bright figures.
    Mean header = picture.Around(w * 0.5f, h * 0.04f, w * 0.1f, h * 0.01f);
    if (header.r + header.g + header.b > 3 * 110) fault("the wallet header is not at the top");

    // Layout: what the player must see and reach is whole and not under the header.
    GameObject* wallet = engine->Find("UI/SafeArea/Wallet");
    if (!wallet) return fault("the scene has no wallet header"), 1;
    Rect top = wallet->GetComponent<UIRect>()->ScreenRect();
    auto inside = [&](const Rect& r) { return r.x >= -0.5f && r.y >= -0.5f && r.x + r.w <= w + 0.5f && r.y + r.h <= h + 0.5f; };
    auto meets = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
    };
    if (!inside(top)) fault("the wallet header is cut off");
    float natural = 150 * std::min(w / 720.f, h / 1280.f);
    if (top.h > natural + 1) fault("the wallet header is " + std::to_string(top.h) + " pixels high, more than its natural " +
                                   std::to_string(natural));
    const char* whole[] = {"Elevator/House", "Elevator/Level", "Storage/Level", "Storage/Building",
                           "Ground/Tile 1/Mine Shaft 1/Level", "Ground/Tile 2/Mine Shaft 2/Level", "Ground/Tile 3/Buy Farm/Gold"};
    for (const char* path : whole) {
        GameObject* object = engine->Find(path);
        auto* sprite = object ? object->GetComponent<SpriteRenderer>() : nullptr;
        if (!sprite) {
            fault(std::string("the scene has no sprite at ") + path);
            continue;
        }
        Vec3 scale = object->LossyScale();
        float bw = sprite->size.x * std::fabs(scale.x) * ppu, bh = sprite->size.y * std::fabs(scale.y) * ppu;
        Vec2 c = engine->WorldToScreen(object->Position().xy());
        Rect box{c.x - bw / 2, c.y - bh / 2, bw, bh};
        char line[256];
        std::snprintf(line, sizeof line, "%s at (%.0f, %.0f) %.0f x %.0f", path, box.x, box.y, box.w, box.h);
        if (!inside(box)) fault(std::string("cut   ") + line + ": not wholly on the screen");
        else if (meets(box, top)) fault(std::string("under ") + line + ": behind the wallet header");
        else std::printf("ok   %s\n", line);
    }
    return faults ? 1 : 0;
}

}  // namespace
}  // namespace slime

int main(int argc, char** argv) {
    try {
        if (argc == 3 && std::string(argv[1]) == "write") return slime::Write(argv[2]);
        if (argc == 4 && std::string(argv[1]) == "check") return slime::Check(argv[2], argv[3]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "visual_check: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: visual_check write DIR | check DIR FILE\n");
    return 2;
}
