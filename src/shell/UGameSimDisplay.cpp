#include "shell/UGameSimDisplay.h"

#include <algorithm>
#include <memory>

#include "foundation/OrbProcUtils.h"
#include "foundation/UGlobProcColours.h"
#include "platform/Text.h"
#include "settings/USettings.h"

TGameElt* AddGME(TListThings& things, int32_t x, int32_t y, int32_t uid, uint8_t red, uint8_t green,
                 uint8_t blue, uint8_t alpha, bool clickable, int32_t animPhase,
                 int32_t frontEndUID, int32_t z, int32_t subspaceUID, int32_t heading,
                 const std::string& bitmap, const std::string& tag, int32_t parentUID,
                 int32_t superParentUID) {
    auto elt = std::make_unique<TGameElt>(MakeThingStruc(&things, x, y, uid, frontEndUID,
                                                         subspaceUID, heading, bitmap, z, animPhase,
                                                         clickable, red, green, blue, alpha));
    elt->ElementType = tag;
    elt->ParentUID = parentUID;
    elt->SuperParentUID = superParentUID;
    return things.Adopt(std::move(elt));
}

TGameElt* AddPlainGME(TListThings& things, int32_t x, int32_t y, uint8_t red, uint8_t green,
                      uint8_t blue, uint8_t alpha, int32_t frontEndUID, int32_t animPhase,
                      int32_t z, const std::string& bitmap) {
    return AddGME(things, x, y, -1, red, green, blue, alpha, false, animPhase, frontEndUID, z, -1,
                  -1, bitmap, "{None}", -1, -1);
}

namespace {

constexpr char LineEnd = '\xA7';
// Positions before the maximum searched for a break.
constexpr int32_t BreakSearch = 20;

bool isBreakChar(char c) {
    return c == ' ' || c == '!' || c == ',' || c == '.' || c == ':' || c == ';' || c == '?';
}

bool isNumberChar(char c) {
    return (c >= '0' && c <= '9') || c == '.';
}

}  // namespace

bool CanBreakAfter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), isBreakChar);
}

std::vector<std::string> TextBlockLines(const std::vector<std::string>& texts, int32_t maxLength,
                                        bool& numberMode) {
    numberMode = false;
    std::vector<std::string> raw;
    for (const std::string& text : texts) {
        if (text.find('@') != std::string::npos) numberMode = true;
        std::string line;
        for (char c : text) {
            if (c == LineEnd) {
                raw.push_back(std::move(line));
                line.clear();
            } else {
                line += c;
            }
        }
        if (!line.empty()) raw.push_back(std::move(line));
    }
    std::vector<std::string> lines;
    for (std::string& line : raw) {
        if (line.empty()) line = " ";
        if (CanBreakAfter(line) && maxLength >= 2) {
            const auto limit = static_cast<size_t>(maxLength);
            while (line.size() > limit) {
                int32_t cut = 0;
                for (int32_t p = maxLength; p >= std::max(1, maxLength - BreakSearch); --p)
                    if (isBreakChar(line[static_cast<size_t>(p - 1)])) {
                        cut = p;
                        break;
                    }
                if (cut == 0) cut = maxLength - BreakSearch;
                if (cut < 2) break;
                lines.push_back(line.substr(0, static_cast<size_t>(cut)));
                line = plat::trim(std::string_view(line).substr(static_cast<size_t>(cut)));
            }
        }
        if (!line.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<TTextRun> TextBlockRuns(const std::string& line) {
    std::vector<TTextRun> runs;
    bool marked = false;
    for (char c : line) {
        if (c == '@') {
            marked = true;
            continue;
        }
        const bool number = isNumberChar(c);
        if (runs.empty() || runs.back().Number != number) {
            runs.push_back({std::string(), number, number && marked});
            if (number) marked = false;
        }
        runs.back().Text += c;
    }
    return runs;
}

TTextBlock AddTextBlock(TListThings& things, const std::vector<std::string>& texts, int32_t x,
                        int32_t y, int32_t z, const std::string& font, uint32_t color,
                        int32_t maxLength, bool rightAligned, bool centred, bool darkShadow,
                        bool lightShadow) {
    TTextBlock block;
    block.Element = AddPlainGME(things, x, y, 255, 255, 255, 255, 225, -1, z, NothingBitmap);
    bool numberMode = false;
    const std::vector<std::string> lines = TextBlockLines(texts, maxLength, numberMode);
    std::vector<int32_t> widths;
    widths.reserve(lines.size());
    for (const std::string& line : lines) {
        widths.push_back(GetTextWidth(numberMode ? RemoveChar(line, "@") : line, font));
        block.Width = std::max(block.Width, widths.back());
    }
    block.Lines = static_cast<int32_t>(lines.size());
    const int32_t step = GetFontSize(font) + 3;
    uint8_t red = 0, green = 0, blue = 0, alpha = 0;
    SplitColor(color, red, green, blue, alpha);
    uint8_t nr = 0, ng = 0, nb = 0, na = 0;
    SplitColor(Settings().colToolTipNb, nr, ng, nb, na);
    const uint32_t markedColor = MakeColor(nr, ng, nb, alpha);
    for (size_t n = 0; n < lines.size(); ++n) {
        const int32_t free = block.Width - widths[n];
        int32_t dx = centred ? free / 2 : rightAligned ? free : 0;
        const int32_t dy = static_cast<int32_t>(n) * step;
        if (!numberMode) {
            block.Element->AddText(lines[n], font, dx, dy, color, darkShadow, ThingOpaqueBlack, 0,
                                   100, lightShadow);
            continue;
        }
        for (const TTextRun& run : TextBlockRuns(lines[n])) {
            block.Element->AddText(run.Text, font, dx, dy, run.Marked ? markedColor : color,
                                   darkShadow, ThingOpaqueBlack, 0, 100, lightShadow);
            dx += GetTextWidth(run.Text, font);
        }
    }
    return block;
}
