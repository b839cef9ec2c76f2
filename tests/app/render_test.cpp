// The render layer drawn into memory with SDL's software renderer, read back
// pixel by pixel: placeholders, drawing order, fills, tints and culling.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "render/art/farm_art.h"
#include "render/renderer.h"

namespace slime {
namespace {

// World x lands on pixel 100 + 20x, so a sprite at -3 is centred on column 40 and one at 3 on
// column 160; the pixels probed below follow from this.
constexpr int kSize = 200;  // screen pixels; the camera shows 10 units, so 20 pixels a unit

// Each test gets its own engine, memory surface and renderer. It builds objects, calls Draw() and
// then reads colours back with Pixel(), which sees only what the last Draw() left on the surface.
class RenderTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Zero starts no SDL subsystem: the software renderer draws onto a plain surface, so
        // neither a window nor a video device is needed.
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_EQ(TTF_Init(), 0);
    }

    RenderTest() {
        Engine::Options options;
        const char* assets = std::getenv("SLIMEMINE_ASSETS");
        // Without the variable the path is relative, so the test must then run from the folder
        // that holds assets.
        options.assetsDir = assets ? assets : "assets";
        engine = std::make_unique<Engine>(std::move(options));
        engine->SetScreen(kSize, kSize, {0, 0, kSize, kSize});
        // The 5 is half the height the camera shows, which makes the 10 units that kSize counts
        // on.
        engine->camera() = {{0, 0}, 5};
        // Pixel() relies on this format: four bytes a pixel, with alpha in the top byte and red,
        // green and blue below it.
        surface = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
        target = SDL_CreateSoftwareRenderer(surface);
        renderer = std::make_unique<Renderer>(target, engine->resources().directory());
        // Black is what the tests read as "nothing drawn here", so a piece under test needs some
        // other colour.
        renderer->background = {0, 0, 0, 255};
    }
    ~RenderTest() override {
        // The order matters: the Renderer goes while the SDL renderer it was given still exists,
        // and that one goes before the surface it draws on.
        renderer.reset();
        SDL_DestroyRenderer(target);
        SDL_FreeSurface(surface);
    }

    // Steps the engine once before drawing, so new objects have had a frame. A failed ASSERT
    // leaves only this helper; the calling test goes on and reads whatever the surface holds.
    void Draw() {
        engine->Step(0.01f);
        std::string error;
        ASSERT_TRUE(renderer->Draw(*engine, error)) << error;
        // SDL may queue draw calls; presenting flushes them to the surface, which Pixel() reads
        // directly.
        SDL_RenderPresent(target);
    }
    // 0xRRGGBB at a screen pixel.
    uint32_t Pixel(int x, int y) const {
        // The pitch is in bytes and may include padding, so a row is pitch / 4 pixels long, not
        // necessarily kSize.
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] & 0xffffff;
    }
    SpriteRenderer& Sprite(const char* name, std::string key, Vec2 at, Vec2 size, Color colour, int order = 0) {
        GameObject& o = engine->CreateObject(name);
        o.localPosition = {at.x, at.y, 0};
        auto& s = o.AddComponent<SpriteRenderer>();
        s.sprite = std::move(key), s.size = size, s.color = colour, s.sortingOrder = order;
        return s;
    }
    GameObject& CanvasObject() {
        GameObject& o = engine->CreateObject("UI");
        // With the reference resolution equal to the screen, one canvas unit is one pixel, and the
        // rectangles below can be worked out by hand.
        o.AddComponent<Canvas>().referenceResolution = {kSize, kSize};
        return o;
    }

    std::unique_ptr<Engine> engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* target = nullptr;
    std::unique_ptr<Renderer> renderer;
};

TEST_F(RenderTest, UnknownSpriteIsMagentaAndTheRestStillDraws) {
    Sprite("missing", "no/such sprite", {0, 0}, {2, 2}, Color::White());
    Sprite("known", "white", {-3, 0}, {1, 1}, Color::Red());
    Draw();
    Draw();  // a second frame: still drawn, logged only once
    EXPECT_EQ(Pixel(90, 100), 0xff00ffu);
    EXPECT_EQ(Pixel(40, 100), 0xff0000u);
    EXPECT_EQ(Pixel(160, 100), 0x000000u);
}

TEST_F(RenderTest, SortingOrderThenCreationOrder) {
    Sprite("blue", "white", {0, 0}, {2, 2}, {0, 0, 1, 1}, 1);
    Sprite("red", "white", {0, 0}, {2, 2}, Color::Red(), 0);  // under blue: lower order
    Sprite("green", "white", {3, 0}, {2, 2}, {0, 1, 0, 1}, 0);
    Sprite("yellow", "white", {3, 0}, {2, 2}, {1, 1, 0, 1}, 0);  // same order, made later: on top
    Draw();
    EXPECT_EQ(Pixel(100, 100), 0x0000ffu);
    EXPECT_EQ(Pixel(160, 100), 0xffff00u);
}

TEST_F(RenderTest, InactiveAndTransparentPiecesAreLeftOut) {
    Sprite("hidden", "white", {0, 0}, {2, 2}, Color::Red()).gameObject().SetActive(false);
    Sprite("clear", "white", {3, 0}, {2, 2}, {1, 0, 0, 0});
    Draw();
    EXPECT_EQ(Pixel(100, 100), 0x000000u);
    EXPECT_EQ(Pixel(160, 100), 0x000000u);
}

TEST_F(RenderTest, ImageFillsFromTheLeftAndDisabledButtonsAreTinted) {
    GameObject& canvas = CanvasObject();
    GameObject& bar = canvas.AddChild("Bar");
    auto& rect = bar.AddComponent<UIRect>();
    // Canvas y runs upwards while pixel y runs downwards, so anchors 0.5 to 1 cover pixel rows 0
    // to 100.
    rect.anchorMin = {0, 0.5f}, rect.anchorMax = {1, 1}, rect.sizeDelta = {0, 0};  // the top half
    auto& fill = bar.AddComponent<UIImage>();
    fill.color = {0, 1, 0, 1};
    // Half of the 200 pixel width is filled: column 50 is green and column 150 keeps the
    // background.
    fill.fillAmount = 0.5f;

    GameObject& button = canvas.AddChild("Button");
    auto& buttonRect = button.AddComponent<UIRect>();
    buttonRect.anchorMin = {0, 0}, buttonRect.anchorMax = {1, 0.5f}, buttonRect.sizeDelta = {0, 0};
    button.AddComponent<UIImage>();
    button.AddComponent<UIButton>().interactable = false;
    Draw();
    EXPECT_EQ(Pixel(50, 50), 0x00ff00u);
    EXPECT_EQ(Pixel(150, 50), 0x000000u);
    // 0.6 x 255 = 153, which is 0x99 in each channel.
    EXPECT_EQ(Pixel(100, 150), 0x999999u);  // white times the default disabled tint, 0.6
}

TEST_F(RenderTest, PlainRoundedRectangleIsFilledButForItsCorners) {
    GameObject& box = CanvasObject().AddChild("Box");
    box.AddComponent<UIRect>().sizeDelta = {160, 80};  // x 20..180, y 60..140
    auto& image = box.AddComponent<UIImage>();
    image.color = Color::Red();
    // The top left corner's arc is centred on (50, 90). Pixel (22, 62) lies 28 away on both axes,
    // about 39.6 in all, so it is beyond the radius of 30 and must stay black.
    image.cornerRadius = 30;
    Draw();
    for (auto [x, y] : {std::pair{100, 100}, {22, 100}, {178, 100}, {100, 62}, {100, 138}})
        EXPECT_GE(Pixel(x, y) >> 16, 0xe0u) << x << "," << y;  // soft edges two pixels in
    EXPECT_EQ(Pixel(22, 62), 0x000000u);
}

TEST_F(RenderTest, CanvasTextIsDrawnInsideItsRectangle) {
    GameObject& canvas = CanvasObject();
    GameObject& label = canvas.AddChild("Label");
    // Centred on the screen, 180 x 60 covers x 10 to 190 and y 70 to 130, the bounds that the loop
    // below calls inside.
    label.AddComponent<UIRect>().sizeDelta = {180, 60};
    auto& text = label.AddComponent<UIText>();
    text.text = "Hello";
    text.fontSize = 40;
    Draw();
    int lit = 0, outside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            if (Pixel(x, y) == 0) continue;
            bool inside = x >= 10 && x < 190 && y >= 70 && y < 130;
            (inside ? lit : outside) += 1;
        }
    // The floor shows that glyphs were really drawn; the next check shows that not one pixel
    // spilled over the edge.
    EXPECT_GT(lit, 300);
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(renderer->textCache().size(), 1u);
    Draw();  // the same text again comes from the cache
    EXPECT_EQ(renderer->textCache().size(), 1u);
}

// Solid art is copied without blending, so a pixel it leaves bare shows as a
// black speck (a gap between two bands of rock made a dark line along every
// tile). Drawn at its native size and at the sizes a screen may ask for.
TEST(SolidArt, LeavesNoPixelBare) {
    struct Case { const char* key; void (*draw)(cairo_t*, double, double); double w, h; };
    const Case cases[] = {{"ground/tile", art::DrawGroundTile, 820, 196},
                          {"ground/top", art::DrawGroundTop, 820, 196},
                          {"ground/bottom", art::DrawGroundBottom, 820, 196},
                          {"ground/side", art::DrawGroundSide, 820, 196},
                          {"ground/side_top", art::DrawGroundSideTop, 820, 196},
                          {"elevator/compartment", art::DrawShaftCompartment, 128, 192}};
    for (const Case& c : cases)
        for (double density : {0.625, 1.0, 1.5}) {
            int w = int(std::ceil(c.w * density)), h = int(std::ceil(c.h * density));
            cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
            // The scale comes from the rounded size, not from density: 820 x 0.625 = 512.5 becomes
            // 513 pixels. Scaling by 0.625 itself would leave the last column half covered, and it
            // would count as bare.
            cairo_t* cr = cairo_create(surface);
            cairo_scale(cr, double(w) / c.w, double(h) / c.h);
            c.draw(cr, c.w, c.h);
            cairo_destroy(cr);
            // Cairo must finish its pending drawing before the pixels are read straight from
            // memory.
            cairo_surface_flush(surface);
            const uint8_t* data = cairo_image_surface_get_data(surface);
            // An alpha below 255 counts as bare, so half covered pixels fail too. Only the first
            // one's place is kept, for the message.
            int stride = cairo_image_surface_get_stride(surface), bare = 0, firstX = -1, firstY = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if ((reinterpret_cast<const uint32_t*>(data + y * stride)[x] >> 24) != 255 && bare++ == 0)
                        firstX = x, firstY = y;
            EXPECT_EQ(bare, 0) << c.key << " at " << density << ": first bare pixel at " << firstX << "," << firstY;
            cairo_surface_destroy(surface);
        }
}

}  // namespace
}  // namespace slime
