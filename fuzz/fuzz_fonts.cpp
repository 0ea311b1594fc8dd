// The font table: the module's "Fonts.ini" read into entries, each opening
// its face (a font file of the module's Fonts folder, an installed face or
// the fall-back), then texts measured and rendered with every entry and
// font numbers inside and outside the table looked up.
//
// Input: "Fonts.ini", then (each after a line "%%") the font file
// "Fonts/Zyv.ttf" and texts to measure, one a line; the input's size picks
// the option "Language" (0 to 7), so the three code pages are reached.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "foundation/UFileParser.h"
#include "settings/USettings.h"
#include "shell/UOrbFonts.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzsup::InitProcess();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto parts = fuzzsup::FreshInput(data, size);
    Settings().Language = static_cast<int32_t>(size % 8);
    const std::string file = fuzzsup::Write("GameData/Fonts.ini", parts[0]);
    if (parts.size() > 1) fuzzsup::Write("Fonts/Zyv.ttf", parts[1]);
    std::vector<std::string> texts = {"Zyv", "\xC8\xE0\xFF", ""};
    if (parts.size() > 2) {
        std::string_view rest = parts[2];
        while (!rest.empty() && texts.size() < 16) {
            const size_t end = rest.find('\n');
            texts.emplace_back(rest.substr(0, std::min(end, size_t(200))));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
    }
    {
        TOrbFonts fonts(file, fuzzsup::Dir() + "Fonts");
        for (int id = -1; id <= fonts.Count() && id < 40; ++id) {
            TOrbFont* font = fonts.Get(id);
            if (!font) continue;
            for (const std::string& text : texts) {
                font->TextWidth(text);
                font->TextHeight(text);
                if (SDL_Surface* s = font->RenderText(text)) SDL_FreeSurface(s);
            }
        }
        for (const std::string& text : texts) {
            CharsetFromName(text);
            FontStylesFromText(text);
        }
    }
    FreeFileParser();
    return 0;
}
