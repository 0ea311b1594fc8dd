// A fixture laid over a copy of a module, for the window checks: its form
// and screen files join the module's front-end folder, its option files'
// keys replace or join the module's own, its other settings files are
// added, and the pictures of its manifest are drawn into the module's
// Graphics folder. The fixture itself holds text only.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "scengen/DemoMedia.h"

namespace orbtest {

namespace overlay {

inline std::string trimmed(std::string s) {
    const char* blanks = " \t";
    s.erase(0, s.find_first_not_of(blanks));
    const size_t last = s.find_last_not_of(blanks);
    s.erase(last == std::string::npos ? 0 : last + 1);
    return s;
}

inline std::string lowerKey(std::string s) {
    s = trimmed(std::move(s));
    for (char& c : s) c = char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

inline std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

// The key of a "key = value" line, lower-cased; "" for comments and lines
// without "=".
inline std::string keyOf(const std::string& line) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos || lowerKey(line).rfind("//", 0) == 0) return {};
    return lowerKey(line.substr(0, eq));
}

}  // namespace overlay

// An option file with the overlay's keys: each "key = value" line of the
// overlay replaces every line of the base with that key (case ignored) or,
// when the base has none, is appended; comments of the overlay are left
// out. CR LF line ends.
inline std::string MergeOptionText(const std::string& base, const std::string& over) {
    using namespace overlay;
    std::vector<std::string> lines = splitLines(base);
    for (const std::string& line : splitLines(over)) {
        const std::string key = keyOf(line);
        if (key.empty()) continue;
        bool found = false;
        for (std::string& old : lines)
            if (keyOf(old) == key) {
                old = line;
                found = true;
            }
        if (!found) lines.push_back(line);
    }
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

// Whether a fixture form file is laid: every one when no prefixes are
// given, else those whose name begins with one of them ("MarshGauges" lays
// MarshGauges.dfm and MarshGaugesTail.dfm). A window check lays only its
// own forms, so forms that other checks add to the fixture never cover
// its pixels or take its clicks.
inline bool OverlayKeepsForm(const std::string& fileName, const std::vector<std::string>& forms) {
    if (forms.empty()) return true;
    for (const std::string& prefix : forms)
        if (fileName.rfind(prefix, 0) == 0) return true;
    return false;
}

// Lays the fixture folder (FrontEnd/, Settings/, Events/,
// Pictures.manifest) over the module folder (".../Zyv"), the form files
// only those OverlayKeepsForm keeps; an event file of the fixture joins the
// end of the module's file of its name (the turn's events then include
// it). First the module's files that the fixture's "Removed.txt" lists
// (one path below the module a line, "//" comments) are taken away. False
// with the reason in why.
inline bool LayModuleOverlay(const std::string& moduleFolder, const std::string& fixtureFolder,
                             std::string& why, const std::vector<std::string>& forms = {}) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path module(moduleFolder), fixture(fixtureFolder);
    if (std::string removed; plat::readFile((fixture / "Removed.txt").string(), removed))
        for (std::string line : overlay::splitLines(removed)) {
            if (const size_t c = line.find("//"); c != std::string::npos) line.erase(c);
            line = overlay::trimmed(line);
            if (line.empty()) continue;
            fs::remove(module / line, ec);
            if (ec) return why = (module / line).string() + ": " + ec.message(), false;
        }
    if (fs::is_directory(fixture / "FrontEnd"))
        for (const auto& e : fs::directory_iterator(fixture / "FrontEnd")) {
            if (!OverlayKeepsForm(e.path().filename().string(), forms)) continue;
            // A new file in place of the module's: the copy may be links
            // to files other copies share (support/ModuleCopy.h).
            const fs::path target = module / "FrontEnd" / e.path().filename();
            fs::remove(target, ec);
            fs::copy_file(e.path(), target, ec);
            if (ec) return why = e.path().string() + ": " + ec.message(), false;
        }
    if (fs::is_directory(fixture / "Settings"))
        for (const auto& e : fs::directory_iterator(fixture / "Settings")) {
            const fs::path target = module / "Settings" / e.path().filename();
            std::string over, base;
            if (!plat::readFile(e.path().string(), over))
                return why = e.path().string() + " cannot be read", false;
            if (e.path().extension() == ".opt" && plat::readFile(target.string(), base))
                over = MergeOptionText(base, over);
            if (!plat::writeFileAtomic(target.string(), over))
                return why = target.string() + " cannot be written", false;
        }
    if (fs::is_directory(fixture / "Events"))
        for (const auto& e : fs::directory_iterator(fixture / "Events")) {
            const fs::path target = module / "Events" / e.path().filename();
            std::string over, base;
            if (!plat::readFile(e.path().string(), over))
                return why = e.path().string() + " cannot be read", false;
            plat::readFile(target.string(), base);
            if (!plat::writeFileAtomic(target.string(), base + over))
                return why = target.string() + " cannot be written", false;
        }
    const fs::path manifestFile = fixture / scengen::PictureManifestFile;
    if (fs::exists(manifestFile)) {
        scengen::TPictureManifest manifest;
        if (!scengen::LoadPictureManifest(manifestFile.string(), manifest, why)) return false;
        for (const scengen::TMediaFile& f : scengen::ManifestPictures(manifest)) {
            const fs::path path = module / "Graphics" / f.Path;
            fs::create_directories(path.parent_path(), ec);
            if (!plat::writeFileAtomic(path.string(), f.Bytes))
                return why = path.string() + " cannot be written", false;
        }
    }
    return true;
}

}  // namespace orbtest
