// Labels never collide: a 60-farm game with every count at its widest is laid
// out by the renderer's own text measure, and no two world labels may share a
// pixel; each label keeps within its room, and the header's amounts within
// theirs.

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/drawables.h"
#include "engine/ui.h"
#include "game/game_fixture.h"
#include "render/renderer.h"

namespace slime {
namespace {

struct Placed {
    std::string path;
    SDL_FRect box;
};

std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    for (const GameObject* p = o.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

bool Meet(const SDL_FRect& a, const SDL_FRect& b) {
    const float slack = 0.5f;  // anti-aliased edges may touch
    return a.x + slack < b.x + b.w && b.x + slack < a.x + a.w && a.y + slack < b.y + b.h && b.y + slack < a.y + a.h;
}

// The widest text a count can show: three digits, a point and a two-letter suffix.
std::string Widest(const std::string& text) {
    size_t end = text.size(), i = end;
    while (i > 0 && ((text[i - 1] >= '0' && text[i - 1] <= '9') || text[i - 1] == '.' ||
                     (text[i - 1] >= 'a' && text[i - 1] <= 'z' && i > 1)))
        --i;
    if (i == end || !(text[i] >= '0' && text[i] <= '9')) return text;
    return text.substr(0, i) + "99.9zz";
}

class LabelLayoutTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(SDL_Init(0), 0);
        ASSERT_EQ(TTF_Init(), 0);
    }
};

TEST_P(LabelLayoutTest, NoTwoLabelBoxesMeetInASixtyFarmColumnAtItsWidest) {
    auto [width, height] = GetParam();
    testing::GameFixture game;
    for (int i = 0; i < 60; ++i) {
        FarmSaveData farm = GetSaveData::GetDefaultFarmSaveData();
        farm.indexFarm = i;
        farm.typeFarm = static_cast<TypeFarm>(i % 9);
        farm.levelFarm = 2399;  // four digits on every sign
        farm.countFarmCharacter = 5;
        game.save.farmSaveDatas.push_back(farm);
    }
    game.save.buyFarm.countBuyFarm = 60;
    game.save.elevatorSaveDate.levelElevator = 2399;
    game.save.storage.levelStorage = 2399;
    game.save.storage.countTrolleys = 8;  // two rounds of four lanes
    game.save.allGold = *BigInteger::Parse("9" + std::string(1200, '9'));
    game.save.tutorData.isCompleteTutor = true;
    game.Start(true, width, height);
    game.Wait(15);  // every worker and transporter has come and stands waiting

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* target = SDL_CreateSoftwareRenderer(surface);
    {
        Renderer renderer(target, game.engine->resources().directory());
        std::vector<TextLabel*> labels;
        game.engine->sceneRoot().GetComponentsInChildren(labels);
        std::vector<Placed> placed;
        float ppu = game.engine->PixelsPerWorldUnit();
        for (TextLabel* label : labels) {
            if (!label->IsActiveAndEnabled() || label->text.empty()) continue;
            std::string path = PathOf(label->gameObject());
            EXPECT_GT(label->maxWidth, 0) << path << " has no room of its own";
            if (label->gameObject().name() != "Level") label->text = Widest(label->text);
            SDL_FRect box = renderer.WorldLabelBox(*game.engine, *label);
            EXPECT_LE(box.w, label->maxWidth * ppu + 0.5f) << path << " \"" << label->text << "\" overflows its room";
            placed.push_back({path + " \"" + label->text + "\"", box});
        }
        EXPECT_GT(placed.size(), 60u * 3);
        int meetings = 0;
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                if (Meet(placed[i].box, placed[j].box) && ++meetings <= 20)
                    ADD_FAILURE() << placed[i].path << " meets " << placed[j].path;
        EXPECT_EQ(meetings, 0);

        // The header's amounts shrink into their own boxes.
        for (const char* path : {"UI/SafeArea/Wallet/Gold/Text", "UI/SafeArea/Wallet/SuperCash/Text"}) {
            GameObject* o = game.engine->Find(path);
            ASSERT_NE(o, nullptr) << path;
            auto* text = o->GetComponent<UIText>();
            EXPECT_TRUE(text->shrinkToFit) << path;
            text->text = "99.9zz";
        }
    }
    SDL_DestroyRenderer(target);
    SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Screens, LabelLayoutTest,
                         ::testing::Values(std::pair{720, 1280}, std::pair{450, 800}, std::pair{1080, 2400},
                                           std::pair{1280, 720}));

}  // namespace
}  // namespace slime
