#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/drawables.h"
#include "engine/ui.h"
#include "game/core/numbers/notation.h"
#include "render/art/painted.h"
#include "render/poses.h"

namespace slime {

namespace {

// DejaVu's capital letters stand this high in an em; world text is sized by cap height.
constexpr float kCapHeightPerEm = 0.73f;
constexpr Vec2 kReference{720, 1280};
// An amount's suffix letters are this much smaller than its digits.
constexpr float kSuffixScale = 0.78f;

uint8_t Byte(float v) { return uint8_t(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

SDL_Rect Snap(float x, float y, float w, float h) {
    // Snap the edges, not the size, so neighbours share their seams.
    int x0 = int(std::lround(x)), y0 = int(std::lround(y));
    return {x0, y0, int(std::lround(x + w)) - x0, int(std::lround(y + h)) - y0};
}

TextAlign ToAlign(TextLabel::Align a) {
    return a == TextLabel::Align::Left ? TextAlign::Left : a == TextLabel::Align::Right ? TextAlign::Right : TextAlign::Center;
}
TextAlign ToAlign(UIText::Align a) {
    return a == UIText::Align::Left ? TextAlign::Left : a == UIText::Align::Right ? TextAlign::Right : TextAlign::Center;
}

// A small stable hash, so a particle keeps its own direction from frame to frame.
float Jitter(uint32_t seed) {
    seed ^= seed >> 16, seed *= 0x7feb352dU, seed ^= seed >> 15, seed *= 0x846ca68bU, seed ^= seed >> 16;
    return float(seed & 0xffff) / 65535.f;
}

TextStyle WorldTextStyle(const TextLabel& t, float ppu) {
    TextStyle style;
    style.pixelSize = std::clamp(int(std::lround(t.fontSize * ppu / kCapHeightPerEm)), 0, 512);
    style.bold = true;
    style.fill = ToSdl(t.color);
    style.outline = ToSdl(t.outline);
    style.align = ToAlign(t.align);
    return style;
}

struct WorldItem {
    int sortingOrder;
    uint64_t firstSeen;
    const SpriteRenderer* sprite;
    const TextLabel* label;
};

// World-space boxes (x, y at the low corner, y up); an empty box has w < 0.
constexpr Rect kNothing{0, 0, -1, -1};
bool IsEmpty(const Rect& r) { return r.w < 0; }
Rect Union(const Rect& a, const Rect& b) {
    if (IsEmpty(a)) return b;
    if (IsEmpty(b)) return a;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}
bool Overlaps(const Rect& a, const Rect& b) {
    return !IsEmpty(a) && a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// A sprite's centre in the world: its object's origin, moved by its offset.
Vec2 SpriteCentre(const SpriteRenderer& s) {
    const GameObject& object = s.gameObject();
    if (s.offset.x == 0 && s.offset.y == 0) return object.Position().xy();
    return object.TransformPoint({s.offset.x, s.offset.y, 0}).xy();
}

// Roughly where a drawable lands in the world; generous, as it only decides
// whether a subtree is worth walking.
Rect ReachOf(const Component& c) {
    const GameObject& object = c.gameObject();
    if (auto* s = dynamic_cast<const SpriteRenderer*>(&c)) {
        Vec3 scale = object.LossyScale();
        float reach = std::hypot(s->size.x * scale.x, s->size.y * scale.y) / 2;
        Vec2 p = SpriteCentre(*s);
        return {p.x - reach, p.y - reach, 2 * reach, 2 * reach};
    }
    if (auto* t = dynamic_cast<const TextLabel*>(&c)) {
        Vec3 scale = object.LossyScale();
        float w = t->fontSize * float(t->text.size() + 2) * std::fabs(scale.x), h = 2 * t->fontSize * std::fabs(scale.y);
        Vec2 p = object.Position().xy();
        return {p.x - w, p.y - h, 2 * w, 2 * h};
    }
    if (dynamic_cast<const ParticleEmitter*>(&c)) {
        Vec2 p = object.Position().xy();
        return {p.x - 2, p.y - 2, 4, 4};
    }
    return kNothing;
}

// How far (world units) a skipped subtree may have drifted toward the view
// before its next look, and how many frames a look is trusted for.
constexpr float kDriftMargin = 1.5f;
constexpr uint64_t kTrustFrames = 45;

}  // namespace

Renderer::Renderer(SDL_Renderer* target, const std::string& assetsDir)
    : target_(target),
      atlas_(target, BuiltInSprites()),
      text_(target, assetsDir + "/fonts/DejaVuSans.ttf", assetsDir + "/fonts/DejaVuSans-Bold.ttf") {}

// Walks the scene for the drawables to consider, skipping whole subtrees
// whose contents lay well outside the view when last looked at. A skipped
// subtree is looked at again after a while (each one at its own moment, so
// the looks spread over the frames), or at once when its last known box
// comes near the view, or when the subtree as a whole has moved; so the
// cost of a frame follows what is near the screen, not the length of the
// mine below it.
Rect Renderer::Gather(const GameObject& object, std::vector<const Component*>& out, const Rect& view, uint64_t frame) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return kNothing;
    Rect bounds = kNothing;
    for (auto& c : object.components())
        if (c->IsActiveAndEnabled()) {
            out.push_back(c.get());
            bounds = Union(bounds, ReachOf(*c));
        }
    for (auto& child : object.children()) {
        if (child->children().empty()) {
            bounds = Union(bounds, Gather(*child, out, view, frame));
            continue;
        }
        Subtree& known = subtrees_[child.get()];
        auto alive = known.alive.lock();
        bool fresh = alive && alive == child->aliveToken() && frame - known.lookedAt < known.trustFor;
        if (fresh) {
            // A subtree that travels as a whole (the elevator car) is looked at
            // again as soon as it has gone some way from where it was.
            Vec2 at = child->Position().xy();
            fresh = std::fabs(at.x - known.anchor.x) < kDriftMargin / 2 && std::fabs(at.y - known.anchor.y) < kDriftMargin / 2;
        }
        Rect near = IsEmpty(known.bounds) ? known.bounds
                                          : Rect{known.bounds.x - kDriftMargin, known.bounds.y - kDriftMargin,
                                                 known.bounds.w + 2 * kDriftMargin, known.bounds.h + 2 * kDriftMargin};
        // A subtree that drew nothing is walked every time: it is cheap, and
        // whatever appears in it (a first worker, say) shows at once.
        if (fresh && !IsEmpty(near) && !Overlaps(near, view)) {
            bounds = Union(bounds, known.bounds);
            continue;
        }
        if (!alive || alive != child->aliveToken()) {
            known.alive = child->aliveToken();
            // Spread the next looks of subtrees made in the same frame.
            known.trustFor = kTrustFrames + (reinterpret_cast<uintptr_t>(child.get()) >> 4) % kTrustFrames;
        }
        known.bounds = Gather(*child, out, view, frame);
        known.anchor = child->Position().xy();
        known.lookedAt = frame;
        bounds = Union(bounds, known.bounds);
    }
    return bounds;
}

uint64_t Renderer::FirstSeen(const Component& component) {
    Seen& seen = seen_[&component];
    // A new component may reuse a destroyed one's address: the token tells them apart.
    auto alive = seen.alive.lock();
    if (!alive || alive != component.aliveToken()) {
        seen.alive = component.aliveToken();
        seen.order = ++nextOrder_;
    }
    return seen.order;
}

bool Renderer::OnScreen(const SDL_FRect& r) const {
    return r.x < width_ && r.y < height_ && r.x + r.w > 0 && r.y + r.h > 0;
}

bool Renderer::Draw(Engine& engine, std::string& error) {
    engine.Settle();
    if (SDL_GetRendererOutputSize(target_, &width_, &height_) != 0) {
        error = std::string("renderer: ") + SDL_GetError();
        return false;
    }
    const Screen& screen = engine.screen();
    // The art is drawn at the scale the screen shows it: the reference fitted
    // inside the screen (the world's and the controls' fitting rule alike).
    float density = std::min(screen.width / kReference.x, screen.height / kReference.y);
    if (!atlas_.EnsureDensity(density, error)) return false;
    std::string fontError;
    if (!text_.ok(fontError) && reported_.insert("\x1f" "font").second)
        std::fprintf(stderr, "slimemine: %s; texts are left out\n", fontError.c_str());

    SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(target_, background.r, background.g, background.b, 255);
    SDL_RenderClear(target_);

    DrawWorld(engine);
    for (Canvas* canvas : engine.Canvases()) DrawControls(canvas->gameObject(), *canvas, Color::White(), true);

    text_.EndFrame();
    if (engine.clock().frame % 1024 == 0) {
        std::erase_if(seen_, [](const auto& entry) { return entry.second.alive.expired(); });
        std::erase_if(subtrees_, [](const auto& entry) { return entry.second.alive.expired(); });
    }
    return true;
}

void Renderer::DrawWorld(Engine& engine) {
    std::vector<const Component*> components;
    {
        const CameraView& camera = engine.camera();
        const Screen& screen = engine.screen();
        float halfH = camera.orthographicSize, halfW = halfH * float(screen.width) / float(std::max(screen.height, 1));
        Rect view{camera.position.x - halfW, camera.position.y - halfH, 2 * halfW, 2 * halfH};
        Gather(engine.sceneRoot(), components, view, engine.clock().frame);
    }
    std::vector<WorldItem> items;
    std::vector<const ParticleEmitter*> emitters;
    for (const Component* c : components) {
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c))
            items.push_back({s->sortingOrder, FirstSeen(*c), s, nullptr});
        else if (auto* t = dynamic_cast<const TextLabel*>(c))
            items.push_back({t->sortingOrder, FirstSeen(*c), nullptr, t});
        else if (auto* e = dynamic_cast<const ParticleEmitter*>(c))
            emitters.push_back(e);
    }
    std::sort(items.begin(), items.end(), [](const WorldItem& a, const WorldItem& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.firstSeen < b.firstSeen;
    });

    const float ppu = engine.PixelsPerWorldUnit();
    const double now = engine.clock().realTime;
    for (const WorldItem& item : items) {
        const GameObject& object = item.sprite ? item.sprite->gameObject() : item.label->gameObject();
        Vec3 scale = object.LossyScale();
        Vec2 centre = engine.WorldToScreen(item.sprite ? SpriteCentre(*item.sprite) : object.Position().xy());
        if (item.sprite) {
            const SpriteRenderer& s = *item.sprite;
            if (s.color.a <= 0) continue;
            const Pose pose = PoseFor(s, now);
            const std::string& key = pose.sprite ? *pose.sprite : s.sprite.str();
            centre.x += pose.offset.x * std::fabs(scale.x) * ppu;
            centre.y -= pose.offset.y * std::fabs(scale.y) * ppu;
            float w = s.size.x * std::fabs(scale.x) * pose.scale.x * ppu, h = s.size.y * std::fabs(scale.y) * pose.scale.y * ppu;
            SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
            float angle = -(object.WorldRotationZ() + pose.degrees);  // SDL turns clockwise, y down
            float reach = std::hypot(w, h) / 2;
            if (!OnScreen({centre.x - reach, centre.y - reach, 2 * reach, 2 * reach})) continue;
            const Atlas::Entry* entry = atlas_.Find(key);
            if (!entry) {
                DrawMissing(key, dst);
                continue;
            }
            int flip = ((s.flipX != (scale.x < 0)) ? SDL_FLIP_HORIZONTAL : 0) | (scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
            SDL_Color c = ToSdl(art::KeepsOwnColours(key) ? Color{1, 1, 1, s.color.a} : s.color);
            SDL_SetTextureColorMod(atlas_.texture(), c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(atlas_.texture(), c.a);
            if (angle == 0 && c.a == 255 && art::IsOpaque(key)) {
                // Solid art (the ground) is copied, not blended: most of a frame's pixels are ground.
                SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
                SDL_GetTextureBlendMode(atlas_.texture(), &blend);
                SDL_SetTextureBlendMode(atlas_.texture(), SDL_BLENDMODE_NONE);
                // Within a pixel of the art's own size it is copied at that size
                // (a plain copy costs far less than a stretch). Ground art is a
                // pixel larger than its slot, so stacked tiles overlap rather
                // than leave a seam of sky between them.
                SDL_Rect snapped = Snap(dst.x, dst.y, dst.w, dst.h);
                if (std::abs(snapped.w - entry->source.w) <= 1) snapped.w = entry->source.w;
                if (std::abs(snapped.h - entry->source.h) <= 1) snapped.h = entry->source.h;
                if (flip == 0)
                    SDL_RenderCopy(target_, atlas_.texture(), &entry->source, &snapped);
                else  // mirrored ground beside the column: still on whole pixels, so no seams
                    SDL_RenderCopyEx(target_, atlas_.texture(), &entry->source, &snapped, 0, nullptr, SDL_RendererFlip(flip));
                SDL_SetTextureBlendMode(atlas_.texture(), blend);
            } else if (angle == 0 && flip == 0)
                SDL_RenderCopyF(target_, atlas_.texture(), &entry->source, &dst);
            else
                SDL_RenderCopyExF(target_, atlas_.texture(), &entry->source, &dst, angle, nullptr, SDL_RendererFlip(flip));
        } else {
            const TextLabel& t = *item.label;
            if (t.color.a <= 0 || t.text.empty()) continue;
            // Drawn at the unscaled size and stretched by the object's scale, so
            // a pulsing label does not make a texture per frame.
            TextStyle style = WorldTextStyle(t, ppu);
            DrawText(t.text, style, centre.x, centre.y, std::fabs(scale.x), std::fabs(scale.y),
                     t.maxWidth * std::fabs(scale.x) * ppu, style.fill.a);
        }
    }

    // Bursts: every particle flies out on its own heading, slows, drops and
    // fades; a burst repeats for as long as its emitter plays (a strike).
    const Atlas::Entry* dot = atlas_.Find("fx/spark");
    if (!dot) dot = atlas_.Find("circle");
    for (const ParticleEmitter* e : emitters) {
        double elapsed = now - e->startedAt();
        if (!e->isPlaying() || e->duration <= 0 || elapsed < 0 || !dot) continue;
        const uint32_t burst = uint32_t(elapsed / e->duration);
        elapsed -= double(burst) * e->duration;
        float t = float(elapsed / e->duration);
        float out = 1 - (1 - t) * (1 - t);
        Vec2 origin = e->gameObject().Position().xy();
        SDL_Color c = ToSdl(e->color);
        SDL_SetTextureColorMod(atlas_.texture(), c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(atlas_.texture(), Byte(e->color.a * (1 - t)));
        int count = std::clamp(e->count, 0, 256);
        for (int i = 0; i < count; ++i) {
            uint32_t seed = uint32_t(i) * 2654435761u + uint32_t(e->playCount()) * 7919u + burst * 104729u;
            float heading = (i + 0.6f * Jitter(seed)) * 6.2831853f / float(std::max(count, 1));
            float reach = 0.6f + 0.5f * Jitter(seed ^ 0x9e37u);
            Vec2 p{origin.x + std::cos(heading) * reach * out, origin.y + std::sin(heading) * reach * out - 0.8f * t * t};
            Vec2 s = engine.WorldToScreen(p);
            float size = (0.16f + 0.08f * Jitter(seed ^ 0x51u)) * (1 - 0.5f * t) * ppu;
            SDL_FRect dst{s.x - size / 2, s.y - size / 2, size, size};
            if (OnScreen(dst)) SDL_RenderCopyF(target_, atlas_.texture(), &dot->source, &dst);
        }
    }
}

void Renderer::DrawControls(const GameObject& object, const Canvas& canvas, Color tint, bool root) {
    if (!object.activeInHierarchy() || object.IsDestroyed()) return;
    // A nested canvas is drawn in its own turn.
    if (!root && object.GetComponent<Canvas>()) return;
    if (auto* button = object.GetComponent<UIButton>(); button && button->IsActiveAndEnabled() && !button->interactable)
        tint = Multiply(tint, button->disabledTint);

    if (const UIRect* rect = object.GetComponent<UIRect>()) {
        const float canvasScale = canvas.ScaleFactor();
        Rect layout = rect->LayoutRect(), drawn = rect->CanvasRect();
        // The scales of this control and its parents (the press animation).
        float zoomX = layout.w != 0 ? drawn.w / layout.w : 1, zoomY = layout.h != 0 ? drawn.h / layout.h : 1;
        Rect sr = rect->ScreenRect();
        SDL_FRect box{sr.x, sr.y, sr.w, sr.h};
        for (auto& component : object.components()) {
            if (!component->IsActiveAndEnabled()) continue;
            if (auto* image = dynamic_cast<const UIImage*>(component.get())) {
                Color colour = Multiply(image->color, tint);
                if (colour.a <= 0 || image->fillAmount <= 0 || !OnScreen(box)) continue;
                SDL_Rect dst = Snap(box.x, box.y, box.w, box.h);
                bool clipped = image->fillAmount < 1;
                if (clipped) {
                    SDL_Rect clip{dst.x, dst.y, int(std::lround(dst.w * image->fillAmount)), dst.h};
                    SDL_RenderSetClipRect(target_, &clip);
                }
                float cornerScale = canvasScale * std::min(zoomX, zoomY);
                if (image->sprite.empty()) {
                    SDL_Color c = ToSdl(colour);
                    int radius = int(std::lround(image->cornerRadius * cornerScale));
                    const Atlas::Entry* disc = atlas_.Find("circle");
                    if (radius < 1 || !disc) {
                        SDL_SetRenderDrawColor(target_, c.r, c.g, c.b, c.a);
                        SDL_RenderFillRect(target_, &dst);
                    } else {
                        SDL_SetTextureColorMod(atlas_.texture(), c.r, c.g, c.b);
                        SDL_SetTextureAlphaMod(atlas_.texture(), c.a);
                        DrawSliced(*disc, dst, radius);
                    }
                } else {
                    if (image->preserveAspect) {
                        if (const Atlas::Entry* e = atlas_.Find(image->sprite)) {
                            float aspect = e->nativeWidth / e->nativeHeight;
                            float w = std::min(box.w, box.h * aspect), h = w / aspect;
                            dst = Snap(box.x + (box.w - w) / 2, box.y + (box.h - h) / 2, w, h);
                        }
                    }
                    // Painted art keeps its colours: only the tint of a disabled button and the alpha count.
                    if (art::KeepsOwnColours(image->sprite)) colour = Multiply({1, 1, 1, image->color.a}, tint);
                    DrawSprite(image->sprite, dst, ToSdl(colour), cornerScale);
                }
                if (clipped) SDL_RenderSetClipRect(target_, nullptr);
            } else if (auto* text = dynamic_cast<const UIText*>(component.get())) {
                if (text->color.a <= 0 || text->text.empty()) continue;
                TextStyle style;
                style.pixelSize = std::clamp(int(std::lround(text->fontSize * canvasScale)), 0, 512);
                style.bold = text->bold;
                style.fill = ToSdl(text->color);
                style.outline = ToSdl(text->outline);
                style.wrapWidth = std::max(0, int(std::lround(layout.w * canvasScale)));
                style.align = ToAlign(text->align);
                if (text->shrinkToFit) style.wrapWidth = 0;
                float x = text->align == UIText::Align::Left    ? box.x
                          : text->align == UIText::Align::Right ? box.x + box.w
                                                                : box.x + box.w / 2;
                DrawText(text->text, style, x, box.y + box.h / 2, zoomX, zoomY, text->shrinkToFit ? box.w : 0,
                         style.fill.a);
            }
        }
    }
    for (auto& child : object.children()) DrawControls(*child, canvas, tint, false);
}

void Renderer::DrawSprite(const std::string& key, SDL_Rect dst, SDL_Color colour, float cornerScale) {
    const Atlas::Entry* entry = atlas_.Find(key);
    if (!entry) {
        DrawMissing(key, {float(dst.x), float(dst.y), float(dst.w), float(dst.h)});
        return;
    }
    SDL_SetTextureColorMod(atlas_.texture(), colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(atlas_.texture(), colour.a);
    if (entry->border > 0)
        DrawSliced(*entry, dst, int(std::lround(entry->border / atlas_.density() * cornerScale)));
    else
        SDL_RenderCopy(target_, atlas_.texture(), &entry->source, &dst);
}

void Renderer::DrawSliced(const Atlas::Entry& entry, SDL_Rect dst, int corner) {
    corner = std::max(0, std::min({corner, dst.w / 2, dst.h / 2}));
    const SDL_Rect& s = entry.source;
    // Keep at least a pixel of middle to stretch: a disc sliced at its radius has none.
    const int bx = std::min(entry.border, (s.w - 1) / 2), by = std::min(entry.border, (s.h - 1) / 2);
    const int sx[4] = {s.x, s.x + bx, s.x + s.w - bx, s.x + s.w};
    const int sy[4] = {s.y, s.y + by, s.y + s.h - by, s.y + s.h};
    const int dx[4] = {dst.x, dst.x + corner, dst.x + dst.w - corner, dst.x + dst.w};
    const int dy[4] = {dst.y, dst.y + corner, dst.y + dst.h - corner, dst.y + dst.h};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            SDL_Rect from{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
            SDL_Rect to{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
            if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0)
                SDL_RenderCopy(target_, atlas_.texture(), &from, &to);
        }
}

SDL_FRect Renderer::WorldLabelBox(const Engine& engine, const TextLabel& t) {
    const GameObject& object = t.gameObject();
    Vec3 scale = object.LossyScale();
    float ppu = engine.PixelsPerWorldUnit();
    Vec2 centre = engine.WorldToScreen(object.Position().xy());
    return PlaceText(t.text, WorldTextStyle(t, ppu), centre.x, centre.y, std::fabs(scale.x), std::fabs(scale.y),
                     t.maxWidth * std::fabs(scale.x) * ppu);
}

std::string Renderer::Shown(const std::string& text) const {
    return scientific ? LettersToScientific(text) : text;
}

SDL_FRect Renderer::PlaceText(const std::string& raw, const TextStyle& style, float x, float y, float zoomX, float zoomY,
                              float maxWidth) {
    std::string text = Shown(raw);
    SuffixSplit split = SplitAmountSuffix(text);
    const TextCache::Texture* lead = text_.Get(std::string(split.lead), style);
    if (!lead) return {x, y, 0, 0};
    float w = float(lead->width), h = float(lead->height);
    if (!split.suffix.empty()) {
        TextStyle small = style;
        small.pixelSize = std::max(1, int(std::lround(style.pixelSize * kSuffixScale)));
        small.bold = false;
        if (const TextCache::Texture* suffix = text_.Get(std::string(split.suffix), small)) w += float(suffix->width);
    }
    w *= zoomX, h *= zoomY;
    if (maxWidth > 0 && w > maxWidth) {
        h *= maxWidth / w;
        w = maxWidth;
    }
    float left = style.align == TextAlign::Left ? x : style.align == TextAlign::Right ? x - w : x - w / 2;
    return {left, y - h / 2, w, h};
}

void Renderer::DrawText(const std::string& raw, const TextStyle& style, float x, float y, float zoomX, float zoomY,
                        float maxWidth, uint8_t alpha) {
    SDL_FRect box = PlaceText(raw, style, x, y, zoomX, zoomY, maxWidth);
    if (box.w <= 0 || !OnScreen(box)) return;
    std::string text = Shown(raw);
    SuffixSplit split = SplitAmountSuffix(text);
    const TextCache::Texture* lead = text_.Get(std::string(split.lead), style);
    const TextCache::Texture* suffix = nullptr;
    if (!split.suffix.empty()) {
        TextStyle small = style;
        small.pixelSize = std::max(1, int(std::lround(style.pixelSize * kSuffixScale)));
        small.bold = false;
        suffix = text_.Get(std::string(split.suffix), small);
    }
    if (!lead) return;
    float natural = float(lead->width + (suffix ? suffix->width : 0));
    float fit = natural > 0 ? box.w / natural : 1;  // both zoom and the shrink
    float fitY = lead->height > 0 ? box.h / float(lead->height) : 1;
    SDL_FRect first{box.x, box.y, lead->width * fit, box.h};
    SDL_SetTextureAlphaMod(lead->texture, alpha);
    SDL_RenderCopyF(target_, lead->texture, nullptr, &first);
    if (suffix) {
        // Bottoms together, a touch up: the smaller letters sit on the digits' line.
        float sh = suffix->height * fitY;
        SDL_FRect second{box.x + first.w, box.y + box.h - sh - box.h * 0.04f, suffix->width * fit, sh};
        SDL_SetTextureAlphaMod(suffix->texture, uint8_t(alpha * 0.92f));
        SDL_RenderCopyF(target_, suffix->texture, nullptr, &second);
    }
}

void Renderer::DrawMissing(const std::string& key, const SDL_FRect& dst) {
    if (reported_.insert(key).second)
        std::fprintf(stderr, "slimemine: no sprite \"%s\"; drawn as a magenta box\n", key.c_str());
    SDL_SetRenderDrawColor(target_, 255, 0, 255, 255);
    SDL_RenderFillRectF(target_, &dst);
    SDL_SetRenderDrawColor(target_, 40, 0, 40, 255);
    SDL_RenderDrawLineF(target_, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    SDL_RenderDrawLineF(target_, dst.x + dst.w, dst.y, dst.x, dst.y + dst.h);
}

}  // namespace slime
