/*
 * Renders one frame off screen and encodes it as a PNG. SaveScreenshot makes a memory surface,
 * lets a temporary Renderer draw on it through a software SDL renderer, then passes the pixels to
 * WritePng, which gives them to cairo. Both report failure by returning false and filling `error`,
 * and the surface stays alive until the file is written.
 */
#include "render/screenshot.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>

#include "engine/engine.h"
#include "game/settings/settings_director.h"
#include "render/renderer.h"

namespace slime {

bool WritePng(const void* pixels, int width, int height, int pitch, const std::string& file, std::string& error) {
    // RGB24 is cairo's name for the same 32-bit xRGB words, with the top byte unused.
    int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    // Declared out here because cairo keeps using this memory until its surface is destroyed.
    std::vector<uint8_t> copy;
    const uint8_t* data = static_cast<const uint8_t*>(pixels);
    // Cairo wants its own row length, so rows with another pitch are repacked first: at width 101
    // it is 404 bytes, and a pitch of 408 sends each row through `copy` without its padding.
    if (stride != pitch) {
        copy.resize(size_t(stride) * size_t(height));
        for (int y = 0; y < height; ++y) std::memcpy(&copy[size_t(y) * stride], data + size_t(y) * pitch, size_t(width) * 4);
        data = copy.data();
    }
    // Cairo only reads the pixels here; the cast is its API's, not a write.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(const_cast<uint8_t*>(data), CAIRO_FORMAT_RGB24,
                                                                   width, height, stride);
    cairo_status_t status = cairo_surface_status(surface);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write the screenshot " + file + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

bool SaveScreenshot(Engine& engine, const std::string& file, std::string& error) {
    // If SDL_ttf is started here, it is left running afterwards.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("screenshot: cannot start the font library: ") + TTF_GetError();
        return false;
    }
    const int w = engine.screen().width, h = engine.screen().height;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("screenshot: ") + SDL_GetError();
        return false;
    }
    bool ok = false;
    if (SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface)) {
        {
            Renderer renderer(software, engine.resources().directory());
            if (SettingsDirector* settings = SettingsDirector::Find(engine))
                renderer.scientific = settings->Get().notation == TypeNotation::Scientific;
            ok = renderer.Draw(engine, error);
        }  // the renderer's textures go before the SDL renderer that made them
        // Presenting flushes drawing still queued in SDL, so the surface holds the whole frame
        // before its pixels are read.
        SDL_RenderPresent(software);
        SDL_DestroyRenderer(software);
        if (ok) ok = WritePng(surface->pixels, w, h, surface->pitch, file, error);
    } else {
        error = std::string("screenshot: ") + SDL_GetError();
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace slime
