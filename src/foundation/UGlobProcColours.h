// Colours, rich-text tags, font metrics and percentage curves of the front
// end, shared by every subsystem that dresses a text.
//
// A colour is one 32-bit value: red in the lowest byte, then green, blue and
// alpha (opacity, 255 opaque) in the top byte; its text form is
// "red|green|blue|alpha" in decimal.
//
// Fonts are named by their font number as text (an index into the font
// table). The font table belongs to the front end, which the engine never
// links; it is reached through TFontMetricsService, which the front end
// fills when it creates its table. Without a table every font measures with
// the fixed-pitch estimate below.
#pragma once

#include <cstdint>
#include <string>

// ---- Colours --------------------------------------------------------------

constexpr uint32_t MakeColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) {
    return uint32_t(red) | (uint32_t(green) << 8) | (uint32_t(blue) << 16) |
           (uint32_t(alpha) << 24);
}
void SplitColor(uint32_t color, uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t& alpha);
// Four "|"-separated integers (runs of separators merged), each cut to its
// lowest 8 bits; a missing or non-numeric field gives 0.
uint32_t ParseColor(const std::string& text);
std::string ColorToText(uint32_t color);
bool SameColor(uint32_t a, uint32_t b);
// Lowers the alpha byte to `alpha` when it is higher; never raises it.
uint32_t CapAlpha(uint32_t color, int32_t alpha);
// The graphics device's order: alpha, red, green, blue from the top byte down.
uint32_t MakeDeviceColor(int32_t red, int32_t green, int32_t blue, int32_t alpha);

// ---- Rich-text tags ---------------------------------------------------------

std::string ColorTag(uint32_t color);                 // "@color=r|g|b|a@"
std::string ColorTextTag(const std::string& colour);  // "@color=" + text + "@"
std::string ColorizeText(const std::string& text, uint32_t colorOn, uint32_t colorOff);
// Wraps the first occurrence of `part` (case-sensitive); the text unchanged
// when the part does not occur.
std::string HighlightText(const std::string& text, const std::string& part, uint32_t highlight,
                          uint32_t normal);
std::string ShadowText(const std::string& text, const std::string& part);
std::string EmbossText(const std::string& text, const std::string& part);
std::string FontText(const std::string& text, const std::string& part, const std::string& fontOn,
                     const std::string& fontOff);
std::string ToolTipColorTag();        // the "colToolTip" colour
std::string ToolTipNumberColorTag();  // the "colToolTipNb" colour

// ---- Font metrics -----------------------------------------------------------

// What the engine needs of the font table. Each answer is false when the
// table has no entry of that number (the table reports that itself).
struct TFontMetricsService {
    // The entry's size field as the table stores it.
    bool (*FontSize)(int32_t fontIndex, int32_t& size) = nullptr;
    // The entry's measured width of the text, "TextLengthCoeff" applied.
    bool (*TextWidth)(int32_t fontIndex, const std::string& text, int32_t& width) = nullptr;
};
// The process-wide service; empty until the front end installs its table.
TFontMetricsService& FontMetricsService();

// Without a font table: every font is the table's default entry (size 10)
// and each character measures FallbackCharWidth pixels before the
// "TextLengthCoeff" percentage.
constexpr int32_t FallbackFontSize = 10;
constexpr int32_t FallbackCharWidth = 6;

// The font number of a font text: "0" when the text is not a number. Texts
// are measured and drawn in the number's LanguageFont.
int32_t FontIndexOf(const std::string& fontText);
// The font a number is measured and drawn in: with "Language" 4 or 6, the
// languages with character sets of their own, the fonts 3, 7 and 8 give way
// to font 2; any other number stays.
int32_t LanguageFont(int32_t index);
// Pixel width of the text in the font; 0 for a font the table lacks.
int32_t GetTextWidth(const std::string& text, const std::string& font);
// Absolute value of the font's size; 0 for a font the table lacks.
int32_t GetFontSize(const std::string& font);
// The text when narrower than `width`, else the longest front of it that,
// followed by ".", is narrower. When not even "." alone is narrower, the
// empty text.
std::string FitTextToWidth(const std::string& text, const std::string& font, int32_t width);
// As FitTextToWidth, but a width of 0 means no limit and the shortening
// stops at a width of at most `width` (a text exactly `width` wide is still
// shortened once).
std::string ShortenToWidth(const std::string& text, const std::string& font, int32_t width);

// ---- Percentages -------------------------------------------------------------

// A triangle wave over the period: 0 at its start, 100 at its middle. A
// period below 2 has no wave and gives 100 (steady).
int32_t PulsePercent(int32_t counter, int32_t period);
// 100 reduced (or raised) n times by `percent` percent, rounded halves to
// even and kept within the 32-bit range; 100 for n <= 0.
int32_t CompoundPercent(int32_t percent, int32_t n);
