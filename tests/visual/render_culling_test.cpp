// The renderer leaves far subtrees of the world unwalked; these cases make
// sure that nothing which reaches the screen is left out by it.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/drawables.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "render/renderer.h"

namespace slime {
namespace {

class Culling : public ::testing::Test {
protected:
    static Engine::Options Options() {
        Engine::Options o;
        o.assetsDir = SLIMEMINE_SOURCE_DIR "/assets";
        o.dateTime = std::make_unique<FakeDateTime>();
        return o;
    }
    void SetUp() override {
        if (!TTF_WasInit()) TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
        software_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(software_);
        renderer_ = std::make_unique<Renderer>(software_, SLIMEMINE_SOURCE_DIR "/assets");
        // A column of fifty rows two units apart, each a subtree holding one red square.
        GameObject& column = engine_.CreateObject("Column");
        for (int i = 0; i < 50; ++i) {
            GameObject& row = column.AddChild("Row " + std::to_string(i));
            row.localPosition = {0, -2.f * float(i), 0};
            GameObject& square = row.AddChild("Square");
            auto& sprite = square.AddComponent<SpriteRenderer>();
            sprite.sprite = "white";
            sprite.color = Color::Rgb(255, 0, 0);
            rows_.push_back(&row);
            squares_.push_back(&square);
        }
        engine_.Step(1.f / 60);
    }
    void TearDown() override {
        renderer_.reset();
        SDL_DestroyRenderer(software_);
        SDL_FreeSurface(surface_);
    }
    // Steps a frame, draws it, and tells whether the screen's centre is red.
    bool CentreIsRed() {
        engine_.Step(1.f / 60);
        std::string error;
        EXPECT_TRUE(renderer_->Draw(engine_, error)) << error;
        SDL_RenderPresent(software_);
        auto* pixels = static_cast<const uint32_t*>(surface_->pixels);
        uint32_t c = pixels[640 * (surface_->pitch / 4) + 360] & 0xffffff;
        return c == 0xff0000;
    }

    Engine engine_{Options()};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* software_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::vector<GameObject*> rows_, squares_;
};

TEST_F(Culling, ARowThatMovesIntoViewAsAWholeShowsAtOnce) {
    ASSERT_TRUE(CentreIsRed());  // row 0
    rows_[0]->SetActive(false);
    ASSERT_FALSE(CentreIsRed());
    rows_[40]->localPosition = {0, 0, 0};  // from 80 units below, in one frame
    EXPECT_TRUE(CentreIsRed());
}

TEST_F(Culling, TheViewJumpingDownShowsWhatIsThere) {
    rows_[0]->SetActive(false);
    ASSERT_FALSE(CentreIsRed());
    engine_.camera().position = {0, -60};  // row 30
    EXPECT_TRUE(CentreIsRed());
}

TEST_F(Culling, APieceThatLeavesItsFarRowShowsWithinAFewFrames) {
    rows_[0]->SetActive(false);
    ASSERT_FALSE(CentreIsRed());
    // The row stays where it is; only its square comes up (as a worker
    // would never do, but a careless template might).
    squares_[30]->localPosition = {0, 60, 0};
    int frames = 0;
    while (!CentreIsRed() && frames < 200) ++frames;
    EXPECT_LE(frames, 90);
}

TEST_F(Culling, NewAndDestroyedRowsAreSeenAtOnce) {
    rows_[0]->SetActive(false);
    ASSERT_FALSE(CentreIsRed());
    GameObject& row = rows_[0]->parent()->AddChild("New Row");
    auto& sprite = row.AddChild("Square").AddComponent<SpriteRenderer>();
    sprite.sprite = "white";
    sprite.color = Color::Rgb(255, 0, 0);
    EXPECT_TRUE(CentreIsRed());
    engine_.Destroy(row);
    EXPECT_FALSE(CentreIsRed());
}

}  // namespace
}  // namespace slime
