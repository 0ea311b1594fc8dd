// What the window checks of the demo's menus read off a screenshot and the
// program folder: where a picture of the demo's manifest shows its flat
// colour, and the game the program remembers as the last one played.
#pragma once

#include <cstdint>
#include <regex>
#include <string>

#include "platform/Files.h"
#include "scengen/DemoMedia.h"
#include "shell/FrontEndPictures.h"
#include "shell/XScreen.h"

namespace xscreen {

// A picture of the demo's manifest by its file name; an empty one for a
// name it lacks.
inline const scengen::TManifestPicture& DemoManifestPicture(const std::string& name) {
    static const scengen::TPictureManifest manifest = [] {
        std::string why;
        return orbtest::DemoPictureManifest(why);
    }();
    static const scengen::TManifestPicture none;
    const scengen::TManifestPicture* p = scengen::FindManifestPicture(manifest, name);
    return p ? *p : none;
}

// The picture's flat colour near the corner of where it is drawn, at
// (x, y) of the window, on the screen.
inline bool ShowsDemoPicture(const TShot& shot, const TPlace& place, int32_t x, int32_t y,
                             const std::string& picture) {
    const scengen::TManifestPicture& p = DemoManifestPicture(picture);
    return !p.Colours.empty() &&
           shot.At(place.X + x + p.FlatX(0), place.Y + y + p.FlatY()) == p.Colours[0];
}

// "LastPlayedGame" of the program's general options.
inline std::string LastPlayedGameOf(const std::string& folder) {
    std::string text;
    plat::readFile(folder + "Zyv/Settings/General.opt", text);
    std::smatch m;
    static const std::regex key(R"((^|\n)\s*LastPlayedGame\s*=\s*([^\r\n]*))", std::regex::icase);
    return std::regex_search(text, m, key) ? m[2].str() : std::string();
}

}  // namespace xscreen
