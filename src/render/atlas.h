#pragma once
// The sprite atlas, drawn in code.
//
// Every sprite is a cairo drawing function with a native size in reference
// pixels (the 720 x 1280 layout's). The atlas draws all of them at the
// screen's pixel density into one cairo surface, packed in shelves with a
// transparent gutter, and uploads that as one SDL texture. When the density
// changes a lot (the window was resized, or moved to a denser screen) it
// draws them again, so sprites stay crisp at any size without image files.
//
// A sprite may declare a border (native pixels) that marks it as nine-sliced:
// stretched to any rectangle, its corners keep their shape (panels, buttons).

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <cairo.h>

namespace slime {

struct SpriteArt {
    std::string key;
    int width = 0, height = 0;  // native size
    float border = 0;           // nine-slice border, native pixels; 0 = stretched
    // Draws in native units: (0, 0) to (width, height), y down.
    std::function<void(cairo_t*, double width, double height)> draw;
};

class SpriteCatalog {
public:
    void Add(SpriteArt art) { sprites_.push_back(std::move(art)); }
    const std::vector<SpriteArt>& sprites() const { return sprites_; }

private:
    std::vector<SpriteArt> sprites_;
};

// The game's own sprites (art/catalog.cpp).
const SpriteCatalog& BuiltInSprites();

class Atlas {
public:
    struct Entry {
        SDL_Rect source;     // atlas pixels
        int border = 0;      // atlas pixels; 0 = not sliced
        float nativeWidth = 0, nativeHeight = 0;
    };

    Atlas(SDL_Renderer* renderer, const SpriteCatalog& catalog) : renderer_(renderer), catalog_(catalog) {}
    Atlas(const Atlas&) = delete;
    Atlas& operator=(const Atlas&) = delete;
    ~Atlas();

    // Draws the atlas for this many device pixels per native pixel, unless the
    // current one is close enough. False with `error` set when it cannot.
    bool EnsureDensity(float density, std::string& error);
    const Entry* Find(std::string_view key) const;
    SDL_Texture* texture() const { return texture_; }
    float density() const { return density_; }

private:
    bool Build(float density, std::string& error);

    SDL_Renderer* renderer_;
    const SpriteCatalog& catalog_;
    SDL_Texture* texture_ = nullptr;
    float density_ = 0;    // as drawn (smaller if the texture would be too big)
    float requested_ = 0;  // as asked for
    std::unordered_map<std::string, Entry> entries_;
};

}  // namespace slime
