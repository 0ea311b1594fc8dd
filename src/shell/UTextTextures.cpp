#include "shell/UTextTextures.h"

#include <SDL.h>

#include "platform/SysInfo.h"
#include "shell/UOrbFonts.h"

namespace {

std::string textKey(int32_t fontId, const std::string& text) {
    std::string key = std::to_string(fontId);
    key += '\0';
    key += text;
    return key;
}

}  // namespace

TTextTextures::TTextTextures(SDL_Renderer* renderer, uint32_t idleMs)
    : renderer_(renderer), idleMs_(idleMs), lastPurge_(plat::tickCount()) {}

TTextTextures::~TTextTextures() {
    Clear();
}

SDL_Texture* TTextTextures::Texture(int32_t fontId, const std::string& text, int& width,
                                    int& height) {
    width = height = 0;
    if (!renderer_ || text.empty()) return nullptr;
    const uint32_t now = plat::tickCount();
    if (now - lastPurge_ >= idleMs_ / 2) Purge();
    const std::string key = textKey(fontId, text);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TOrbFont* font = OrbFonts() ? OrbFonts()->Get(fontId) : nullptr;
        SDL_Surface* surface = font ? font->RenderText(text) : nullptr;
        if (!surface) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
        TEntry entry;
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        entry.texture = texture;
        ++rendered_;
        it = entries_.emplace(key, entry).first;
    }
    it->second.lastUse = now;
    width = it->second.width;
    height = it->second.height;
    return it->second.texture;
}

bool TTextTextures::Draw(int32_t fontId, const std::string& text, int x, int y, uint32_t colour,
                         uint8_t alpha) {
    int w = 0, h = 0;
    SDL_Texture* texture = Texture(fontId, text, w, h);
    if (!texture) return false;
    SDL_SetTextureColorMod(texture, static_cast<uint8_t>(colour & 0xFF),
                           static_cast<uint8_t>((colour >> 8) & 0xFF),
                           static_cast<uint8_t>((colour >> 16) & 0xFF));
    SDL_SetTextureAlphaMod(texture, alpha);
    const SDL_Rect target{x, y, w, h};
    return SDL_RenderCopy(renderer_, texture, nullptr, &target) == 0;
}

void TTextTextures::Purge() {
    const uint32_t now = plat::tickCount();
    lastPurge_ = now;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (now - it->second.lastUse >= idleMs_) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TTextTextures::Clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
}
