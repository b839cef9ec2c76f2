/*
 * Renders the catalog's sprites into one Cairo surface and uploads it as a single SDL texture,
 * with a map from sprite key to its place there. EnsureDensity keeps the current sheet while it is
 * close enough to the wanted density and otherwise calls Build. Build packs, draws, converts the
 * alpha and uploads, and only then replaces the texture and map together, so a failed rebuild
 * leaves the earlier pair in use.
 */
#include "render/atlas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace slime {

namespace {

constexpr int kGutter = 2;  // keeps linear filtering from bleeding a neighbour in
constexpr int kMaxAtlasWidth = 2048;

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Cairo keeps premultiplied alpha; SDL's blending wants it straight.
void Unpremultiply(uint8_t* data, int width, int height, int stride) {
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            // Both ends need no work: opaque pixels are the same in either form, and zero alpha
            // would divide by zero.
            if (a == 0 || a == 255) continue;
            // Adding a / 2 rounds to nearest: a stored 64 at alpha 128 gives (16320 + 64) / 128 =
            // 128. The min keeps a channel from spilling into its neighbour's bits.
            uint32_t r = std::min(255u, (((p >> 16) & 0xff) * 255 + a / 2) / a);
            uint32_t g = std::min(255u, (((p >> 8) & 0xff) * 255 + a / 2) / a);
            uint32_t b = std::min(255u, ((p & 0xff) * 255 + a / 2) / a);
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
}

}  // namespace

Atlas::~Atlas() {
    if (texture_) SDL_DestroyTexture(texture_);
}

// The pointer refers into the current map, so don't hold it across a successful rebuild, which
// replaces the whole map.
const Atlas::Entry* Atlas::Find(std::string_view key) const {
    auto it = entries_.find(std::string(key));
    return it == entries_.end() ? nullptr : &it->second;
}

bool Atlas::EnsureDensity(float density, std::string& error) {
    density = std::clamp(density, 0.25f, 4.f);
    // Within a quarter either way the sprites still look sharp; redrawing on
    // every small resize step would stall the window while it is dragged.
    if (texture_ && density / requested_ < 1.25f && requested_ / density < 1.25f) return true;
    return Build(density, error);
}

bool Atlas::Build(float density, std::string& error) {
    // Kept apart because density may shrink below. If 2 were asked for and 1.28 built, comparing
    // against 1.28 would make EnsureDensity rebuild on each call.
    float requested = density;
    SDL_RendererInfo info{};
    int maxSide = 4096;
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0)
        maxSide = std::min(info.max_texture_width, info.max_texture_height);

    // Shelf packing, tallest first; shrink the density if the result would not fit.
    const auto& sprites = catalog_.sprites();
    // Sorts indices rather than sprites, so slots stays parallel to the catalog for the drawing
    // loop.
    std::vector<size_t> order(sprites.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return sprites[a].height > sprites[b].height; });
    std::vector<SDL_Rect> slots(sprites.size());
    int width = 0, height = 0;
    for (;;) {
        int limit = std::min(kMaxAtlasWidth, maxSide);
        int x = kGutter, y = kGutter, shelf = 0;
        width = 0;
        for (size_t i : order) {
            int w = std::max(1, int(std::ceil(sprites[i].width * density)));
            int h = std::max(1, int(std::ceil(sprites[i].height * density)));
            // Starts a new shelf when the sprite would cross the right edge. The second test
            // leaves a sprite wider than the limit on its own row instead of adding an empty shelf
            // first.
            if (x + w + kGutter > limit && x > kGutter) x = kGutter, y += shelf + kGutter, shelf = 0;
            slots[i] = {x, y, w, h};
            x += w + kGutter;
            shelf = std::max(shelf, h);
            width = std::max(width, x);
        }
        height = y + shelf + kGutter;
        // Each retry repacks from scratch at 0.8 of the density, such as 1, 0.8, 0.64. At 0.25 or
        // below the layout is taken even if too large, which ends the loop.
        if ((width <= maxSide && height <= maxSide) || density <= 0.25f) break;
        density *= 0.8f;
    }

    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(width, 1), std::max(height, 1)));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = std::string("sprite atlas: ") + cairo_status_to_string(cairo_surface_status(surface.get()));
        return false;
    }
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    std::unordered_map<std::string, Entry> entries;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteArt& art = sprites[i];
        const SDL_Rect& slot = slots[i];
        cairo_save(cr.get());
        cairo_rectangle(cr.get(), slot.x, slot.y, slot.w, slot.h);
        cairo_clip(cr.get());
        cairo_translate(cr.get(), slot.x, slot.y);
        // Scales by the slot, not by density, because slots are rounded up: a 33 wide sprite at
        // 1.25 gets 42 pixels, and this fills them all.
        cairo_scale(cr.get(), double(slot.w) / art.width, double(slot.h) / art.height);
        if (art.draw) art.draw(cr.get(), art.width, art.height);
        cairo_restore(cr.get());
        int border = art.border > 0 ? std::max(1, int(std::lround(art.border * density))) : 0;
        // Half the slot is the most a border may take, so opposite borders cannot overlap.
        border = std::min({border, slot.w / 2, slot.h / 2});
        entries[art.key] = {slot, border, float(art.width), float(art.height)};
    }
    // Cairo must finish pending drawing before the pixels are touched directly.
    cairo_surface_flush(surface.get());

    uint8_t* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    Unpremultiply(data, width, height, stride);
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, data, stride) != 0) {
        error = std::string("sprite atlas: ") + SDL_GetError();
        if (texture) SDL_DestroyTexture(texture);
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Everything that can report failure is behind us, so the old texture can go.
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = texture;
    density_ = density;
    requested_ = requested;
    entries_ = std::move(entries);
    return true;
}

}  // namespace slime
