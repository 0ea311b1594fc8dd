#include "foundation/UGlobProcColours.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/OrbProcUtils.h"
#include "platform/Global.h"
#include "settings/USettings.h"

// ---- Colours --------------------------------------------------------------

void SplitColor(uint32_t color, uint8_t& red, uint8_t& green, uint8_t& blue, uint8_t& alpha) {
    red = static_cast<uint8_t>(color & 0xFF);
    green = static_cast<uint8_t>((color >> 8) & 0xFF);
    blue = static_cast<uint8_t>((color >> 16) & 0xFF);
    alpha = static_cast<uint8_t>((color >> 24) & 0xFF);
}

uint32_t ParseColor(const std::string& text) {
    uint32_t part[4];
    for (int i = 0; i < 4; ++i)
        part[i] = static_cast<uint32_t>(ExtractFieldInt(text, i + 1, '|', true, 0)) & 0xFF;
    return OrbRGBA(part[0], part[1], part[2], part[3]);
}

std::string ColorToText(uint32_t color) {
    uint8_t r, g, b, a;
    SplitColor(color, r, g, b, a);
    return std::to_string(r) + "|" + std::to_string(g) + "|" + std::to_string(b) + "|" +
           std::to_string(a);
}

bool SameColor(uint32_t a, uint32_t b) {
    return a == b;
}

uint32_t CapAlpha(uint32_t color, int32_t alpha) {
    const int32_t current = static_cast<int32_t>(color >> 24);
    if (alpha >= current) return color;
    // Only a lower alpha reaches here; a negative one counts as fully clear.
    const uint32_t capped = static_cast<uint32_t>(std::max(alpha, 0));
    return (color & 0x00FFFFFFu) | (capped << 24);
}

uint32_t MakeDeviceColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
    auto byte = [](int32_t v) { return static_cast<uint32_t>(v) & 0xFF; };
    return (byte(alpha) << 24) | (byte(red) << 16) | (byte(green) << 8) | byte(blue);
}

// ---- Rich-text tags ---------------------------------------------------------

std::string ColorTag(uint32_t color) {
    return "@color=" + ColorToText(color) + "@";
}

std::string ColorTextTag(const std::string& colour) {
    return "@color=" + colour + "@";
}

std::string ColorizeText(const std::string& text, uint32_t colorOn, uint32_t colorOff) {
    return ColorTag(colorOn) + text + ColorTag(colorOff);
}

namespace {

// The text with `before` and `after` around the first occurrence of part.
std::string wrapFirst(const std::string& text, const std::string& part, const std::string& before,
                      const std::string& after) {
    const size_t at = text.find(part);
    if (at == std::string::npos) return text;
    return text.substr(0, at) + before + part + after + text.substr(at + part.size());
}

}  // namespace

std::string HighlightText(const std::string& text, const std::string& part, uint32_t highlight,
                          uint32_t normal) {
    return wrapFirst(text, part, ColorTag(highlight), ColorTag(normal));
}

std::string ShadowText(const std::string& text, const std::string& part) {
    return wrapFirst(text, part, "@shadow=on@", "@shadow=off@");
}

std::string EmbossText(const std::string& text, const std::string& part) {
    return wrapFirst(text, part, "@Emboss=on@", "@Emboss=off@");
}

std::string FontText(const std::string& text, const std::string& part, const std::string& fontOn,
                     const std::string& fontOff) {
    return wrapFirst(text, part, "@FontID=" + fontOn + "@", "@FontID=" + fontOff + "@");
}

std::string ToolTipColorTag() {
    return ColorTag(Settings().colToolTip);
}

std::string ToolTipNumberColorTag() {
    return ColorTag(Settings().colToolTipNb);
}

// ---- Font metrics -----------------------------------------------------------

TFontMetricsService& FontMetricsService() {
    return plat::Global<TFontMetricsService>();
}

int32_t LanguageFont(int32_t index) {
    const int32_t language = Settings().Language;
    if ((language == 4 || language == 6) && (index == 3 || index == 7 || index == 8)) return 2;
    return index;
}

int32_t FontIndexOf(const std::string& fontText) {
    return LanguageFont(StrToIntSafe(IsNumeric(fontText) ? fontText : std::string("0"), true, 0));
}

int32_t GetTextWidth(const std::string& text, const std::string& font) {
    const TFontMetricsService& service = FontMetricsService();
    if (service.TextWidth) {
        int32_t width = 0;
        return service.TextWidth(FontIndexOf(font), text, width) ? width : 0;
    }
    const int64_t w =
        static_cast<int64_t>(text.size()) * FallbackCharWidth * Settings().TextLengthCoeff / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
}

int32_t GetFontSize(const std::string& font) {
    const TFontMetricsService& service = FontMetricsService();
    int32_t size = FallbackFontSize;
    if (service.FontSize && !service.FontSize(FontIndexOf(font), size)) return 0;
    return size == INT32_MIN ? INT32_MAX : std::abs(size);
}

namespace {

// Removes the character before the final "." until the text fits; at least
// one character goes. Gives up with the empty text when even "." does not.
template <class Fits>
std::string shortenWithDot(const std::string& text, const std::string& font, Fits fits) {
    std::string t = text + ".";
    do {
        if (t.size() <= 1) return fits(GetTextWidth(t, font)) ? t : std::string();
        t.erase(t.size() - 2, 1);
    } while (!fits(GetTextWidth(t, font)));
    return t;
}

}  // namespace

std::string FitTextToWidth(const std::string& text, const std::string& font, int32_t width) {
    if (GetTextWidth(text, font) < width) return text;
    return shortenWithDot(text, font, [width](int32_t w) { return w < width; });
}

std::string ShortenToWidth(const std::string& text, const std::string& font, int32_t width) {
    if (width == 0) return text;
    if (GetTextWidth(text, font) < width) return text;
    return shortenWithDot(text, font, [width](int32_t w) { return w <= width; });
}

// ---- Percentages -------------------------------------------------------------

int32_t PulsePercent(int32_t counter, int32_t period) {
    if (period < 2) return 100;
    const int64_t h = period / 2;
    const int64_t e = std::llabs(static_cast<int64_t>(counter % period) - h);
    // 100 - e * (100 / h), its integer part taken exactly rather than
    // through a rounded quotient (period 25, counter 6 is 50, not 49).
    const int64_t v = 100 * (h - e) / h;
    return static_cast<int32_t>(std::clamp<int64_t>(v, 0, 100));
}

int32_t CompoundPercent(int32_t percent, int32_t n) {
    double x = 100.0;
    for (int32_t i = 0; i < n; ++i) {
        const double next = percent * x / 100.0;
        // Once the value stops changing (0, 100 %) or leaves the reals, the
        // remaining steps change nothing that the result can show.
        if (next == x || !std::isfinite(next)) {
            x = next;
            break;
        }
        // -100 % flips the sign for ever: the parity of the steps left decides.
        if (next == -x) {
            if ((n - i - 1) % 2 == 0) x = next;
            break;
        }
        x = next;
    }
    if (std::isnan(x)) return 0;
    if (x >= 2147483647.0) return INT32_MAX;
    if (x <= -2147483648.0) return INT32_MIN;
    return static_cast<int32_t>(std::nearbyint(x));  // halves to even
}
