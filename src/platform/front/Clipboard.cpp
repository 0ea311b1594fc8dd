/*
 * Reads the system clipboard through SDL as one-line text in the running language's code page, and
 * writes UTF-8 text back.
 */
#include "platform/front/Clipboard.h"

#include <SDL.h>

namespace plat::front {

std::string PastableText(std::string_view utf8, TCodePage page) {
    std::string text = Utf8ToCodePage(utf8, page);
    std::erase_if(text, [](char c) {
        // Unsigned, or accented bytes such as 0xE9 would be negative where char is signed and get
        // erased.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 || b == 0x7F;
    });
    return text;
}

std::string ClipboardText() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || !SDL_HasClipboardText()) return {};
    char* raw = SDL_GetClipboardText();
    if (!raw) return {};
    std::string text = PastableText(raw, CurrentCodePage());
    SDL_free(raw);
    return text;
}

bool SetClipboardText(const std::string& utf8) {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(utf8.c_str()) == 0;
}

}  // namespace plat::front
