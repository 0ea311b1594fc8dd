// Texts for the renderer: each text is rendered once per font into a white
// texture and kept, so that a frame draws a text it drew before by copying
// the texture, tinted by colour and alpha modulation. A text not drawn for
// the idle time is dropped.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

class TTextTextures {
public:
    // Milliseconds a text may go undrawn before its texture is dropped.
    static constexpr uint32_t DefaultIdleMs = 10000;

    explicit TTextTextures(SDL_Renderer* renderer, uint32_t idleMs = DefaultIdleMs);
    ~TTextTextures();
    TTextTextures(const TTextTextures&) = delete;
    TTextTextures& operator=(const TTextTextures&) = delete;

    // Draws the 8-bit text in the font of the font table with its top left
    // corner at (x, y), in the colour (red in the lowest byte, as MakeColor
    // gives it) and alpha. False when nothing was drawn: an empty text, a
    // font outside the table or without a face.
    bool Draw(int32_t fontId, const std::string& text, int x, int y, uint32_t colour,
              uint8_t alpha = 255);
    // The texture of the text and its size, rendered on first use; none as
    // Draw answers false. Valid until the next Draw, Purge or Clear.
    SDL_Texture* Texture(int32_t fontId, const std::string& text, int& width, int& height);

    // Drops the textures not used for the idle time. Draw calls it itself
    // at most once per half idle time.
    void Purge();
    // Drops every texture (the renderer or the font table is going).
    void Clear();

    int Count() const { return static_cast<int>(entries_.size()); }
    // Texts rendered so far (each one a rasterisation and an upload).
    int64_t Rendered() const { return rendered_; }

private:
    struct TEntry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        uint32_t lastUse = 0;
    };
    SDL_Renderer* renderer_;
    uint32_t idleMs_;
    uint32_t lastPurge_;
    int64_t rendered_ = 0;
    std::unordered_map<std::string, TEntry> entries_;
};
