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
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Surface;

// Installed font files by lower-case file stem ("dejavusans-bold").
using TFontFileIndex = std::map<std::string, std::string>;

// The font a form file gives a widget: a face name, a height as the form
// holds it, a style.
struct TFontObject {
    std::string Name;
    int32_t Height = 0;
    bool Bold = false;
    bool Italic = false;
    // The character set (a character-set number, CharsetFromName); the
    // default set stands for the running language's.
    int32_t Charset = 1;
    // The colour as the form gives it (the text colour is the widget's own).
    int32_t Color = 0;
};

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
    // Character set of the texts drawn and measured with the entry (a
    // character-set number, CharsetFromName): it decides the 8-bit code
    // page the texts are converted from. By the option "Language" when made.
    int32_t Charset = 1;

    // Opens the measuring face for the fields above (see the top of this
    // file); true when a TrueType face is open.
    bool OpenFace(const std::string& fontsFolder, const TFontFileIndex& installed);
    // Takes over a widget's font: its face name, height and style, no file
    // of the module; the face is opened again for them.
    bool SyncFromFont(const TFontObject& font, const TFontFileIndex& installed);
    // The settings a form gives the entry (labels write them).
    TFontObject Font;
    // Takes face, height, bold and italic from Font, and its character set,
    // which decides the code page of the texts; the face is opened again.
    bool UpdateFromFont(const TFontFileIndex& installed);
    // The file of the open face; empty when the estimate stands in.
    const std::string& FacePath() const { return facePath_; }

    // Pixel width of the 8-bit text, times "TextLengthCoeff", div 100.
    // Widths are kept per text until the face changes, so a text measured
    // before costs a look-up.
    int32_t TextWidth(const std::string& text) const;
    // Pixel height of the text.
    int32_t TextHeight(const std::string& text) const;
    // How many widths and heights were asked of the entry so far.
    int64_t MeasureCalls() const { return measureCalls_; }
    // The 8-bit text as UTF-8, converted from the entry's character set.
    std::string Utf8Text(const std::string& text) const;
    // The text drawn white and anti-aliased on a transparent surface the
    // caller frees; none without a face or for an empty text.
    SDL_Surface* RenderText(const std::string& text) const;

private:
    // Unscaled widths by text; dropped whole when it grows past this many.
    static constexpr size_t MaxKeptWidths = 4096;

public:
    // An open face; entries of the same file, point size and style share
    // one (UOrbFonts.cpp).
    struct TFace;

private:
    std::shared_ptr<TFace> face_;
    std::string facePath_;
    mutable std::unordered_map<std::string, int32_t> widths_;
    mutable int64_t measureCalls_ = 0;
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
    // The entry at the index; none outside the table. A text can name any
    // number from module data, so each number outside is logged once, as an
    // error, and the frame goes on.
    TOrbFont* Get(int32_t index) const;
    int Count() const { return static_cast<int>(items_.size()); }
    // The entry a font text of module data names: its number when the
    // table has it, else entry 0. A negative or unknown number is logged
    // once per text; an empty or non-numeric text means entry 0 silently.
    int32_t Resolve(const std::string& fontId) const;
    // A font text already reported where it was read (a form's widget):
    // the look-ups of its number say it no more.
    void NoteReported(const std::string& fontId) const;
    const TFontFileIndex& InstalledFonts() const { return installed_; }

private:
    bool ttfReady_ = false;
    TFontFileIndex installed_;
    std::vector<std::unique_ptr<TOrbFont>> items_;
    mutable std::set<int32_t> reportedIndexes_;
    mutable std::set<std::string> reportedIds_;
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
// Character-set numbers of the 8-bit code pages the texts come in.
constexpr int32_t DefaultCharset = 1;
constexpr int32_t RussianCharset = 204;
constexpr int32_t EastEuropeCharset = 238;

// The character set of the option "Language": 4 Russian, 6 East European,
// otherwise the default set.
int32_t CharsetOfLanguage(int32_t language);
// The character-set number of a character-set name ("RUSSIAN_CHARSET"
// 204...), compared exactly; any other text gives the default set, 1.
int32_t CharsetFromName(const std::string& name);

// Font styles as a set of bits.
enum TFontStyle : uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
// The styles whose names ("fsBold", "fsItalic", "fsUnderline",
// "fsStrikeOut") occur in the text, case-sensitive.
uint8_t FontStylesFromText(const std::string& text);

// Text in the 8-bit code page of the character set as UTF-8: 204
// Cyrillic, 238 Central European, any other Western.
std::string CodePageToUtf8(const std::string& text, int32_t charset);
// Text in the running language's code page as UTF-8.
std::string CodePageToUtf8(const std::string& text);
