#pragma once
// Screenshots as PNG files.
//
// SaveScreenshot draws the engine's current frame with SDL's software
// renderer onto a plain memory surface of the engine's screen size, so it
// needs no display and no video subsystem (SDL_Init(0) and TTF_Init are
// enough; it starts SDL_ttf itself if nobody has). The pixels go out through
// cairo's PNG writer.

#include <string>

namespace slime {

class Engine;

bool SaveScreenshot(Engine& engine, const std::string& file, std::string& error);

// Writes 32-bit pixels laid out as SDL_PIXELFORMAT_ARGB8888 (alpha ignored).
bool WritePng(const void* pixels, int width, int height, int pitch, const std::string& file, std::string& error);

}  // namespace slime
