// The font table: every text of the interface names its font by a font
// number, the index of an entry here. Read once at start-up from the font
// file of the module ("Fonts.ini", "{Font}" records of seven lines); each
// entry opens a TrueType face for measuring texts, so that the widths the
// engine computes are those of the text as drawn.
//
// Faces: an installed font of the entry's face name first, then the entry's
// file in the module's Fonts folder (or a font file named by an absolute
// path), then DejaVu Sans; without any usable face (or without SDL_ttf) a
// fixed-pitch estimate stands in.
//
// Creating the table installs it as the engine's font metrics service
// (UGlobProcColours.h); freeing it removes it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Installed font files by lower-case file stem ("dejavusans-bold").
using TFontFileIndex = std::map<std::string, std::string>;

class TOrbFont {
public:
    TOrbFont();
    ~TOrbFont();
    TOrbFont(const TOrbFont&) = delete;
    TOrbFont& operator=(const TOrbFont&) = delete;

    std::string FontName = "Verdana";  // face name
    std::string FontFile;              // file of the module's Fonts folder; empty for none
    int32_t FontSize = 10;             // point size as the file gives it
    bool Bold = false;
    bool Italic = false;

    // Opens the measuring face for the fields above (see the top of this
    // file); true when a TrueType face is open.
    bool OpenFace(const std::string& fontsFolder, const TFontFileIndex& installed);
    // The file of the open face; empty when the estimate stands in.
    const std::string& FacePath() const { return facePath_; }

    // Pixel width of the 8-bit text, times "TextLengthCoeff", div 100.
    int32_t TextWidth(const std::string& text) const;
    // Pixel height of the text.
    int32_t TextHeight(const std::string& text) const;

private:
    struct TFace;
    std::unique_ptr<TFace> face_;
    std::string facePath_;
};

class TOrbFonts {
public:
    // An empty table.
    TOrbFonts();
    // Reads the font file (a missing file gives an empty table, silently);
    // fontsFolder holds the font files the entries name.
    TOrbFonts(const std::string& fileName, const std::string& fontsFolder);
    ~TOrbFonts();
    TOrbFonts(const TOrbFonts&) = delete;
    TOrbFonts& operator=(const TOrbFonts&) = delete;

    // Appends the entry and returns its index (its font number).
    int Add(std::unique_ptr<TOrbFont> entry);
    // The entry at the index; none (logged as critical) outside the table.
    TOrbFont* Get(int32_t index) const;
    int Count() const { return static_cast<int>(items_.size()); }
    const TFontFileIndex& InstalledFonts() const { return installed_; }

private:
    bool ttfReady_ = false;
    TFontFileIndex installed_;
    std::vector<std::unique_ptr<TOrbFont>> items_;
};

// The process-wide table; none until created.
TOrbFonts* OrbFonts();
// Creates the process-wide table from the font file and installs it as the
// engine's font metrics service.
void CreateOrbFonts(const std::string& fileName, const std::string& fontsFolder);
// Removes the service and frees the table.
void FreeOrbFonts();

// Where the installed fonts are looked for.
std::vector<std::string> SystemFontFolders();
// Indexes the ".ttf" and ".otf" files below the folders.
TFontFileIndex IndexFontFiles(const std::vector<std::string>& folders);
// Text in the running language's 8-bit code page as UTF-8, as the font
// layer draws it.
std::string CodePageToUtf8(const std::string& text);
