// The pictures a module's screens (".fte") and forms (".dfm") name, checked
// against a picture manifest: a screen or form that names a picture the
// generator does not draw shows nothing there, which no other check sees.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "scengen/DemoMedia.h"
#include "support/TestPaths.h"

namespace orbtest {

// The demo module's committed manifest; a failed read leaves why set.
inline scengen::TPictureManifest DemoPictureManifest(std::string& why) {
    scengen::TPictureManifest manifest;
    scengen::LoadPictureManifest(
        std::string(ORB_MODULES_DIR) + "/Zyv/Graphics/" + scengen::PictureManifestFile, manifest,
        why);
    return manifest;
}

// One picture a front-end file names: the file, its line (from 1), the
// picture's name.
struct TNamedPicture {
    std::string File;
    int32_t Line = 0;
    std::string Picture;
};

namespace frontendpictures {

inline bool isPictureName(const std::string& v) {
    std::string low;
    for (char c : v) low += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    for (const char* ext : {".png", ".bmp", ".jpg", ".tga"})
        if (low.size() > 4 && low.ends_with(ext)) return true;
    return false;
}

inline std::string trimmed(std::string s) {
    const char* blanks = " \t\r\"'";
    s.erase(0, s.find_first_not_of(blanks));
    const size_t last = s.find_last_not_of(blanks);
    s.erase(last == std::string::npos ? 0 : last + 1);
    return s;
}

}  // namespace frontendpictures

// Every picture named in the folder's screen and form files: a value, or a
// "|" field of a value, that ends in a picture extension, and the pictures
// of rich-text "@image=...@" codes. "NothingBitmap.bmp" means no picture
// and is left out, and so is a template holding the marker.
inline std::vector<TNamedPicture> PicturesNamedByFrontEnd(const std::string& folder) {
    namespace fs = std::filesystem;
    using namespace frontendpictures;
    std::vector<TNamedPicture> named;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".fte" || ext == ".dfm")) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    const auto add = [&](const fs::path& file, int32_t line, std::string name) {
        name = trimmed(name);
        // A name holding the marker "\xA4" is a template the code fills in
        // (the stack window's build states): its filled names are drawn.
        if (name.find('\xA4') != std::string::npos) return;
        if (isPictureName(name) && name != "NothingBitmap.bmp")
            named.push_back({file.filename().string(), line, name});
    };
    for (const fs::path& file : files) {
        std::string text;
        plat::readFile(file.string(), text);
        int32_t lineNo = 0;
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            const std::string line = text.substr(at, end - at);
            at = end + 1;
            ++lineNo;
            const size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string value = line.substr(eq + 1);
            for (size_t from = 0;;) {
                const size_t bar = value.find('|', from);
                add(file, lineNo, value.substr(from, bar - from));
                if (bar == std::string::npos) break;
                from = bar + 1;
            }
            // Rich-text picture codes, compared without case.
            std::string low = value;
            for (char& c : low) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
            for (size_t code = low.find("@image="); code != std::string::npos;
                 code = low.find("@image=", code + 1)) {
                const size_t close = value.find('@', code + 7);
                if (close != std::string::npos)
                    add(file, lineNo, value.substr(code + 7, close - code - 7));
            }
        }
    }
    return named;
}

// The named pictures that the manifest lacks.
inline std::vector<TNamedPicture> PicturesMissingFromManifest(
    const std::string& frontEndFolder, const scengen::TPictureManifest& manifest) {
    std::vector<TNamedPicture> missing;
    for (TNamedPicture& p : PicturesNamedByFrontEnd(frontEndFolder))
        if (!scengen::FindManifestPicture(manifest, p.Picture)) missing.push_back(std::move(p));
    return missing;
}

// The key the picture catalogue knows a picture by: its file name without
// folder and extension, in lower case.
inline std::string PictureKey(const std::string& name) {
    const size_t slash = name.find_last_of("\\/");
    std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    if (const size_t dot = file.rfind('.'); dot != std::string::npos) file.erase(dot);
    for (char& c : file) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return file;
}

// Every picture the module's game data (GameData) names: a value, or a "|"
// field of one, with a picture's extension; a "Portrait" or a "SymbolID",
// which name a picture without one; and for each portrait the unit's
// portrait named after it ("Unit" and the portrait's name from its "_").
// A name holding the marker is a template the code fills in.
inline std::vector<TNamedPicture> PicturesNamedByGameData(const std::string& module) {
    namespace fs = std::filesystem;
    using namespace frontendpictures;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(module + "/GameData"))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<TNamedPicture> named;
    for (const fs::path& file : files) {
        std::string text;
        plat::readFile(file.string(), text);
        const std::string shown = fs::relative(file, module).generic_string();
        int32_t lineNo = 0;
        for (size_t at = 0; at < text.size();) {
            size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            at = end + 1;
            ++lineNo;
            if (const size_t note = line.find("//"); note != std::string::npos) line.erase(note);
            const size_t eq = line.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = trimmed(line.substr(0, eq));
            const bool bare = key == "Portrait" || key == "SymbolID";
            const std::string value = line.substr(eq + 1);
            for (size_t from = 0;;) {
                const size_t bar = value.find('|', from);
                const std::string name = trimmed(value.substr(from, bar - from));
                if (!name.empty() && name.find('\xA4') == std::string::npos &&
                    (bare || isPictureName(name)) && PictureKey(name) != "nothingbitmap") {
                    named.push_back({shown, lineNo, name});
                    if (key == "Portrait") {
                        const size_t cut = name.find('_');
                        named.push_back(
                            {shown, lineNo,
                             "Unit" + (cut == std::string::npos ? name : name.substr(cut))});
                    }
                }
                if (bar == std::string::npos) break;
                from = bar + 1;
            }
        }
    }
    return named;
}

// The named pictures that no file of the Graphics folder is.
inline std::vector<TNamedPicture> PicturesMissingFromGraphics(
    const std::string& module, const std::vector<TNamedPicture>& named) {
    namespace fs = std::filesystem;
    std::vector<std::string> keys;
    for (const auto& e : fs::recursive_directory_iterator(module + "/Graphics"))
        if (e.is_regular_file()) keys.push_back(PictureKey(e.path().filename().string()));
    std::sort(keys.begin(), keys.end());
    std::vector<TNamedPicture> missing;
    for (const TNamedPicture& p : named)
        if (!std::binary_search(keys.begin(), keys.end(), PictureKey(p.Picture)))
            missing.push_back(p);
    return missing;
}

}  // namespace orbtest
