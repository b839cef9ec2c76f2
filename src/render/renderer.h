#pragma once
// Draws the Engine's current world and screen controls onto an SDL renderer.
//
// A frame is: clear; the world (sprites and world text, by sorting order and
// then the order in which they first appeared; particle bursts on top),
// through the engine's camera; then every canvas in drawing order, walking
// its objects in hierarchy order (images, then texts, of each object before
// its children). Only active, enabled pieces are drawn and only those whose
// bounds touch the screen. The engine is only read, never changed.
// Subtrees that lay far off the view are not even walked (see Gather), and
// sprites take their poses from their animators (poses.h).
//
// The Renderer owns the atlas and the text cache, both tied to the SDL
// renderer it was made for, which must outlive it.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/engine.h"
#include "render/atlas.h"
#include "render/text.h"

namespace slime {

class Component;
class Canvas;
class TextLabel;

class Renderer {
public:
    // `assetsDir` holds fonts/ (the engine's resources folder).
    Renderer(SDL_Renderer* target, const std::string& assetsDir);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws one frame (no present). False with `error` set when the frame
    // could not be drawn at all (no atlas texture); a missing font or sprite
    // only leaves its pieces out or marked, and is logged once.
    bool Draw(Engine& engine, std::string& error);

    // The colour behind the world: the sky over the surface (the ground
    // covers everything below it).
    SDL_Color background{110, 196, 248, 255};

    const TextCache& textCache() const { return text_; }

    // How amounts are written (the player's setting); the game's letters by default.
    bool scientific = false;

    // Where a text would be drawn (pixels): `x` is its left, centre or right
    // edge by the style's alignment, `y` its vertical centre; wider than
    // `maxWidth` (when above 0) it is scaled down to fit. The suffix of an
    // amount ("k", "ka", "e15") is set smaller and lighter beside the digits.
    SDL_FRect PlaceText(const std::string& text, const TextStyle& style, float x, float y, float zoomX, float zoomY,
                        float maxWidth);
    // Where a world label is drawn now (screen pixels), as DrawWorld draws it.
    SDL_FRect WorldLabelBox(const Engine& engine, const TextLabel& label);

private:
    struct Seen {
        WeakAliveToken alive;
        uint64_t order;
    };
    // What is known of a subtree of the world from the last walk through it.
    struct Subtree {
        WeakAliveToken alive;
        Rect bounds{0, 0, -1, -1};  // world units; w < 0 when it draws nothing
        Vec2 anchor;                // the subtree root's world position then
        uint64_t lookedAt = 0;      // frame
        uint64_t trustFor = 0;      // frames
    };
    Rect Gather(const GameObject& object, std::vector<const Component*>& out, const Rect& view, uint64_t frame);
    uint64_t FirstSeen(const Component& component);
    void DrawWorld(Engine& engine);
    void DrawControls(const GameObject& object, const Canvas& canvas, Color tint, bool root);
    // A sprite into a pixel rectangle, nine-sliced if it has a border
    // (`cornerScale` device pixels per native border pixel).
    void DrawSprite(const std::string& key, SDL_Rect dst, SDL_Color colour, float cornerScale);
    void DrawSliced(const Atlas::Entry& entry, SDL_Rect dst, int corner);
    void DrawMissing(const std::string& key, const SDL_FRect& dst);
    // PlaceText, then the drawing with the fill's alpha.
    void DrawText(const std::string& text, const TextStyle& style, float x, float y, float zoomX, float zoomY,
                  float maxWidth, uint8_t alpha);
    std::string Shown(const std::string& text) const;
    bool OnScreen(const SDL_FRect& r) const;

    SDL_Renderer* target_;
    Atlas atlas_;
    TextCache text_;
    int width_ = 0, height_ = 0;
    std::set<std::string> reported_;
    std::unordered_map<const Component*, Seen> seen_;
    std::unordered_map<const GameObject*, Subtree> subtrees_;
    uint64_t nextOrder_ = 0;
};

}  // namespace slime
