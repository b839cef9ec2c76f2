#pragma once
// Text as textures, made with SDL2_ttf and kept in a cache.
//
// A text is laid out in lines (its own line breaks, then word wrap at the
// given width), each line drawn in the outline colour with a widened outline
// font and the fill drawn over it, all into one surface that becomes one
// texture. Textures are keyed by the text and everything that changes its
// pixels (size, weight, fill and outline colours, wrap width, alignment);
// the fill's alpha is not part of the key, it is applied when drawing, so a
// fading label keeps one texture. The least recently used textures go when
// the cache is over its budget, at the end of a frame, so a texture handed
// out stays valid for the rest of the frame.

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

namespace slime {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
    int pixelSize = 24;  // the font's em size in device pixels
    bool bold = true;
    SDL_Color fill{255, 255, 255, 255};  // alpha ignored (applied per draw)
    SDL_Color outline{0, 0, 0, 0};       // alpha 0: no outline
    int wrapWidth = 0;                   // pixels; 0: no wrapping
    TextAlign align = TextAlign::Center;
};

class TextCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    // The font files are read once; a missing one is reported by ok().
    TextCache(SDL_Renderer* renderer, const std::string& regularFont, const std::string& boldFont);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    bool ok(std::string& error) const;
    // Null for empty text or when the text cannot be drawn. Valid until EndFrame().
    const Texture* Get(const std::string& text, const TextStyle& style);
    // Drops the least recently used textures beyond the budget.
    void EndFrame();
    size_t size() const { return entries_.size(); }
    size_t bytes() const { return bytes_; }

    static constexpr size_t kMaxEntries = 512;
    static constexpr size_t kMaxBytes = 48u << 20;

private:
    struct Entry {
        std::string key;
        Texture texture;
        uint64_t lastFrame = 0;
    };
    TTF_Font* Font(int pixelSize, bool bold, int outline);
    SDL_Surface* Render(const std::string& text, const TextStyle& style);

    SDL_Renderer* renderer_;
    std::vector<uint8_t> fontData_[2];  // regular, bold
    std::string fontError_;
    // Opened faces by (size, bold, outline), least recently used first.
    std::list<std::pair<std::tuple<int, bool, int>, TTF_Font*>> fonts_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    size_t bytes_ = 0;
    uint64_t frame_ = 1;
};

}  // namespace slime
