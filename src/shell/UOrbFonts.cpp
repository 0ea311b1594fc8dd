/*
 * Turns font numbers into measurable, drawable typefaces for the interface. The table constructor
 * starts SDL_ttf and indexes the installed font files, then reads the records; each entry picks a
 * file by face name and style and opens it through a process-wide cache, so equal requests share
 * one face. Measuring and drawing convert 8-bit text to UTF-8 by the entry's character set first,
 * and fall back to arithmetic or to no surface when no face is open. CreateOrbFonts has to run
 * before the metrics service can answer from this table, and FreeOrbFonts undoes both.
 */
#include "shell/UOrbFonts.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <tuple>

#include "foundation/OrbProcUtils.h"
#include "foundation/UFileParser.h"
#include "foundation/UGlobProcColours.h"
#include "foundation/UProfiler.h"
#include "platform/Files.h"
#include "platform/Global.h"
#include "platform/Text.h"
#include "platform/front/CodePage.h"
#include "settings/USettings.h"

#if __has_include(<SDL_ttf.h>)
#include <SDL_ttf.h>
// With 1 the real faces are used; with 0 OpenFace always returns false, so every width and height
// comes from the estimate and RenderText gives no surface.
#define ORB_HAVE_TTF 1
#else
#define ORB_HAVE_TTF 0
#endif

namespace {

// Screen resolution the point sizes are meant for.
constexpr unsigned ScreenDpi = 96;
// Point sizes beyond this are taken as this: a stray number in a font file
// must not ask the rasteriser for gigantic glyphs.
constexpr int32_t MaxPointSize = 500;

// Zero means 10 points, and the sign is dropped, since a form's height may be negative: -13 gives
// 13, 9000 gives 500. Widening to 64 bits first keeps the absolute value of INT32_MIN
// representable.
int32_t pointSize(int32_t fontSize) {
    if (fontSize == 0) return 10;
    const int64_t pt = std::llabs(static_cast<int64_t>(fontSize));
    return static_cast<int32_t>(std::min<int64_t>(pt, MaxPointSize));
}

// Multiplies before dividing, so the percentage is cut only once: 57 pixels at a coefficient of 90
// give 5130 / 100 = 51. The 64-bit product is clamped so that the narrowing cannot wrap.
int32_t scaleByCoeff(int64_t pixels) {
    const int64_t w = pixels * Settings().TextLengthCoeff / 100;
    return static_cast<int32_t>(std::clamp<int64_t>(w, INT32_MIN, INT32_MAX));
}

// Compares without regard to ASCII case. The text must be longer than the extension, so a bare
// ".ttf" does not count.
bool hasFontExtension(const std::string& path) {
    const std::string lower = plat::asciiLower(path);
    auto ends = [&](const char* ext) {
        const std::string e(ext);
        return lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".ttf") || ends(".otf") || ends(".ttc");
}

// A module font file name that stays inside the Fonts folder.
bool staysInside(const std::string& name) {
    // An empty name, a leading separator or a drive prefix such as "C:" would not be relative to
    // the folder.
    if (name.empty() || plat::isSeparator(name[0]) || (name.size() > 1 && name[1] == ':'))
        return false;
    size_t start = 0;
    // Walks the name segment by segment: "a/../b" is refused at its second segment, while "a..b"
    // passes because the dots are only part of a segment. When the last segment ends at the end of
    // the name, start becomes size + 1 and the loop stops.
    while (start <= name.size()) {
        size_t end = start;
        while (end < name.size() && !plat::isSeparator(name[end])) ++end;
        if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
        start = end + 1;
    }
    return true;
}

// Style suffixes of installed font files, best first.
const std::vector<std::string>& styleSuffixes(bool bold, bool italic) {
    static const std::vector<std::string> regular = {"", "-regular", "-book", "-roman"};
    static const std::vector<std::string> b = {"-bold"};
    static const std::vector<std::string> i = {"-italic", "-oblique"};
    static const std::vector<std::string> bi = {"-bolditalic", "-boldoblique"};
    if (bold && italic) return bi;
    if (bold) return b;
    if (italic) return i;
    return regular;
}

// The installed file of the face in the style; styleFound tells whether the
// file carries the style or the regular face stands in for it.
std::string findInstalled(const TFontFileIndex& installed, const std::string& face, bool bold,
                          bool italic, bool& styleFound) {
    // Index keys are lower-case file stems, so the face name loses its spaces and capitals:
    // "DejaVu Sans" in bold is looked up as "dejavusans-bold". An empty face name returns at once
    // and leaves styleFound as the caller set it.
    std::string base = plat::asciiLower(RemoveChar(face, " "));
    if (base.empty()) return std::string();
    for (const std::string& suffix : styleSuffixes(bold, italic)) {
        auto it = installed.find(base + suffix);
        if (it != installed.end()) {
            styleFound = true;
            return it->second;
        }
    }
    // No file carries the style, so the plain suffixes are tried. For a bold or italic request
    // styleFound is now false, which tells the caller to have SDL_ttf synthesise the style; for a
    // plain request nothing is missing.
    styleFound = !bold && !italic;
    for (const std::string& suffix : styleSuffixes(false, false)) {
        auto it = installed.find(base + suffix);
        if (it != installed.end()) return it->second;
    }
    return std::string();
}

}  // namespace

int32_t CharsetOfLanguage(int32_t language) {
    if (language == 4) return RussianCharset;
    if (language == 6) return EastEuropeCharset;
    return DefaultCharset;
}

int32_t CharsetFromName(const std::string& name) {
    static const std::map<std::string, int32_t> names = {
        {"ANSI_CHARSET", 0},       {"SYMBOL_CHARSET", 2},        {"MAC_CHARSET", 77},
        {"SHIFTJIS_CHARSET", 128}, {"HANGEUL_CHARSET", 129},     {"JOHAB_CHARSET", 130},
        {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136}, {"GREEK_CHARSET", 161},
        {"TURKISH_CHARSET", 162},  {"VIETNAMESE_CHARSET", 163},  {"HEBREW_CHARSET", 177},
        {"ARABIC_CHARSET", 178},   {"BALTIC_CHARSET", 186},      {"RUSSIAN_CHARSET", 204},
        {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},  {"OEM_CHARSET", 255}};
    auto it = names.find(name);
    return it == names.end() ? DefaultCharset : it->second;
}

// Plain substring search, so separators and brackets do not matter: "[fsBold,fsItalic]" gives 1 |
// 2 = 3, and a text with none of the names gives 0.
uint8_t FontStylesFromText(const std::string& text) {
    uint8_t styles = 0;
    auto has = [&](const char* name) { return text.find(name) != std::string::npos; };
    if (has("fsBold")) styles |= fsBold;
    if (has("fsItalic")) styles |= fsItalic;
    if (has("fsUnderline")) styles |= fsUnderline;
    if (has("fsStrikeOut")) styles |= fsStrikeOut;
    return styles;
}

std::string CodePageToUtf8(const std::string& text, int32_t charset) {
    using plat::front::TCodePage;
    const TCodePage page = charset == RussianCharset      ? TCodePage::Cyrillic1251
                           : charset == EastEuropeCharset ? TCodePage::Central1250
                                                          : TCodePage::Western1252;
    return plat::front::CodePageToUtf8Text(text, page);
}

std::string CodePageToUtf8(const std::string& text) {
    return CodePageToUtf8(text, CharsetOfLanguage(Settings().Language));
}

std::vector<std::string> SystemFontFolders() {
    std::vector<std::string> folders = {"/usr/share/fonts/", "/usr/local/share/fonts/"};
    // An unset or empty HOME is skipped; otherwise the path would begin at the root as
    // "/.local/share/fonts/".
    if (const char* home = std::getenv("HOME"); home && *home)
        folders.push_back(std::string(home) + "/.local/share/fonts/");
    return folders;
}

TFontFileIndex IndexFontFiles(const std::vector<std::string>& folders) {
    namespace fs = std::filesystem;
    TFontFileIndex index;
    for (const std::string& folder : folders) {
        std::error_code ec;
        // The error_code form does not throw on file system errors: a folder that does not exist
        // sets ec, the loop below is not entered, and the next folder is tried.
        fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied,
                                            ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            const fs::path& p = it->path();
            const std::string name = p.string();
            // A failed file check skips just this entry, because the increment sets ec afresh
            // before the loop tests it. A failed increment ends the walk of this folder.
            if (!hasFontExtension(name) || !it->is_regular_file(ec)) continue;
            // The key drops the folder and the extension, so the order of the folders decides
            // between equal stems: with SystemFontFolders a system font wins over one of the same
            // stem in the home folder.
            index.emplace(plat::asciiLower(p.stem().string()), name);  // first one stays
        }
    }
    return index;
}

// ---- TOrbFont ------------------------------------------------------------------

struct TOrbFont::TFace {
#if ORB_HAVE_TTF
    TTF_Font* font = nullptr;
    // The file's bytes the face reads from (shared by every face of it).
    std::shared_ptr<const std::string> bytes;
    // Members are destroyed after this body, so the font is closed while the bytes it reads from
    // still exist.
    ~TFace() {
        if (font) TTF_CloseFont(font);
    }
#endif
};

namespace {

#if ORB_HAVE_TTF
// The faces open, shared by every entry of the same file, point size and
// style: a form of many labels without a font number makes an entry for
// each, all of a few faces. Each font file is read once into memory and
// every face of it reads from there, so no face holds a file descriptor.
struct TOpenFaces {
    // Weak pointers: the cache finds open files and faces but does not keep them alive. A face
    // closes when the last entry using it lets go, and its bytes go with the last face of the
    // file.
    std::map<std::string, std::weak_ptr<const std::string>> Files;
    std::map<std::tuple<std::string, int, int>, std::weak_ptr<TOrbFont::TFace>> Faces;
    std::set<std::string> Unreadable;
};

std::shared_ptr<const std::string> fontFileBytes(const std::string& path) {
    // The reference creates an empty slot when the path is new. A file that is missing, unreadable
    // or empty leaves the slot empty, so the next request reads the disk again.
    auto& kept = plat::Global<TOpenFaces>().Files[path];
    if (auto bytes = kept.lock()) return bytes;
    auto bytes = std::make_shared<std::string>();
    if (!plat::readFile(path, *bytes) || bytes->empty()) return nullptr;
    kept = bytes;
    return bytes;
}

// A font file that does not open as a font, said once a run for each file.
void noteUnreadableFontFile(const std::string& path) {
    auto& said = plat::Global<TOpenFaces>().Unreadable;
    if (!said.insert(path).second) return;
    AddToLog({"TOrbFonts.Create",
              "The font file cannot be read as a font; DejaVu Sans stands in:", path},
             lsWarning, loPadFirst, MainChannel);
}

// The face of the file at the point size and style, opened once.
std::shared_ptr<TOrbFont::TFace> sharedFace(const std::string& path, int points, int style) {
    // Size and style belong to the key because SDL_ttf holds both in the TTF_Font; sharing across
    // them would change another entry's text.
    auto& kept = plat::Global<TOpenFaces>().Faces[{path, points, style}];
    if (auto face = kept.lock()) return face;
    std::shared_ptr<const std::string> bytes = fontFileBytes(path);
    if (!bytes) return nullptr;
    // SDL does not copy the memory it is given, so the buffer must outlive the font. That is why
    // the face takes a share of the bytes below.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!rw) return nullptr;
    // The argument 1 hands rw over to SDL_ttf, which closes it on failure too, so the null return
    // needs no clean-up. At 96 dpi 12 points come to 16 pixels per em.
    TTF_Font* font = TTF_OpenFontDPIRW(rw, 1, points, ScreenDpi, ScreenDpi);
    if (!font) return nullptr;
    if (style != 0) TTF_SetFontStyle(font, style);
    auto face = std::make_shared<TOrbFont::TFace>();
    face->font = font;
    face->bytes = std::move(bytes);
    kept = face;
    return face;
}
#endif

}  // namespace

TOrbFont::TOrbFont() : Charset(CharsetOfLanguage(Settings().Language)) {}
TOrbFont::~TOrbFont() = default;

// Clearing FontFile makes OpenFace skip the module file, which is why an empty folder is enough
// here. Charset is left alone; UpdateFromFont sets it before calling this.
bool TOrbFont::SyncFromFont(const TFontObject& font, const TFontFileIndex& installed) {
    FontName = font.Name;
    FontFile.clear();
    FontSize = font.Height;
    Bold = font.Bold;
    Italic = font.Italic;
    return OpenFace("", installed);
}

bool TOrbFont::UpdateFromFont(const TFontFileIndex& installed) {
    // A form that names no particular set follows the language option: with language 4 the default
    // set 1 becomes 204.
    Charset =
        Font.Charset == DefaultCharset ? CharsetOfLanguage(Settings().Language) : Font.Charset;
    return SyncFromFont(Font, installed);
}

bool TOrbFont::OpenFace(const std::string& fontsFolder, const TFontFileIndex& installed) {
    // The old state goes before anything can fail, so a failed open leaves the entry on the
    // estimate, and widths measured with the former face are not reused.
    widths_.clear();
    face_.reset();
    facePath_.clear();
#if ORB_HAVE_TTF
    if (!TTF_WasInit()) return false;
    bool styleFound = false;
    std::string path = findInstalled(installed, FontName, Bold, Italic, styleFound);
    if (path.empty() && !FontFile.empty()) {
        // The file is taken as a plain face, so bold and italic are synthesised on top of it.
        styleFound = false;
        // An absolute path needs a font extension and ignores fontsFolder; a relative name must
        // stay inside that folder. If neither check passes, path stays empty and the DejaVu
        // fall-back follows.
        if (plat::isSeparator(FontFile[0])) {
            if (hasFontExtension(FontFile) && plat::fileExists(FontFile)) path = FontFile;
        } else if (staysInside(FontFile)) {
            const std::string local = plat::resolvePath(fontsFolder + "\\" + FontFile);
            if (plat::fileExists(local)) path = local;
        }
    }
    // Captures by reference, so each call uses the styleFound of the latest search. A file that
    // already carries the style gets 0, which avoids emboldening or slanting it twice.
    const auto styleOf = [&] {
        return styleFound ? 0 : (Bold ? TTF_STYLE_BOLD : 0) | (Italic ? TTF_STYLE_ITALIC : 0);
    };
    if (!path.empty()) {
        face_ = sharedFace(path, pointSize(FontSize), styleOf());
        if (face_) {
            facePath_ = path;
            return true;
        }
        // A file that is no font (damaged, or another kind of file) would
        // leave every text of the entry unseen: said once, and the fall-back
        // face draws them.
        noteUnreadableFontFile(path);
    }
    path = findInstalled(installed, "DejaVu Sans", Bold, Italic, styleFound);
    if (path.empty()) {
        // Tried when the index has no DejaVu Sans under its keys. This is the plain face, so any
        // requested style has to be synthesised.
        const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        if (plat::fileExists(dejavu)) path = dejavu;
        styleFound = !Bold && !Italic;
    }
    if (path.empty()) return false;
    face_ = sharedFace(path, pointSize(FontSize), styleOf());
    if (!face_) return false;
    facePath_ = path;
    return true;
#else
    (void)fontsFolder;
    (void)installed;
    return false;
#endif
}

int32_t TOrbFont::TextWidth(const std::string& text) const {
    ++measureCalls_;
#if ORB_HAVE_TTF
    if (face_) {
        // The kept widths are unscaled, so a change of TextLengthCoeff takes effect at once
        // without clearing them.
        if (auto kept = widths_.find(text); kept != widths_.end())
            return scaleByCoeff(kept->second);
        int w = 0, h = 0;
        // A text SDL_ttf cannot measure counts as 0 wide, and that 0 is kept like any other width.
        if (TTF_SizeUTF8(face_->font, Utf8Text(text).c_str(), &w, &h) != 0) w = 0;
        if (widths_.size() >= MaxKeptWidths) widths_.clear();
        widths_.emplace(text, w);
        return scaleByCoeff(w);
    }
#endif
    // Fixed pitch: the engine's estimate, scaled by the point size.
    return scaleByCoeff(static_cast<int64_t>(text.size()) * FallbackCharWidth *
                        pointSize(FontSize) / FallbackFontSize);
}

int32_t TOrbFont::TextHeight(const std::string& text) const {
    ++measureCalls_;
#if ORB_HAVE_TTF
    if (face_) {
        int w = 0, h = 0;
        // An empty text, or one that cannot be measured, still gets the height of a line in this
        // font.
        if (text.empty() || TTF_SizeUTF8(face_->font, Utf8Text(text).c_str(), &w, &h) != 0)
            h = TTF_FontHeight(face_->font);
        return h;
    }
#endif
    // Converts points to pixels, 72 points to the inch: size 10 gives 10 * 96 / 72 = 13.
    return pointSize(FontSize) * static_cast<int32_t>(ScreenDpi) / 72;
}

std::string TOrbFont::Utf8Text(const std::string& text) const {
    return CodePageToUtf8(text, Charset);
}

SDL_Surface* TOrbFont::RenderText(const std::string& text) const {
#if ORB_HAVE_TTF
    if (face_ && !text.empty())
        return TTF_RenderUTF8_Blended(face_->font, Utf8Text(text).c_str(),
                                      SDL_Color{255, 255, 255, 255});
#else
    (void)text;
#endif
    return nullptr;
}

// ---- TOrbFonts -----------------------------------------------------------------

TOrbFonts::TOrbFonts() {
#if ORB_HAVE_TTF
    ttfReady_ = TTF_Init() == 0;
#endif
    // Without the library no face could be opened, so the folders are not walked and the index
    // stays empty.
    if (ttfReady_) installed_ = IndexFontFiles(SystemFontFolders());
}

// Delegates first, so the library is running and the index is filled before the entries open their
// faces.
TOrbFonts::TOrbFonts(const std::string& fileName, const std::string& fontsFolder) : TOrbFonts() {
    if (!plat::fileExists(fileName)) return;
    TStringList record;
    for (int n = 0; TFileParser::ReadFileRecord(fileName, "{Font}", "{/Font}", n, record); ++n) {
        // Only elements 1 to 5 are used below. A record of another length is logged and takes no
        // number, so the following ones move down: if record 2 is bad, record 3 becomes font 2.
        if (record.Count() != 7) {
            AddToLog({"TOrbFonts.Create", "Found", record.Count(), "fields, expected:", 7,
                      "in file:", fileName, "record:", n},
                     lsCritical, loPadFirst, MainChannel);
            continue;
        }
        auto entry = std::make_unique<TOrbFont>();
        entry->FontName = plat::trim(record[1]);
        entry->FontFile = plat::trim(record[2]);
        entry->FontSize = StrToIntSafe(plat::trim(record[3]), true, 0);
        entry->Bold = plat::trim(record[4]) == "1";
        entry->Italic = plat::trim(record[5]) == "1";
        // The result is not needed: an entry without a face is added all the same, keeping its
        // number and measuring by the estimate.
        entry->OpenFace(fontsFolder, installed_);
        Add(std::move(entry));
    }
}

TOrbFonts::~TOrbFonts() {
    items_.clear();  // faces close before the library goes
#if ORB_HAVE_TTF
    if (ttfReady_) TTF_Quit();
#endif
}

int TOrbFonts::Add(std::unique_ptr<TOrbFont> entry) {
    items_.push_back(std::move(entry));
    return Count() - 1;
}

TOrbFont* TOrbFonts::Get(int32_t index) const {
    if (index >= 0 && index < Count()) return items_[static_cast<size_t>(index)].get();
    if (reportedIndexes_.insert(index).second)
        AddToLog({"TOrbFonts.Get", "Object index", index, "too high"}, lsError, loPadFirst,
                 MainChannel);
    return nullptr;
}

// Marks both the text and its number, because Resolve checks the first and Get the second before
// logging.
void TOrbFonts::NoteReported(const std::string& fontId) const {
    reportedIds_.insert(fontId);
    reportedIndexes_.insert(StrToIntSafe(fontId, true, 0));
}

int32_t TOrbFonts::Resolve(const std::string& fontId) const {
    const int32_t index = StrToIntSafe(fontId, true, 0);
    if (index >= 0 && index < Count()) return index;
    // Index 0 gets here only when the table is empty and is not logged. The 0 returned is then no
    // valid entry either, and Get(0) gives none, so callers still have to check.
    if (index != 0 && reportedIds_.insert(fontId).second)
        AddToLog({"TOrbFonts.Resolve", "Font id", fontId, "unknown, font 0 used"}, lsError,
                 loPadFirst, MainChannel);
    return 0;
}

// ---- The process-wide table ---------------------------------------------------

namespace {

std::unique_ptr<TOrbFonts>& fontsSlot() {
    return plat::GlobalSlot<TOrbFonts>();
}

// Returns false and leaves size untouched when there is no table or no such entry. The size is the
// raw FontSize, without the default and the limit of pointSize.
bool serviceFontSize(int32_t index, int32_t& size) {
    TOrbFont* font = OrbFonts() ? OrbFonts()->Get(index) : nullptr;
    if (!font) return false;
    size = font->FontSize;
    return true;
}

bool serviceTextWidth(int32_t index, const std::string& text, int32_t& width) {
    TOrbFont* font = OrbFonts() ? OrbFonts()->Get(index) : nullptr;
    if (!font) return false;
    width = font->TextWidth(text);
    return true;
}

}  // namespace

TOrbFonts* OrbFonts() {
    return fontsSlot().get();
}

void CreateOrbFonts(const std::string& fileName, const std::string& fontsFolder) {
    // The new table is built completely before it replaces the old one; until then OrbFonts()
    // still returns the former table, or none.
    fontsSlot() = std::make_unique<TOrbFonts>(fileName, fontsFolder);
    TFontMetricsService& service = FontMetricsService();
    service.FontSize = serviceFontSize;
    service.TextWidth = serviceTextWidth;
}

void FreeOrbFonts() {
    // The service goes before the table its functions look up.
    plat::GlobalSlot<TFontMetricsService>().reset();
    fontsSlot().reset();
}
