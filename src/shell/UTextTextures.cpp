/*
 * Turns texts into SDL textures in two cached steps: a white rendering per font and text, then a
 * tinted copy of it per colour and alpha. Draw goes through Texture, which finds the entry, makes
 * whichever step is not there yet and stamps the time of use. Purge drops entries by that stamp,
 * and Texture may trigger it before its own lookup, so a later call can end a pointer returned
 * earlier. Clear or destroy the object while its renderer still exists, since SDL frees a
 * renderer's textures with it.
 */
#include "shell/UTextTextures.h"

#include <SDL.h>

#include "platform/SysInfo.h"
#include "shell/UOrbFonts.h"

namespace {

std::string textKey(int32_t fontId, const std::string& text) {
    std::string key = std::to_string(fontId);
    // The digits of the id hold no zero byte, so the first one ends the id: font 1 with "23" and
    // font 12 with "3" get different keys.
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
                                    int& height, uint32_t colour, uint8_t alpha) {
    width = height = 0;
    if (!renderer_ || text.empty()) return nullptr;
    const uint32_t now = plat::tickCount();
    // Unsigned subtraction stays right when the tick counter wraps. With the default of 10000 ms a
    // purge runs at most every 5000 ms.
    if (now - lastPurge_ >= idleMs_ / 2) Purge();
    const std::string key = textKey(fontId, text);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        TOrbFont* font = OrbFonts() ? OrbFonts()->Get(fontId) : nullptr;
        SDL_Surface* rendered = font ? font->RenderText(text) : nullptr;
        // Nothing is cached on failure, so the next call tries the rendering again.
        if (!rendered) return nullptr;
        SDL_Surface* white = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(rendered);
        if (!white) return nullptr;
        ++rendered_;
        TEntry entry;
        entry.white = white;
        it = entries_.emplace(key, std::move(entry)).first;
    }
    TEntry& entry = it->second;
    entry.lastUse = now;
    width = entry.white->w;
    height = entry.white->h;
    // The alpha argument replaces the colour's top byte, so the tint alone identifies a texture
    // within the entry.
    const uint32_t tint = (colour & 0xFFFFFF) | (uint32_t{alpha} << 24);
    for (const TTinted& t : entry.tinted)
        if (t.colour == tint) return t.texture;
    // The rendering's pixels scaled by the colour and alpha.
    SDL_Surface* s = SDL_DuplicateSurface(entry.white);
    if (!s) return nullptr;
    // Ordered blue, green, red, alpha to follow the pixel's bytes upwards. Opaque red, tint
    // 0xFF0000FF, gives {0, 0, 255, 255} and turns a pixel 0xFFFFFFFF into 0xFFFF0000.
    const uint32_t mul[4] = {(tint >> 16) & 0xFF, (tint >> 8) & 0xFF, tint & 0xFF, alpha};
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                                static_cast<size_t>(y) * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            // ARGB in the pixel: blue in the lowest byte.
            const uint32_t b = (p & 0xFF) * mul[0] / 255, g = ((p >> 8) & 0xFF) * mul[1] / 255,
                           r = ((p >> 16) & 0xFF) * mul[2] / 255, a = (p >> 24) * mul[3] / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    SDL_UnlockSurface(s);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry.tinted.push_back({tint, texture});
    return texture;
}

bool TTextTextures::Draw(int32_t fontId, const std::string& text, int x, int y, uint32_t colour,
                         uint8_t alpha) {
    int w = 0, h = 0;
    SDL_Texture* texture = Texture(fontId, text, w, h, colour, alpha);
    if (!texture) return false;
    const SDL_Rect target{x, y, w, h};
    return SDL_RenderCopy(renderer_, texture, nullptr, &target) == 0;
}

// Leaves the entry without its rendering, which Texture would dereference, so the entry must be
// erased right afterwards, as Purge and Clear do.
void TTextTextures::release(TEntry& entry) {
    for (const TTinted& t : entry.tinted) SDL_DestroyTexture(t.texture);
    entry.tinted.clear();
    SDL_FreeSurface(entry.white);
    entry.white = nullptr;
}

void TTextTextures::Purge() {
    const uint32_t now = plat::tickCount();
    lastPurge_ = now;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (now - it->second.lastUse >= idleMs_) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TTextTextures::Clear() {
    for (auto& [key, entry] : entries_) release(entry);
    entries_.clear();
}
