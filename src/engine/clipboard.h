#pragma once
// The system clipboard's text, as the game sees it. The engine starts with one
// of its own (a string in memory, which is what the headless driver and the
// tests use); the window front end puts the platform's clipboard in its place.

#include <string>

namespace slime {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual std::string GetText() { return text_; }
    // False when the platform refused the text.
    virtual bool SetText(const std::string& text) {
        text_ = text;
        return true;
    }

private:
    std::string text_;
};

}  // namespace slime
