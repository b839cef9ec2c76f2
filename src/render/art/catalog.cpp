#include "render/art/sprites.h"
#include "render/atlas.h"

namespace slime {

const SpriteCatalog& BuiltInSprites() {
    static const SpriteCatalog catalog = [] {
        SpriteCatalog c;
        //     key         native w, h   border  drawing
        c.Add({"white", 8, 8, 0, art::DrawWhite});
        c.Add({"circle", 64, 64, 32, art::DrawCircle});
        c.Add({"panel", 96, 96, 30, art::DrawPanel});
        c.Add({"button", 96, 96, 30, art::DrawButton});
        c.Add({"bar", 64, 32, 15, art::DrawBar});
        c.Add({"bar_fill", 64, 32, 15, art::DrawBarFill});
        c.Add({"slime", 128, 112, 0, art::DrawSlime});
        return c;
    }();
    return catalog;
}

}  // namespace slime
