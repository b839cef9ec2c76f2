/*
 * Turns styled strings into SDL textures and keeps them for reuse across frames. Get looks up the
 * text and style in an index; on a miss Render wraps, measures and draws the lines onto a surface
 * with faces from Font, and Get uploads the result. Textures and open faces each sit in a list
 * ordered by last use, textures newest first and faces newest last. EndFrame closes each frame and
 * evicts textures, so a pointer from Get holds good until then.
 */
#include "render/text.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace slime {

namespace {

// Each combination of size, weight and outline width takes one of these places.
constexpr size_t kMaxFonts = 24;

// Empty lines are kept, so blank rows still take up height: "a\n" gives "a" and "", and an empty
// text gives one empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

int TextWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Greedy word wrap; a word longer than the width keeps a line to itself.
std::vector<std::string> Wrap(TTF_Font* font, const std::string& text, int width) {
    std::vector<std::string> out;
    for (const std::string& paragraph : SplitLines(text)) {
        if (width <= 0 || TextWidth(font, paragraph) <= width) {
            out.push_back(paragraph);
            continue;
        }
        std::string line;
        size_t i = 0;
        // If each character is 10 wide and the width is 60, "aa bbb cc" becomes "aa bbb" (exactly
        // 60, which still fits) and "cc".
        while (i < paragraph.size()) {
            size_t space = paragraph.find(' ', i);
            std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
            i = space == std::string::npos ? paragraph.size() : space + 1;
            std::string candidate = line.empty() ? word : line + " " + word;
            // Without the check for an empty line, an overlong first word would put a blank line
            // above itself.
            if (!line.empty() && TextWidth(font, candidate) > width) {
                out.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
        }
        out.push_back(line);
    }
    return out;
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, const std::string& regularFont, const std::string& boldFont)
    : renderer_(renderer) {
    const std::string* files[2] = {&regularFont, &boldFont};
    for (int i = 0; i < 2; ++i) {
        std::ifstream in(*files[i], std::ios::binary);
        // The whole file stays in memory, as every face is opened from these bytes. An empty file
        // counts as unreadable, and only the first failure is kept.
        fontData_[i].assign(std::istreambuf_iterator<char>(in), {});
        if (fontData_[i].empty() && fontError_.empty()) fontError_ = "cannot read the font " + *files[i];
    }
}

// Open faces still read from fontData_, so they are closed here, before the members are destroyed.
TextCache::~TextCache() {
    for (auto& e : entries_) SDL_DestroyTexture(e.texture.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

bool TextCache::ok(std::string& error) const {
    error = fontError_;
    return fontError_.empty();
}

// The returned face belongs to the cache and may be closed by a later call that opens another. A
// hit moves to the back, which leaves the least recently used face at the front to be closed when
// the list is full.
TTF_Font* TextCache::Font(int pixelSize, bool bold, int outline) {
    auto key = std::make_tuple(pixelSize, bold, outline);
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (it->first != key) continue;
        fonts_.splice(fonts_.end(), fonts_, it);
        return fonts_.back().second;
    }
    const auto& data = fontData_[bold ? 1 : 0];
    if (data.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(data.data(), int(data.size()));
    // The 1 makes SDL_ttf close `rw` itself, so it is not freed here.
    TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    if (!font) return nullptr;
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    if (fonts_.size() >= kMaxFonts) {
        TTF_CloseFont(fonts_.front().second);
        fonts_.pop_front();
    }
    fonts_.emplace_back(key, font);
    return font;
}

SDL_Surface* TextCache::Render(const std::string& text, const TextStyle& style) {
    TTF_Font* fill = Font(style.pixelSize, style.bold, 0);
    if (!fill) return nullptr;
    // The outline grows with the size but stays a thin rim.
    int outlineWidth = style.outline.a > 0 ? std::max(1, style.pixelSize / 14) : 0;
    // The rim is 3 pixels at size 42 and 1 at size 10. If its face cannot be opened, the text is
    // drawn without a rim but keeps the padding.
    TTF_Font* rim = outlineWidth ? Font(style.pixelSize, style.bold, outlineWidth) : nullptr;
    // `fill` was the face used last, so opening the rim face cannot have closed it.

    std::vector<std::string> lines = Wrap(fill, text, style.wrapWidth);
    int lineSkip = TTF_FontLineSkip(fill);
    int width = 0;
    for (auto& line : lines) width = std::max(width, TextWidth(fill, line));
    width += 2 * outlineWidth;
    // Two lines with a skip of 20 and a rim of 2 need 44 pixels.
    int height = lineSkip * int(lines.size()) + 2 * outlineWidth;
    if (width <= 0 || height <= 0) return nullptr;

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    // SDL blends straight alpha as if the clear pixels had a colour: give them
    // the colour drawn first, so soft edges do not pick up a stray tint.
    SDL_Color under = rim ? style.outline : style.fill;
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, under.r, under.g, under.b, 0));
    SDL_Color fillColour{style.fill.r, style.fill.g, style.fill.b, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // On a surface 100 wide, a line of 60 starts at 0, 40 or 20 for left, right or centre.
        int lineWidth = TextWidth(fill, lines[i]) + 2 * outlineWidth;
        int x = style.align == TextAlign::Left    ? 0
                : style.align == TextAlign::Right ? width - lineWidth
                                                  : (width - lineWidth) / 2;
        int y = int(i) * lineSkip;
        // The rim goes down first so that the fill covers its inner part. Outlined glyphs reach
        // outlineWidth further on each side, hence the shift of the fill below.
        if (rim) {
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(rim, lines[i].c_str(), style.outline)) {
                SDL_Rect at{x, y, s->w, s->h};
                SDL_BlitSurface(s, nullptr, target, &at);
                SDL_FreeSurface(s);
            }
        }
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(fill, lines[i].c_str(), fillColour)) {
            SDL_Rect at{x + outlineWidth, y + outlineWidth, s->w, s->h};
            SDL_BlitSurface(s, nullptr, target, &at);
            SDL_FreeSurface(s);
        }
    }
    return target;
}

// Null means empty text, a size below 1, or a failure to render or upload. Failures are not
// stored, so the next call tries again.
const TextCache::Texture* TextCache::Get(const std::string& text, const TextStyle& style) {
    if (text.empty() || style.pixelSize < 1) return nullptr;
    std::string key = text;
    key += '\x1f';
    const SDL_Color& f = style.fill;
    const SDL_Color& o = style.outline;
    // The fill's alpha is left out because Render draws the fill opaque, so styles that differ
    // only there share a texture. Whatever else affects the picture must be in the key, or a wrong
    // texture would be returned.
    key += std::to_string(style.pixelSize) + ',' + (style.bold ? 'b' : 'r') + ',' + std::to_string(f.r) + ',' +
           std::to_string(f.g) + ',' + std::to_string(f.b) + ',' + std::to_string(o.r) + ',' + std::to_string(o.g) +
           ',' + std::to_string(o.b) + ',' + std::to_string(o.a) + ',' + std::to_string(style.wrapWidth) + ',' +
           std::to_string(int(style.align));
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the entry without invalidating list iterators, so the one held in index_
        // stays right.
        entries_.splice(entries_.begin(), entries_, it->second);
        entries_.front().lastFrame = frame_;
        return &entries_.front().texture;
    }
    SDL_Surface* surface = Render(text, style);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    entries_.push_front({key, {texture, w, h}, frame_});
    index_[key] = entries_.begin();
    bytes_ += size_t(w) * size_t(h) * 4;
    return &entries_.front().texture;
}

// Get moves what it returns to the front, so if the back entry was used this frame, all the others
// were too. The cache can then stay over its limits until a later frame.
void TextCache::EndFrame() {
    // Only textures not used this frame may go: their pointers are out of use.
    while ((entries_.size() > kMaxEntries || bytes_ > kMaxBytes) && !entries_.empty() &&
           entries_.back().lastFrame != frame_) {
        Entry& e = entries_.back();
        bytes_ -= size_t(e.texture.width) * size_t(e.texture.height) * 4;
        SDL_DestroyTexture(e.texture.texture);
        index_.erase(e.key);
        entries_.pop_back();
    }
    // Counting up last makes the current entries evictable next frame, unless Get touches them
    // again.
    ++frame_;
}

}  // namespace slime
