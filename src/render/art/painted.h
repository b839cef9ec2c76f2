#pragma once
// Which sprites carry their own colours.
//
// The game tints sprites (a renderer's colour multiplies the art). The
// game's own art under "farm/", "ground/", "elevator/", "storage/", "ui/" and
// "fx/" is painted in full colour, so for it only the tint's alpha counts
// (fades still work) and its red, green and blue are ignored. A few pieces
// are drawn in light greys on purpose, because the game colours them by tint:
// progress bars, cargo heaps and streams, particle sparks. The older generic
// shapes ("white", "circle", "panel", ...) are tinted as before.

#include <string_view>

namespace slime::art {

bool KeepsOwnColours(std::string_view key);
// Art that covers its whole rectangle with solid colour, so it can be copied
// rather than blended: the ground tiles and the shaft.
bool IsOpaque(std::string_view key);

}  // namespace slime::art
