// The game in an SDL window. A frame reads: events in (pointer, keys, life
// cycle, size), one engine step with the real time that passed, one draw,
// then a wait for the next frame's moment so an idle game does not burn a core.
// The rate is the game's own (60), 30 with the battery saver (the settings'
// switch or --battery-saver), and 10 while the window is in the background:
// without the focus, or minimised (then nothing is drawn); the game keeps
// running throughout, and minimising still tells it the app is paused.

#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/front_ends.h"
#include "game/settings/settings_director.h"
#include "app/sdl_clipboard.h"
#include "game/settings/settings_director.h"
#include "render/audio.h"
#include "render/renderer.h"
#include "render/screenshot.h"

namespace slime {

namespace {

constexpr int kDefaultWidth = 450, kDefaultHeight = 800;
// A frame longer than this (a breakpoint, a stalled disk) counts as this long.
constexpr double kMaxFrameSeconds = 0.25;

struct WindowDeleter {
    void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

int NoDisplay(const char* why) {
    std::cerr << "slimemine: no display to open a window on (" << why
              << "); run it headless instead, and it prints the state at the end: "
              << "slimemine --headless --seconds 10 --screenshot mine.png --after 9" << std::endl;
    return 1;
}

// Where a phone build asks the platform for its notch and rounded-corner
// insets (in pixels). The desktop has none beyond what the command line says.
std::optional<Rect> PlatformSafeAreaInsets(SDL_Window* /*window*/, const LaunchOptions& options) {
    return options.safeAreaInsets;
}

class WindowApp {
public:
    WindowApp(const LaunchOptions& options, SDL_Window* window, SDL_Renderer* renderer, Engine& engine)
        : options_(options), window_(window), renderer_(renderer), engine_(engine) {}

    int Run(const std::string& assetsDir);

private:
    void HandleEvent(const SDL_Event& e);
    void FitScreen();
    void SetPaused(bool paused);
    // Frames a second for now: the game's rate, the battery saver, the focus.
    int FrameRate() const;
    Vec2 FromWindow(float x, float y) const;
    bool SaveFrame(std::string& error);

    const LaunchOptions& options_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Engine& engine_;
    bool quit_ = false;
    bool paused_ = false;
    bool minimised_ = false;
    bool focused_ = true;  // until the window manager says otherwise
    Ref<SettingsDirector> settings_;
    bool mouseHeld_ = false;
    std::optional<SDL_FingerID> finger_;  // the one finger that acts as the pointer
    Vec2 lastPointer_;
    int pixelWidth_ = 0, pixelHeight_ = 0;
};

Vec2 WindowApp::FromWindow(float x, float y) const {
    // Mouse positions come in window units; on a high-density screen the
    // renderer has more pixels than that.
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    return {x * pixelWidth_ / std::max(1, w), y * pixelHeight_ / std::max(1, h)};
}

void WindowApp::FitScreen() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    if (w == pixelWidth_ && h == pixelHeight_) return;
    pixelWidth_ = w, pixelHeight_ = h;
    engine_.SetScreen(w, h, SafeAreaFromInsets(w, h, PlatformSafeAreaInsets(window_, options_)));
}

void WindowApp::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine_.SetAppPaused(paused);
}

void WindowApp::HandleEvent(const SDL_Event& e) {
    Input& input = engine_.input();
    switch (e.type) {
        case SDL_QUIT: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
        case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                minimised_ = true;
                SetPaused(true);
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && minimised_) {
                // RESTORED also follows un-maximising; only a restore from the dock resumes.
                minimised_ = false;
                SetPaused(false);
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                FitScreen();
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                focused_ = false;
                if (mouseHeld_ || finger_) {
                    // A press must not stay down for ever when its release goes to another window.
                    input.PushPointer(Input::Kind::Up, lastPointer_);
                    mouseHeld_ = false, finger_.reset();
                }
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                focused_ = true;
            }
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_r) input.PushKey(Key::R);
            else if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) input.PushKey(Key::Escape);
            else if (k == SDLK_SPACE) input.PushKey(Key::Space);
            else if (k == SDLK_F12) input.PushKey(Key::F12);
            break;
        }
        // Mouse and touch are one pointer: touches that SDL also reports as
        // mouse events are skipped here and taken from the finger events.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_) break;
            lastPointer_ = FromWindow(float(e.button.x), float(e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN && !mouseHeld_) {
                mouseHeld_ = true;
                input.PushPointer(Input::Kind::Down, lastPointer_);
            } else if (e.type == SDL_MOUSEBUTTONUP && mouseHeld_) {
                mouseHeld_ = false;
                input.PushPointer(Input::Kind::Up, lastPointer_);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || finger_) break;
            lastPointer_ = FromWindow(float(e.motion.x), float(e.motion.y));
            input.PushPointer(Input::Kind::Move, lastPointer_);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (mouseHeld_) break;
            if (e.type == SDL_FINGERDOWN && finger_) break;  // a second finger is ignored
            if (e.type != SDL_FINGERDOWN && finger_ != e.tfinger.fingerId) break;
            // Finger positions are fractions of the window.
            lastPointer_ = {e.tfinger.x * pixelWidth_, e.tfinger.y * pixelHeight_};
            if (e.type == SDL_FINGERDOWN) {
                finger_ = e.tfinger.fingerId;
                input.PushPointer(Input::Kind::Down, lastPointer_);
            } else if (e.type == SDL_FINGERMOTION) {
                input.PushPointer(Input::Kind::Move, lastPointer_);
            } else {
                finger_.reset();
                input.PushPointer(Input::Kind::Up, lastPointer_);
            }
            break;
        }
        default: break;
    }
}

int WindowApp::FrameRate() const {
    const SettingsDirector* settings = settings_.Get();
    bool saver = options_.batterySaver || (settings && settings->Get().batterySaver);
    // --unfocused holds the window in the background whatever focus it is given.
    return WindowFrameRate(engine_.targetFrameRate(), saver, focused_ && !options_.unfocused, minimised_);
}

bool WindowApp::SaveFrame(std::string& error) {
    std::vector<uint32_t> pixels(size_t(pixelWidth_) * size_t(pixelHeight_));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), pixelWidth_ * 4) != 0) {
        error = std::string("screenshot: ") + SDL_GetError();
        return false;
    }
    return WritePng(pixels.data(), pixelWidth_, pixelHeight_, pixelWidth_ * 4, options_.screenshot, error);
}

int WindowApp::Run(const std::string& assetsDir) {
    Renderer renderer(renderer_, assetsDir);
    FitScreen();
    const double frequency = double(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    double deadline = last / frequency;
    double runSeconds = 0;
    bool resized = false;
    std::string error;

    if (SettingsDirector* settings = SettingsDirector::Find(engine_)) settings_ = settings->Handle<SettingsDirector>();

    while (!quit_) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) HandleEvent(e);
        if (quit_) break;
        // Minimised, the game keeps running at the background rate with nothing to draw.
        if (!minimised_) FitScreen();

        uint64_t now = SDL_GetPerformanceCounter();
        double frameStart = now / frequency;
        double dt = std::min((now - last) / frequency, kMaxFrameSeconds);
        last = now;
        engine_.Step(float(dt));
        runSeconds += dt;

        if (!minimised_) {
            if (SettingsDirector* settings = SettingsDirector::Find(engine_))
                renderer.scientific = settings->Get().notation == TypeNotation::Scientific;
            if (!renderer.Draw(engine_, error)) {
                std::cerr << "slimemine: " << error << std::endl;
                return 1;
            }
            if (!options_.screenshot.empty() && runSeconds >= options_.screenshotAfter) {
                if (!SaveFrame(error)) {
                    std::cerr << "slimemine: " << error << std::endl;
                    return 1;
                }
                quit_ = true;
            }
            SDL_RenderPresent(renderer_);
        }
        if (options_.seconds && runSeconds >= *options_.seconds) quit_ = true;
        if (options_.resize && !resized && runSeconds >= options_.resize->after) {
            // As if the player dragged the window's corner: the next frame fits the new size.
            SDL_SetWindowSize(window_, options_.resize->width, options_.resize->height);
            resized = true;
        }

        // Wait for the next frame's moment (vsync may already have done most of
        // it), asleep unless an event comes; one that raises the rate (the focus
        // back, the window restored) cuts the wait short.
        int fps = FrameRate();
        double clock = SDL_GetPerformanceCounter() / frequency;
        deadline += 1.0 / fps;
        if (deadline < clock - 1.0 / fps) deadline = clock;  // fell behind: do not race to catch up
        while (!quit_ && clock < deadline) {
            int ms = std::max(1, int((deadline - clock) * 1000));
            if (SDL_WaitEventTimeout(&e, ms)) {
                HandleEvent(e);
                if (int raised = FrameRate(); raised > fps) {
                    deadline = std::min(deadline, frameStart + 1.0 / raised);
                    fps = raised;
                }
            }
            clock = SDL_GetPerformanceCounter() / frequency;
        }
    }
    return 0;
}

}  // namespace

int RunWindow(const LaunchOptions& options, const std::string& assetsDir, const std::string& dataDir) {
    // Touches come as finger events only, and the mouse never pretends to be a finger.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoDisplay(SDL_GetError());
    // With no display SDL falls back to drivers that draw nowhere; a window
    // nobody can see is no use, unless someone asked for that driver by name.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked))
        return NoDisplay("no screen found");

    int w = options.width ? options.width : kDefaultWidth, h = options.height ? options.height : kDefaultHeight;
    std::unique_ptr<SDL_Window, WindowDeleter> window(
        SDL_CreateWindow("Slime Mine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window) return NoDisplay(SDL_GetError());
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer(
        SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
    if (!renderer) {
        std::cerr << "slimemine: cannot draw in the window: " << SDL_GetError() << std::endl;
        return 1;
    }

    LaunchOptions gameOptions = options;
    SDL_GetRendererOutputSize(renderer.get(), &gameOptions.width, &gameOptions.height);
    std::unique_ptr<Engine> engine = CreateGame(gameOptions, assetsDir, dataDir, nullptr);
    engine->SetClipboard(std::make_unique<SdlClipboard>());
    // Sound only in the window, never headless; the player's settings mute it.
    auto audio = std::make_unique<Audio>(*engine);
    WindowApp app(options, window.get(), renderer.get(), *engine);
    int code = app.Run(assetsDir);
    audio.reset();
    // Leaving while saves fail is said, and is not a success.
    std::string message;
    if (!FinishGame(*engine, message)) {
        std::cerr << "slimemine: " << message << std::endl;
        if (code == 0) code = 1;
    }
    return code;
}

}  // namespace slime
