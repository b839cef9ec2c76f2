#pragma once
// The desktop's clipboard for the game (the save's export and import text).

#include <SDL.h>

#include <string>

#include "engine/clipboard.h"

namespace slime {

class SdlClipboard : public Clipboard {
public:
    std::string GetText() override {
        char* text = SDL_GetClipboardText();  // "" when empty or on failure, never null in SDL 2
        std::string copy = text ? text : "";
        SDL_free(text);
        return copy;
    }
    bool SetText(const std::string& text) override { return SDL_SetClipboardText(text.c_str()) == 0; }
};

}  // namespace slime
